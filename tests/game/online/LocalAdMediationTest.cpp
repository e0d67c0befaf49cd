/*
 * Runs the rewarded-ad wrapper over the local ad layer and checks loading, showing, the countdown,
 * the reward and the close. Start installs a layer in a given mode and sets up the wrapper on it;
 * WaitForVideo then steps until a video is ready, and Show starts it and stores the outcome in
 * answer. Time passes as the driver steps, so the tests place their checks just before and just
 * after a deadline. The wrapper's state and the installed layer outlive a single test, so both are
 * reset around each use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "online/QuarvelAdsManager.h"
#include "platform/AdMediation.h"
#include "platform/AdVideoOverlay.h"
#include "platform/LocalAdMediation.h"
#include "support/TestDriver.h"

namespace tz {
namespace {

using Mode = platform::LocalAdMediation::Mode;

// The ad wrapper over the machine's own ad layer, run frame by frame at 1/60 s of real time, with a UI event
// system for the overlay's button.
class LocalAdMediationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver.engine().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // A fresh ad layer in that mode under a freshly started wrapper.
    void Start(Mode mode)
    {
        QuarvelAdsManager::ResetState();
        auto service = std::make_unique<platform::LocalAdMediation>(mode);
        // Taken before the move below, which hands ownership to AdMediation; the pointer holds
        // until another layer is installed.
        ads = service.get();
        platform::AdMediation::Install(std::move(service));
        // Comes after Install, so that the wrapper is set up on the new layer and not on the one
        // before it.
        QuarvelAdsManager::Setup();
    }

    void TearDown() override
    {
        // The wrapper is reset while its layer still exists; only then is the layer taken away.
        QuarvelAdsManager::ResetState();
        platform::AdMediation::Install(nullptr);
    }

    // Runs until a video is ready; false when none came within two seconds.
    bool WaitForVideo()
    {
        // 120 frames of 1/60 s make the two seconds; the loop ends early once a video is ready.
        for (int i = 0; i < 120 && !QuarvelAdsManager::CheckRewardedAd(); ++i) {
            driver.Step();
        }
        return QuarvelAdsManager::CheckRewardedAd();
    }

    void Show()
    {
        QuarvelAdsManager::ShowRewardedAd([this](bool success) { answer = success; });
    }

    // Null while no video is on screen, which the tests use to tell that it has closed.
    engine::GameObject* Overlay() const { return driver.Find(platform::AdVideoOverlay::ObjectName); }

    // Gives an empty string when the overlay or its text object is missing, so a comparison fails
    // instead of following a null pointer.
    std::string Countdown() const
    {
        engine::GameObject* overlay = Overlay();
        engine::GameObject* countdown =
            overlay ? driver.Find(std::string(platform::AdVideoOverlay::ObjectName) + "/Countdown") : nullptr;
        return countdown ? countdown->GetComponent<engine::Text>()->text() : std::string();
    }

    // The event waits in the queue until the next step. The position matters for touches only, so
    // Back leaves it at its default.
    void Queue(engine::InputEventType type, engine::Vec2 at = {})
    {
        engine::InputEvent event;
        event.type = type;
        event.position = at;
        engine::InputSystem::Current().Queue(event);
    }

    TestDriver driver;
    engine::LogCapture log;
    platform::LocalAdMediation* ads = nullptr;
    // Empty means not answered yet, which differs from false, an answer without a reward.
    std::optional<bool> answer;
};

TEST_F(LocalAdMediationTest, AVideoIsReadyAboutASecondAfterStartUp)
{
    Start(Mode::Reward);
    driver.Step();
    EXPECT_TRUE(log.Contains("Quarvel Ads Manager Initialized!"));
    // Together with the first step this makes about 0.92 s, still too early; another 0.15 s passes
    // the one-second mark.
    driver.RunFor(0.9);
    EXPECT_FALSE(QuarvelAdsManager::CheckRewardedAd());
    driver.RunFor(0.15);
    EXPECT_TRUE(QuarvelAdsManager::CheckRewardedAd());
    EXPECT_EQ(log.Count("Rewarded Ad Available"), 1);
}

TEST_F(LocalAdMediationTest, AShownVideoCountsDownFiveSecondsThenPaysAndLoadsTheNext)
{
    Start(Mode::Reward);
    ASSERT_TRUE(WaitForVideo());
    Show();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->scene(), &driver.engine().PersistentScene()) << "over every scene";
    EXPECT_EQ(Countdown(), "5");
    EXPECT_FALSE(driver.engine().Service<engine::TapDispatcher>().InputEnabled());

    // Leaves half a second of the five, and the countdown shows 1: it rounds up. The next 0.55 s
    // bring the total to 5.05 s, just past the end.
    driver.RunFor(4.5);
    EXPECT_EQ(Countdown(), "1");
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(log.Contains("Rewarded Ad Opened"));
    driver.RunFor(0.55);
    EXPECT_EQ(answer, std::optional<bool>(true));
    // The answer comes first; the overlay is gone after one more frame.
    driver.Step();
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(driver.engine().Service<engine::TapDispatcher>().InputEnabled()) << "taps come back";
    EXPECT_TRUE(WaitForVideo()) << "the next video loads after the close";
}

TEST_F(LocalAdMediationTest, SkipAndEscapeCloseTheVideoUnpaid)
{
    struct Case {
        std::string name;
        bool byEscape;
    };
    for (const Case& c : {Case{"Skip button", false}, Case{"Escape", true}}) {
        SCOPED_TRACE(c.name);
        Start(Mode::Reward);
        ASSERT_TRUE(WaitForVideo());
        // Drops the previous case's answer, which is also false and would hide a missing one.
        answer.reset();
        Show();
        driver.RunFor(1.0);
        if (c.byEscape) {
            Queue(engine::InputEventType::Back);
            driver.Step();
        } else {
            // The button sits at the top right of the 1280x720 screen.
            Queue(engine::InputEventType::TouchDown, {1166, 660});
            driver.Step();
            Queue(engine::InputEventType::TouchUp, {1166, 660});
            driver.Step();
        }
        driver.Step();
        EXPECT_EQ(answer, std::optional<bool>(false));
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_FALSE(ads->IsShowing());
    }
}

// Two of the five seconds play before the pause. The ten paused seconds must not count, so about 3
// remain afterwards and 3.05 s more finish the video.
TEST_F(LocalAdMediationTest, TheCountdownHoldsWhileTheAppIsPaused)
{
    Start(Mode::Reward);
    ASSERT_TRUE(WaitForVideo());
    Show();
    driver.RunFor(2.0);
    driver.engine().BroadcastApplicationPause(true);
    driver.RunFor(10.0);
    EXPECT_FALSE(answer.has_value());
    driver.engine().BroadcastApplicationPause(false);
    EXPECT_NEAR(ads->SecondsLeft(), 3.0, 0.05);
    driver.RunFor(3.05);
    EXPECT_EQ(answer, std::optional<bool>(true));
}

// Each row brackets its answer in time: in skip mode there is none at 0.45 s, but there is one at
// 0.55 s. In none mode no video ever loads, and showing answers false without any waiting.
TEST_F(LocalAdMediationTest, EachModeEndsVideosItsOwnWay)
{
    struct Case {
        std::string name;
        Mode mode;
        bool videoReady;
        double answeredBy;    // real seconds after the show
        double notAnsweredAt; // real seconds after the show (negative: not checked)
        bool expected;
        std::string line;
    };
    const Case cases[] = {
        {"reward", Mode::Reward, true, 5.05, 4.9, true, "Rewarded!"},
        {"skip", Mode::Skip, true, 0.55, 0.45, false, "Rewarded Ad Closed"},
        {"fail", Mode::Fail, true, 0.05, -1.0, false, "Rewarded Ad Show Failed: "},
        {"none", Mode::None, false, 0.0, -1.0, false, "Rewarded Ad Load Failed: no fill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case names are the command line's.
        ASSERT_EQ(platform::LocalAdMediation::ParseMode(c.name), c.mode);
        Start(c.mode);
        // Removes the lines of the case before, ahead of the load whose lines are checked below.
        log.Clear();
        answer.reset();
        // Longer than the load of about a second, so a video that is not ready by now is not
        // coming.
        driver.RunFor(1.5);
        EXPECT_EQ(QuarvelAdsManager::CheckRewardedAd(), c.videoReady);
        EXPECT_EQ(log.Contains("Rewarded Ad Available"), c.videoReady);
        Show();
        if (c.notAnsweredAt >= 0.0) {
            driver.RunFor(c.notAnsweredAt);
            EXPECT_FALSE(answer.has_value());
            driver.RunFor(c.answeredBy - c.notAnsweredAt);
        } else {
            driver.RunFor(c.answeredBy);
        }
        EXPECT_EQ(answer, std::optional<bool>(c.expected));
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        driver.Step();
        EXPECT_EQ(Overlay(), nullptr);
    }
    // Mode names must match in letter case, and an empty name selects nothing.
    EXPECT_FALSE(platform::LocalAdMediation::ParseMode("Reward").has_value());
    EXPECT_FALSE(platform::LocalAdMediation::ParseMode("").has_value());
}

} // namespace
} // namespace tz
