/*
 * Puts the run into a game over and checks the rescue offer that follows: its layout, price,
 * countdown, exits and the picture of the creature. GameOver takes the stars the run holds and
 * brings up the offer, which a tap or the end of ten seconds then resolves. A rescue sends the run
 * on and raises the next price, while a refusal or timeout ends it. Videos are answered by a fake
 * ad service, so a test can hold the answer back and look at the paused offer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "game/run_ui/RunOffersFixture.h"
#include "presentation/Localizer.h"
#include "run_ui/RescueScreen.h"

namespace tz {
namespace {

class RescueOfferTest : public RunOffersFixture {
protected:
    // Gives a marker with the path when the node or its text is missing, so a comparison fails
    // with a readable message instead of a crash.
    std::string OfferText(const std::string& path) const
    {
        engine::Transform* node = Offer(path);
        auto* text = node != nullptr ? node->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
        return text != nullptr ? text->text() : "<missing " + path + ">";
    }
};

// With the video button the other two stand far apart to leave it room; without it they close up
// to -250 and 250.
TEST_F(RescueOfferTest, LaysOutTheVideoButtonOnlyUntilTheFirstRescueOfTheRun)
{
    struct Case {
        const char* what;
        bool adSeen;
        bool adShown;
        float dieX;
        float buyX;
    };
    for (const Case c : {Case{"first offer of the run", false, true, -490.0f, 450.0f},
                         Case{"after a rescue", true, false, -250.0f, 250.0f}}) {
        SCOPED_TRACE(c.what);
        NextCase();
        // Set before the game over, because the offer is laid out from it when it opens.
        wobzel->RescueSharkAdSeen = c.adSeen;
        GameOver(200);
        ASSERT_NE(Offer(), nullptr);
        EXPECT_EQ(Offer()->gameObject()->name(), "RescueScreen");
        EXPECT_EQ(hud->rewardAdState, GameUIManager::RewardAdState::REWARD_RESCUE);
        // The buttons and the creature move into place first; positions read earlier would be on
        // the way.
        driver->RunFor(2.1);
        EXPECT_EQ(Offer("RescueAdButton")->gameObject()->activeSelf(), c.adShown);
        EXPECT_NEAR(Offer("DieButton")->localPosition().x, c.dieX, 1e-3f);
        EXPECT_NEAR(Offer("BuyButton")->localPosition().x, c.buyX, 1e-3f);
        EXPECT_NEAR(Offer("DieButton")->localPosition().y, -525.0f, 1e-2f);
        EXPECT_NEAR(Offer("BuyButton")->localScale().x, 1.0f, 1e-3f);
        if (c.adShown) {
            EXPECT_NEAR(Offer("RescueAdButton")->localPosition().x, -25.0f, 1e-3f);
            EXPECT_NEAR(Offer("RescueAdButton")->localPosition().y, -525.0f, 1e-2f);
        }
        // The creature has dropped in and swings on its rope.
        EXPECT_NEAR(Offer("Shark")->localPosition().y, 900.0f, 1.0f);
        // Folds the angle into -180 to 180, so a lean of 350 degrees counts as -10.
        const float tilt = engine::DeltaAngle(0.0f, Offer("Shark/Graphic")->eulerAngles().z);
        auto* swing = Offer("Shark/Graphic")->gameObject()->GetComponent<engine::Rigidbody2D>();
        // At the end of a swing the speed is near zero and in the middle the tilt is, so either
        // one alone could fail on an unlucky frame. Their sum does not depend on the moment.
        EXPECT_GT(std::abs(tilt) + std::abs(swing->angularVelocity()), 1.0f) << tilt;
    }
}

// The price starts at 50 and grows by 50 with each rescue, and is held at 999.
TEST_F(RescueOfferTest, PricesRiseByTheIncrementPerRescueUpTo999)
{
    for (const char* expected : {"50", "100", "150"}) {
        GameOver(10000);
        EXPECT_EQ(OfferText("BuyButton/PriceBox/Text"), expected);
        Tap(Offer("BuyButton"));
        driver->RunFor(1.0);
        EXPECT_EQ(Offer(), nullptr) << "the offer goes once the rescue is paid";
    }
    // The third rescue cost 150, and the star count was 10000 again at that game over.
    EXPECT_EQ(wobzel->StarCount, 10000 - 150) << "the last rescue was paid from the run's stars";
    // Jumps close to the limit: 950 plus 50 would be 1000, which is cut to 999.
    wobzel->RescueCost = 950;
    GameOver(10000);
    EXPECT_EQ(OfferText("BuyButton/PriceBox/Text"), "950");
    Tap(Offer("BuyButton"));
    driver->RunFor(1.0);
    EXPECT_EQ(wobzel->RescueCost, 999);
    GameOver(10000);
    EXPECT_EQ(OfferText("BuyButton/PriceBox/Text"), "999");
}

// The number shown is rounded up: 9.5 seconds left reads "10" and 8.5 reads "9".
TEST_F(RescueOfferTest, CountdownShowsWholeSecondsAndRunsOutAsAGiveUpWithoutItsSound)
{
    GameOver(200);
    EXPECT_EQ(OfferText("Screen/Text"), "10");
    driver->RunFor(0.5);
    EXPECT_EQ(OfferText("Screen/Text"), "10");
    driver->RunFor(1.0);
    EXPECT_EQ(OfferText("Screen/Text"), "9");
    // Brings the total to 10.5 seconds, just past the end of the countdown.
    driver->RunFor(9.0);
    EXPECT_EQ(SocialEvents("Shark Timeout"), 1);
    EXPECT_EQ(Tracks("rescueSharkTimeout"), 1);
    // A timeout must not be counted as a refusal too, although the run ends the same way.
    EXPECT_EQ(SocialEvents("Shark Refused"), 0);
    EXPECT_EQ(Sounds("die-button"), 0);
    EXPECT_EQ(hud->rewardAdState, GameUIManager::RewardAdState::REWARD_STARS);
    driver->RunFor(6.0);
    EXPECT_TRUE(hud->isEndOfGame) << "the run ends as after a give-up";
    EXPECT_EQ(Offer(), nullptr);
}

// Each way out of the offer: what it logs, the price it reports and where the run goes.
TEST_F(RescueOfferTest, EachWayOutLogsItsEventWithThePriceAtThatMoment)
{
    struct Case {
        const char* what;
        // Null means that no button is pressed and the countdown runs out.
        const char* button;
        const char* event;
        // The price as it stands when the event is logged. Both rescues have already raised it
        // from 50 to 100; the two refusals leave it at 50.
        const char* starPrice;
        bool rescued;
        // Out of 200 stars, buying takes 50 and leaves 150; the video rescue takes none.
        int stars;
    };
    for (const Case c : {Case{"buy", "BuyButton", "Shark Bought", "100", true, 150},
                         Case{"video", "RescueAdButton", "Shark Ad", "100", true, 200},
                         Case{"give up", "DieButton", "Shark Refused", "50", false, 200},
                         Case{"time out", nullptr, "Shark Timeout", "50", false, 200}}) {
        SCOPED_TRACE(c.what);
        NextCase();
        VideoReady(true);
        GameOver(200);
        if (c.button != nullptr) {
            Tap(Offer(c.button));
        } else {
            driver->RunFor(10.1);
        }
        driver->RunFor(7.0);
        EXPECT_EQ(SocialEvents(c.event), 1);
        EXPECT_EQ(SocialParam(c.event, "StarPrice"), c.starPrice);
        EXPECT_EQ(SocialParam(c.event, "Distance"),
                  std::to_string(GameManager::instance->distanceTraveled()));
        EXPECT_EQ(wobzel->StarCount, c.stars);
        // The comparison is with 0 or 1: buying, video and giving up each track their event once,
        // while a timeout expects no "rescueSharkNo".
        EXPECT_EQ(Tracks(c.rescued ? "rescueSharkYes" : "rescueSharkNo"), c.rescued || c.button != nullptr);
        EXPECT_EQ(Sounds("die-button"), std::string(c.what) == "give up" ? 1 : 0);
        EXPECT_EQ(Event("game_retry") != nullptr, c.rescued);
        if (c.rescued) {
            EXPECT_EQ(Event("game_retry")->parameters,
                      (std::vector<std::pair<std::string, std::string>>{{"game_count", "1"}}));
            EXPECT_FALSE(wobzel->isGameOver);
            EXPECT_FALSE(hud->isEndOfGame);
        } else {
            EXPECT_TRUE(hud->isEndOfGame);
        }
        EXPECT_EQ(Offer(), nullptr);
        EXPECT_EQ(hud->rewardAdState, GameUIManager::RewardAdState::REWARD_STARS);
    }
}

// The countdown must stop for the length of the video and then go on from the same value, neither
// restarting nor skipping the time spent watching.
TEST_F(RescueOfferTest, AVideoThatFailsLetsThePausedCountdownPlayOnFromWhereItStood)
{
    // The video stays open for a while before it is closed unpaid.
    VideoReady(true, FakeAdMediation::NoAnswer());
    GameOver(200);
    driver->RunFor(4.0);
    // Four of the ten seconds are gone, so about 6 remain.
    const float left = hud->rescuetimer;
    EXPECT_NEAR(left, 6.0f, 0.05f);
    Tap(Offer("RescueAdButton"));
    EXPECT_FLOAT_EQ(ListenerVolume(), 0.0f);
    driver->RunFor(3.0);
    EXPECT_FLOAT_EQ(hud->rescuetimer, left) << "held while the video plays";
    // Closed with no reward raised before it, which counts as an unpaid video.
    ads->Raise(platform::AdEventKind::RewardedVideoClosed);
    driver->Step(2);
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
    EXPECT_EQ(SocialEvents("Shark Ad"), 0);
    driver->RunFor(1.0);
    EXPECT_NEAR(hud->rescuetimer, left - 1.0f, 0.05f);
    EXPECT_NE(Offer(), nullptr) << "pay and give up still work";
}

// The tap must neither mute the sound nor pause the countdown: 10 less 2 and 1 seconds leaves 7.
TEST_F(RescueOfferTest, VideoButtonWithoutAReadyVideoOnlySaysSo)
{
    VideoReady(false);
    GameOver(200);
    driver->RunFor(2.0);
    Tap(Offer("RescueAdButton"));
    EXPECT_EQ(LogCount("Rewarded video not cached yet, did not display ad"), 1);
    EXPECT_EQ(Events("ad_game"), 0);
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
    driver->RunFor(1.0);
    EXPECT_NEAR(hud->rescuetimer, 7.0f, 0.05f) << "the countdown keeps running";
}

TEST_F(RescueOfferTest, DressesTheOfferForTheSavedCreature)
{
    EXPECT_EQ(RescueScreen::TitleKey("shark"), "rescue_shark_title");
    EXPECT_EQ(RescueScreen::HangSprite("hamster"), "Rescue Hamster Hang");
    EXPECT_EQ(RescueScreen::HangSprite("slug"), "Rescue Slug Hang");
    // The localiser is global, so it is started afresh here and reset again at the end; other
    // tests rely on there being none.
    Localizer::ResetForTests();
    Localizer::Initialize();
    // Saved before the game over, since the offer picks its picture and title when it opens.
    SaveManager::rescue_animal.SetValue("fly");
    GameOver(200);
    auto* picture = Offer("Shark/Graphic/Picture")->gameObject()->GetComponent<engine::ToolkitSprite>();
    EXPECT_EQ(picture->spriteName(), "Rescue Fly Hang");
    EXPECT_EQ(OfferText("Screen/Title"), "FLY RESCUE!");
    Localizer::ResetForTests();
}

} // namespace
} // namespace tz
