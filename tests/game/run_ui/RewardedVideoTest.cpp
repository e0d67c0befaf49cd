/*
 * Checks what a rewarded video hands out and when the end screen offers one. The answer arrives as
 * ad events some frames after the request, and the payout depends on the reward state noted on the
 * HUD and on whether the run has ended. The sound is muted from the request until the answer, or
 * until fifteen seconds have gone by. The rest follows the end screen's video button, which looks
 * for a ready video at intervals, and the star total that counts up after payment.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SaveManager.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "game/run_ui/RunOffersFixture.h"
#include "run_ui/DeathWheel.h"
#include "run_ui/EndScreenManager.h"
#include "run_ui/VideoBonus.h"

namespace tz {
namespace {

using State = GameUIManager::RewardAdState;

class RewardedVideoTest : public RunOffersFixture {
protected:
    // Brings the wheel up and on, as after a ticket's game over.
    DeathWheel& WheelOn()
    {
        // Set before the game over, so that the run leads to the wheel.
        wobzel->hasTicket = true;
        GameOver(0);
        driver->RunFor(3.5);
        EXPECT_TRUE(hud->deathwheel);
        DeathWheel* wheel = hud->deathwheel->GetComponent<DeathWheel>();
        EXPECT_TRUE(wheel->isEnabled);
        return *wheel;
    }

    // Asks for a video that answers `success` through the ad wrapper, and lets the answer come.
    void Watch(bool success)
    {
        // A paid video raises a reward and then a close; an unpaid one raises the close alone.
        VideoReady(true, success ? FakeAdMediation::RewardedThenClosed() : FakeAdMediation::ClosedOnly());
        hud->ShowRewardedAd();
        // Checked before a frame runs: the mute belongs to the request itself and does not wait
        // for the video.
        EXPECT_FLOAT_EQ(ListenerVolume(), 0.0f);
        driver->Step(3);
    }
};

// What a video's answer hands out, by where it was asked for and whether the run is settled.
TEST_F(RewardedVideoTest, ResultPaysWhatTheVideoWasAskedForAndAlwaysGivesTheSoundBack)
{
    struct Case {
        const char* what;
        bool success;
        State state;
        // When true, the reward state is overruled: whatever the video was asked for, it pays
        // bonus stars.
        bool endOfGame;
        // Names the one outcome expected; the checks below compare against it, so each row also
        // proves that the other payouts did not happen.
        const char* expect;
    };
    for (const Case c : {
             Case{"paid respin", true, State::REWARD_WHEEL, false, "respin"},
             Case{"failed respin", false, State::REWARD_WHEEL, false, "countdown resumed"},
             Case{"paid rescue", true, State::REWARD_RESCUE, false, "free rescue"},
             Case{"failed rescue", false, State::REWARD_RESCUE, false, "countdown resumed"},
             Case{"end screen", true, State::REWARD_STARS, false, "bonus stars"},
             Case{"wheel state on the end screen", true, State::REWARD_WHEEL, true, "bonus stars"},
             Case{"rescue state on the end screen", true, State::REWARD_RESCUE, true, "bonus stars"},
             Case{"failed end screen", false, State::REWARD_STARS, false, "nothing"},
         }) {
        SCOPED_TRACE(c.what);
        NextCase();
        DeathWheel* wheel = nullptr;
        if (c.state == State::REWARD_WHEEL) {
            wheel = &WheelOn();
            // Puts the wheel by hand where a finished spin waits for a paid respin, with its
            // timeout held as it is during a video.
            wheel->isDone = true;
            wheel->isLocked = true;
            wheel->waitForRespin = true;
            wheel->holdRespinTimeout = true;
        } else if (c.state == State::REWARD_RESCUE) {
            GameOver(200);
            // The countdown would stand paused during a video, so that the failed case can show it
            // resuming.
            hud->rescuetween.Pause();
        }
        // Set after the set-up above, since a game over writes the reward state itself.
        hud->rewardAdState = c.state;
        hud->isEndOfGame = c.endOfGame;
        // Balance and price are noted just before the video, so later checks see what the answer
        // alone changed.
        const int balance = SaveManager::GetCurrency();
        const int cost = wobzel->RescueCost;
        Watch(c.success);

        EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
        EXPECT_EQ(LogCount("Did Result"), 1);
        if (SaveManager::instance != nullptr && SaveManager::instance->AdFade) {
            EXPECT_FALSE(SaveManager::instance->AdFade->activeSelf());
        }
        const std::string expect = c.expect;
        EXPECT_EQ(SaveManager::GetCurrency(),
                  balance + (expect == "bonus stars" ? VideoBonus::GetVideoBonusStarAmount() : 0));
        if (wheel != nullptr && !c.endOfGame) {
            // A paid respin uses up the permission and reopens the wheel; a failed video leaves
            // both as they were.
            EXPECT_EQ(!wheel->allowRespin, expect == "respin");
            EXPECT_EQ(wheel->isDone, expect != "respin");
            EXPECT_FALSE(wheel->holdRespinTimeout) << "the hold is cleared either way";
        }
        if (c.state == State::REWARD_RESCUE && !c.endOfGame) {
            EXPECT_EQ(wobzel->StarCount, 200) << "a video rescue costs no stars";
            // A free rescue still raises the next price, from 50 to 100 for example, as a bought
            // one does.
            EXPECT_EQ(wobzel->RescueCost, expect == "free rescue" ? cost + 50 : cost);
            EXPECT_EQ(SocialEvents("Shark Ad"), expect == "free rescue" ? 1 : 0);
            EXPECT_EQ(Events("game_retry"), expect == "free rescue" ? 1 : 0);
            EXPECT_EQ(hud->rescuetween.IsPlaying(), expect == "countdown resumed");
        }
        EXPECT_EQ(SocialEvents("Rewarded Ad Shown"), 1);
        EXPECT_EQ(SocialEvents("Closed Rewarded Ad"), 1);
        EXPECT_EQ(Events("ad_game"), 1);
    }
}

// There are two early looks: one as the screen opens, which logs its result, and one on the first
// frame, which is silent.
TEST_F(RewardedVideoTest, EndScreenRechecksOnTheFirstFrame)
{
    EndRun(500, 10);
    EndScreenManager* screen = hud->endScreenManager.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->adButtonRef->enabled());
    EXPECT_EQ(SocialEvents("End Screen Rewarded Ad Not Ready"), 1);
    // Ready before the first frame: that frame's check finds it.
    VideoReady(true);
    driver->Step(1);
    EXPECT_TRUE(screen->adButtonRef->enabled());
    EXPECT_TRUE(hud->adIsCached);
    EXPECT_EQ(SocialEvents("End Screen Rewarded Ad Ready"), 0) << "the re-checks are quiet";
}

// The look on the first frame finds nothing and the next is due five seconds later: still off
// after 4.9 seconds, on after 5.1.
TEST_F(RewardedVideoTest, EndScreenRechecksEveryFiveSecondsAndStopsOnceReady)
{
    EndRun(500, 10);
    EndScreenManager* screen = hud->endScreenManager.Get();
    ASSERT_NE(screen, nullptr);
    driver->Step(1);
    VideoReady(true);
    driver->RunFor(4.9);
    EXPECT_FALSE(hud->adIsCached) << "no check between two";
    driver->RunFor(0.2);
    EXPECT_TRUE(hud->adIsCached);
    EXPECT_TRUE(screen->adButtonRef->enabled());
    EXPECT_NEAR(screen->adButtonSprite->color().a, 1.0f, 1e-4f);
    EXPECT_TRUE(screen->adButtonStarBox->activeSelf());
    auto* box = screen->adButtonStarBox->transform()->Find("Text");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->gameObject()->GetComponent<engine::TextMesh>()->text(), "+40");
    // Once ready the button stays on.
    VideoReady(false);
    // Long enough for two more looks at five second intervals, which must not switch the button
    // off although no video is ready now.
    driver->RunFor(11.0);
    EXPECT_TRUE(screen->adButtonRef->enabled());
}

// The balance is credited at once, and the text then climbs to it. The test catches the first
// frame of the climb and follows it to the end.
TEST_F(RewardedVideoTest, EndScreenVideoCountsTheTotalUpByTheVideoAmountAfterTheCredit)
{
    EndRun(500, 10);
    driver->RunFor(8.0);
    EndScreenManager* screen = hud->endScreenManager.Get();
    auto* total = screen->transform()
                      ->Find("Center/Container/TotalStarText")
                      ->gameObject()
                      ->GetComponent<engine::TextMesh>();
    const int before = SaveManager::GetCurrency();
    VideoReady(true);
    Click("AdButton");
    // Stops on the very frame of the credit; a fixed number of frames could miss the start of the
    // count.
    for (int i = 0; i < 5 && SaveManager::GetCurrency() == before; ++i) {
        driver->Step(1);
    }
    const int after = SaveManager::GetCurrency();
    EXPECT_EQ(after, before + 40);
    // The count has just started from the old balance (one frame of it has run).
    const int shown = std::stoi(total->text());
    EXPECT_GE(shown, before);
    // Less than half of the 40 stars, which shows that the text climbs and does not jump.
    EXPECT_LT(shown, before + 20);
    EXPECT_GE(Sounds("collect-star-multiple"), 1);
    int highest = shown;
    // The highest value is kept from frame to frame, because an overshoot that is corrected later
    // would not show in the final text.
    for (int frame = 0; frame < 33; ++frame) {
        driver->Step(1);
        highest = std::max(highest, std::stoi(total->text()));
    }
    EXPECT_EQ(total->text(), EndScreenManager::Grouped(after));
    EXPECT_EQ(highest, after) << "it never counts past the balance";
}

// The wait of fifteen seconds gives back the sound alone and does not cancel the request, so a
// late answer is still paid.
TEST_F(RewardedVideoTest, AnUnansweredVideoGivesTheSoundBackAfterFifteenSecondsAndStillPaysLater)
{
    VideoReady(true, FakeAdMediation::NoAnswer());
    const int before = SaveManager::GetCurrency();
    hud->ShowRewardedAd();
    driver->RunFor(14.0);
    EXPECT_FLOAT_EQ(ListenerVolume(), 0.0f);
    // The total is now 15.5 seconds, half a second past the limit.
    driver->RunFor(1.5);
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
    EXPECT_EQ(LogCount("no answer after 15 s"), 1);
    ads->Raise(platform::AdEventKind::RewardedVideoRewarded);
    ads->Raise(platform::AdEventKind::RewardedVideoClosed);
    driver->Step(3);
    EXPECT_EQ(LogCount("Did Result"), 1);
    EXPECT_EQ(SaveManager::GetCurrency(), before + 40);
    // Still one: the late answer must not bring the message up again.
    EXPECT_EQ(LogCount("no answer after 15 s"), 1);
}

} // namespace
} // namespace tz
