/*
 * Checks the static wrapper for rewarded video ads against a scripted mediation service. A test
 * shows a video or raises events on the fake, steps the driver so that they are delivered, and
 * compares the callback's answers, the log and the fake's counters. The callback is answered at
 * the close or at a failed show, or at once when no video is loaded; a reward event alone only
 * decides what the close will answer. The wrapper's state and the services are global, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "online/QuarvelAdsManager.h"
#include "platform/AdMediation.h"
#include "platform/Settings.h"
#include "support/FakeAdMediation.h"
#include "support/TestDriver.h"

namespace tz {
namespace {

using platform::AdEventKind;

// The ad wrapper started over the scriptable service, with one video loaded, and every answer recorded.
class QuarvelAdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuarvelAdsManager::ResetState();
        auto settings = std::make_unique<platform::Settings>();
        settings->Set(QuarvelAdsManager::AppKeySetting, "1a2b3c4d5");
        // The settings and the service have to be in place before Setup, which takes the app key
        // from one and starts the other.
        platform::Settings::Install(std::move(settings));
        auto service = std::make_unique<FakeAdMediation>();
        ads = service.get();
        platform::AdMediation::Install(std::move(service));
        QuarvelAdsManager::Setup();
        // This step completes the start-up, and the first load follows from it, so tests begin
        // with one load already requested.
        driver.Step();
    }

    void TearDown() override
    {
        // The wrapper lets go of its state, including a callback still waiting, before the service
        // under it is removed.
        QuarvelAdsManager::ResetState();
        platform::AdMediation::Install(nullptr);
        platform::Settings::Install(nullptr);
    }

    // A callback that records its answers.
    QuarvelAdsManager::AdRewardCallback Recorder(std::vector<bool>& into)
    {
        // The callback refers to the caller's vector, so it must not be left waiting once that
        // vector is gone.
        return [&into](bool success) { into.push_back(success); };
    }

    TestDriver driver;
    engine::LogCapture log;
    FakeAdMediation* ads = nullptr;
    std::vector<bool> answers;
};

TEST_F(QuarvelAdsManagerTest, SetupStartsTheServiceOnceInManualModeAndLoadsAVideo)
{
    EXPECT_EQ(ads->initCalls, 1);
    EXPECT_EQ(ads->appKey, "1a2b3c4d5");
    EXPECT_TRUE(ads->manualLoad);
    EXPECT_EQ(QuarvelAdsManager::AppKey, "1a2b3c4d5");
    EXPECT_EQ(ads->loadCalls, 1) << "the load follows the completed start-up";
    EXPECT_EQ(log.Count("Quarvel Ads Manager Initialized!"), 1);
    // The load was requested during the step in SetUp; this further step delivers the news that
    // its video is available.
    driver.Step();
    EXPECT_EQ(log.Count("Rewarded Ad Available"), 1);
    EXPECT_TRUE(QuarvelAdsManager::CheckRewardedAd());

    // A second start-up does not double the handlers.
    QuarvelAdsManager::Setup();
    driver.Step();
    ads->Raise(AdEventKind::RewardedVideoClicked);
    driver.Step();
    EXPECT_EQ(log.Count("Rewarded Ad Clicked"), 1);
}

TEST_F(QuarvelAdsManagerTest, EachEventOrderAnswersOnce)
{
    // expected lists the callback's answers in order, paidLines counts the "Rewarded!" log lines,
    // and line is a text that must be in the log, or empty for no such check.
    struct Case {
        std::string name;
        FakeAdMediation::ShowScript script;
        bool videoReady;
        std::vector<bool> expected;
        int paidLines; // "Rewarded!"
        std::string line;
    };
    // "Closed then rewarded" shows that the answer and the log can differ: the close has already
    // answered false and used up the callback, yet the late reward still logs "Rewarded!" once.
    const Case cases[] = {
        {"rewarded then closed",
         FakeAdMediation::RewardedThenClosed(),
         true,
         {true},
         1,
         "Rewarded Ad Closed"},
        {"closed then rewarded", FakeAdMediation::ClosedThenRewarded(), true, {false}, 1, "Did not reward!"},
        {"closed only", FakeAdMediation::ClosedOnly(), true, {false}, 0, "Rewarded Ad Closed"},
        {"show failed",
         FakeAdMediation::ShowFailed("video broke"),
         true,
         {false},
         0,
         "Rewarded Ad Show Failed: video broke"},
        {"no answer", FakeAdMediation::NoAnswer(), true, {}, 0, ""},
        {"no video", FakeAdMediation::RewardedThenClosed(), false, {false}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "no answer" case leaves its callback waiting with a reference to that round's
        // vector, so it is dropped before the next round.
        QuarvelAdsManager::callbackReward = nullptr;
        ads->available = c.videoReady;
        ads->showScript = c.script;
        // The fake's counter runs on through all the cases, so each round compares with its own
        // starting value.
        int shows = ads->showCalls;
        log.Clear();
        std::vector<bool> got;

        QuarvelAdsManager::ShowRewardedAd(Recorder(got));
        if (!c.videoReady) {
            // Answered before the call returns, and nothing is shown.
            EXPECT_EQ(got, c.expected);
            EXPECT_EQ(ads->showCalls, shows);
        } else {
            EXPECT_TRUE(got.empty()) << "never from the call itself";
            EXPECT_EQ(ads->showCalls, shows + 1);
        }
        // Several steps, so that a second answer arriving late would show up in the comparison.
        driver.Step(3);

        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(log.Count("Rewarded!"), c.paidLines);
        EXPECT_TRUE(c.line.empty() || log.Contains(c.line)) << c.line;
        EXPECT_FALSE(QuarvelAdsManager::IsRewardedVideoOpen);
    }
}

TEST_F(QuarvelAdsManagerTest, ARewardWaitsForTheCloseAndALateRewardPaysNothing)
{
    // With a script that sends nothing, the test raises each event by hand and can check the state
    // between them.
    ads->showScript = FakeAdMediation::NoAnswer();
    QuarvelAdsManager::ShowRewardedAd(Recorder(answers));
    ads->Raise(AdEventKind::RewardedVideoOpened);
    driver.Step();
    EXPECT_TRUE(QuarvelAdsManager::IsRewardedVideoOpen);
    ads->Raise(AdEventKind::RewardedVideoRewarded);
    driver.Step();
    EXPECT_TRUE(answers.empty()) << "the video is still on screen";
    // The reward check already runs at the reward event, but it reports no reward while the video
    // is open. The reward is remembered all the same, and the close then answers true.
    EXPECT_EQ(log.Count("Did not reward!"), 1);
    ads->Raise(AdEventKind::RewardedVideoClosed);
    driver.Step();
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    // One load came from the start-up and one from this close.
    EXPECT_EQ(ads->loadCalls, 2) << "the close asks for the next video";

    // The next video closes first: false at the close, and its late reward finds nobody to pay.
    answers.clear();
    log.Clear();
    ads->available = true;
    QuarvelAdsManager::ShowRewardedAd(Recorder(answers));
    ads->Raise(AdEventKind::RewardedVideoOpened);
    ads->Raise(AdEventKind::RewardedVideoClosed);
    driver.Step();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    ads->Raise(AdEventKind::RewardedVideoRewarded);
    driver.Step();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    // The late reward pays nothing, yet it is a reward: its rule says so.
    EXPECT_EQ(log.Count("Rewarded!"), 1);
    EXPECT_EQ(log.Count("Did not reward!"), 1);
    // The rule's lines come before the handler's own; the first video's close had asked for this one.
    std::vector<std::string> lines;
    for (const auto& record : log.Records()) {
        lines.push_back(record.text);
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Rewarded Ad Available", "Rewarded Ad Opened",
                                        "Rewarded Ad Check Reward:", "Did not reward!", "Rewarded Ad Closed",
                                        "Rewarded Ad Available", "Rewarded Ad Check Reward:", "Rewarded!",
                                        "Rewarded Ad Rewarded"}));
}

TEST_F(QuarvelAdsManagerTest, OpeningTheNextVideoClearsTheEarlierReward)
{
    ads->showScript = FakeAdMediation::RewardedThenClosed();
    QuarvelAdsManager::ShowRewardedAd(Recorder(answers));
    driver.Step();
    ASSERT_EQ(answers, (std::vector<bool>{true}));
    // The flag stays set after the callback has been paid, so the next video starts with a stale
    // true.
    ASSERT_TRUE(QuarvelAdsManager::ShouldReceiveReward);

    ads->showScript = FakeAdMediation::ClosedOnly();
    QuarvelAdsManager::ShowRewardedAd(Recorder(answers));
    driver.Step();
    // If the flag were not cleared on opening, the second video would pay without a reward and the
    // answers would be true, true.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(QuarvelAdsManagerTest, AReplacedCallbackIsNeverCalled)
{
    std::vector<bool> first;
    ads->showScript = FakeAdMediation::NoAnswer();
    // This show gets no events, so its callback is still waiting when the second show replaces it.
    QuarvelAdsManager::ShowRewardedAd(Recorder(first));
    ads->available = true;
    ads->showScript = FakeAdMediation::RewardedThenClosed();
    QuarvelAdsManager::ShowRewardedAd(Recorder(answers));
    driver.Step();
    // Stray events later find no callback.
    ads->Raise(AdEventKind::RewardedVideoShowFailed, "late");
    ads->Raise(AdEventKind::RewardedVideoClosed);
    driver.Step();

    EXPECT_TRUE(first.empty());
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

TEST_F(QuarvelAdsManagerTest, ACallbackMayAskForTheNextVideoAndAThrowingOneEndsNothing)
{
    // The first answer asks for the next show at once; that show's callback is the one left waiting.
    ads->showScript = FakeAdMediation::ClosedOnly();
    std::vector<bool> second;
    // The wrapper must empty its callback slot before it calls the callback. Emptying it
    // afterwards would wipe out the new callback that this lambda registers from inside the call.
    QuarvelAdsManager::ShowRewardedAd([this, &second](bool success) {
        answers.push_back(success);
        ads->available = true;
        ads->showScript = FakeAdMediation::NoAnswer();
        QuarvelAdsManager::ShowRewardedAd(Recorder(second));
    });
    driver.Step();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(ads->showCalls, 2);
    EXPECT_TRUE(QuarvelAdsManager::callbackReward) << "the new callback waits for its own video";

    // All three events are delivered in order within one step, and the true answer must go to the
    // second callback, not again to the first.
    ads->Raise(AdEventKind::RewardedVideoOpened);
    ads->Raise(AdEventKind::RewardedVideoRewarded);
    ads->Raise(AdEventKind::RewardedVideoClosed);
    driver.Step();
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(second, (std::vector<bool>{true}));

    ads->available = true;
    ads->showScript = FakeAdMediation::RewardedThenClosed();
    QuarvelAdsManager::ShowRewardedAd([](bool) { throw std::runtime_error("boom"); });
    driver.Step();
    // The exception doesn't escape from the driver's step; its text ends up in the log.
    EXPECT_EQ(log.Count("boom"), 1);
    // The log is not cleared in this test, so the three closes are the first video's, the one
    // raised by hand and that of the throwing callback.
    EXPECT_EQ(log.Count("Rewarded Ad Closed"), 3) << "the close handler ran to its end";
    // The slot is empty although the callback threw, so a later event can't call it again.
    EXPECT_FALSE(QuarvelAdsManager::callbackReward);
}

TEST_F(QuarvelAdsManagerTest, EveryAppPauseReachesTheService)
{
    driver.engine().BroadcastApplicationPause(true);
    driver.engine().BroadcastApplicationPause(false);
    // Both values arrive in order without a driver step, so the pause is passed on during the
    // broadcast itself.
    EXPECT_EQ(ads->pauses, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace tz
