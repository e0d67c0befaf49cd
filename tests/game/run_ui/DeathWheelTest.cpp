/*
 * Checks the prize wheel shown at a ticket's game over, first its static rules as tables and then
 * the live wheel in a stepped engine. The live tests let the wheel drop in, set the disc's angle
 * by hand and call TakeResult in place of waiting for a spin to end. They then run time forward
 * through the pulse, the respin banner and its countdown to the payout, and read the outcome from
 * the wheel's fields and from counted tracks, sounds and log lines. Frame counts stand for time at
 * 60 steps a second, so 195 frames are 3.25 s.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SaveManager.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/TweenManager.h"
#include "game/run_ui/RunOffersFixture.h"
#include "hill_objects/pickups/Star.h"
#include "run_ui/DeathWheel.h"

namespace tz {
namespace {

// Segment names match exactly, case included: "money-icon" gets the same fallback as "Peg", which
// is result None with the winning sound and dropping set. Sound and dropping are independent,
// since Bean and Asteroid sound like wins yet do not drop.
TEST(DeathWheelRulesTest, PrizeTableAndAnUnknownSegment)
{
    struct Case {
        const char* segment;
        const char* result;
        const char* sound;
        bool dropping;
    };
    for (const Case c :
         {Case{"Money-Icon", "Money", "wol-win", true}, Case{"Bomb-Icon", "Bomb", "wol-win", true},
          Case{"Bike-Icon", "Bike", "wol-win", true}, Case{"Stars-Icon", "Stars", "wol-win", true},
          Case{"Bean-Icon", "Bean", "wol-win", false}, Case{"Asteroid-Icon", "Asteroid", "wol-win", false},
          Case{"Skull-Icon", "Skull", "wol-lose", false}, Case{"Poop-Icon", "Poop", "wol-lose", false},
          Case{"Peg", "None", "wol-win", true}, Case{"", "None", "wol-win", true},
          Case{"money-icon", "None", "wol-win", true}}) {
        SCOPED_TRACE(c.segment);
        const DeathWheelPrize prize = DeathWheel::PrizeFor(c.segment);
        EXPECT_EQ(prize.result, c.result);
        EXPECT_EQ(prize.sound, c.sound);
        EXPECT_EQ(prize.dropping, c.dropping);
    }
}

// FramePower is the turn since the previous frame, negative when clockwise, and FlickSpeed makes a
// disc speed of it. The rows fit 50 x (turn + offset), with a clockwise turn weaker than 15
// degrees counted as -15: a turn of -3 with offset 5 gives 50 x -10 = -500, and -30 with offset 2
// gives 50 x -28 = -1400.
TEST(DeathWheelRulesTest, FlickTable)
{
    struct Case {
        const char* what;
        float angle;
        float previous;
        float offset;
        // Empty means no flick at all: the disc turned counter-clockwise, stood still or moved
        // clockwise by less than 1 degree.
        std::optional<float> speed;
    };
    for (const Case c : {
             Case{"counter-clockwise", 40.0f, 35.0f, 0.0f, std::nullopt},
             Case{"clockwise under 1 degree", 40.0f, 40.5f, 0.0f, std::nullopt},
             Case{"no turn", 40.0f, 40.0f, 0.0f, std::nullopt},
             Case{"clockwise exactly 1 degree", 40.0f, 41.0f, 0.0f, -750.0f},
             Case{"clockwise across 0/360", 358.0f, 3.0f, 0.0f, -750.0f},
             Case{"counter-clockwise across 0/360", 3.0f, 358.0f, 0.0f, std::nullopt},
             Case{"gentle flick, lowest draw", 37.0f, 40.0f, -5.0f, -1000.0f},
             Case{"gentle flick, middle draw", 37.0f, 40.0f, 0.0f, -750.0f},
             Case{"gentle flick, highest draw", 37.0f, 40.0f, 5.0f, -500.0f},
             Case{"hard flick keeps its own speed", 10.0f, 40.0f, 2.0f, -1400.0f},
             Case{"hard flick across 0/360", 340.0f, 10.0f, 0.0f, -1500.0f},
         }) {
        SCOPED_TRACE(c.what);
        const float power = DeathWheel::FramePower(c.angle, c.previous);
        // The difference is wrapped into a half-open range, so a turn over the 0/360 seam stays
        // small: 358 - 3 = 355 becomes -5.
        EXPECT_GT(power, -180.0f);
        EXPECT_LE(power, 180.0f);
        const std::optional<float> speed = DeathWheel::FlickSpeed(power, c.offset);
        // Must be an ASSERT: past it both optionals agree, so reading *c.speed below is valid
        // whenever speed has a value.
        ASSERT_EQ(speed.has_value(), c.speed.has_value());
        if (speed) {
            EXPECT_NEAR(*speed, *c.speed, 1e-2f);
        }
    }
}

// The arguments are the whole timeout and the time elapsed. The rows fit the remaining time
// rounded up but capped at 3: 3.25 s left shows 3 and not 4, 2.01 s still shows 3, and 1.99 s
// shows 2. The 3 therefore stays for 1.25 s and the 2 and 1 for a second each.
TEST(DeathWheelRulesTest, CountdownShowsThreeTwoOne)
{
    EXPECT_EQ(DeathWheel::CountdownValue(3.25f, 0.0f), 3);
    EXPECT_EQ(DeathWheel::CountdownValue(3.25f, 1.24f), 3);
    EXPECT_EQ(DeathWheel::CountdownValue(3.25f, 1.26f), 2);
    EXPECT_EQ(DeathWheel::CountdownValue(3.25f, 2.26f), 1);
    EXPECT_EQ(DeathWheel::CountdownValue(3.25f, 3.25f), 0);
}

class DeathWheelTest : public RunOffersFixture {
protected:
    void TearDown() override
    {
        // The time scale is static and one test halves it. Resetting it here also covers a test
        // that an ASSERT ended early.
        engine::Time::SetTimeScale(1.0f);
        RunOffersFixture::TearDown();
    }

    // A ticket's game over: the wheel drops in and turns on.
    DeathWheel& WheelOn()
    {
        wobzel->hasTicket = true;
        GameOver(0);
        EXPECT_TRUE(hud->deathwheel);
        DeathWheel* wheel = hud->deathwheel->GetComponent<DeathWheel>();
        // The limit of 1200 frames, 20 s, makes a wheel that fails to turn on end in the check
        // below instead of an endless loop.
        for (int frame = 0; frame < 1200 && !wheel->isEnabled; ++frame) {
            driver->Step(1);
        }
        EXPECT_TRUE(wheel->isEnabled);
        return *wheel;
    }

    // Turns the disc so segment `index` (clockwise from the top) lies under the ticker.
    void TurnTo(DeathWheel& wheel, int index, float extra = 0.0f)
    {
        // Segments are 45 degrees wide and a positive z turns counter-clockwise, which brings
        // those further clockwise up to the top: index 4 needs 180 degrees.
        const float z = static_cast<float>(index) * 45.0f + extra;
        wheel.Wheel->SetLocalEulerAngles({0.0f, 0.0f, z});
        driver->Step(2);
    }

    // Frames from the first log line holding `from` to the first holding `to`.
    int FramesBetween(const std::string& from, const std::string& to)
    {
        // -1 means `from` has not been seen yet. A line logged before the call counts as seen at
        // frame 0. The method returns -1 if `to` turns up without `from`, or if 2000 frames pass
        // without `to`.
        int start = -1;
        for (int frame = 0; frame < 2000; ++frame) {
            if (start < 0 && LogCount(from) > 0) {
                start = frame;
            }
            if (LogCount(to) > 0) {
                return start < 0 ? -1 : frame - start;
            }
            driver->Step(1);
        }
        return -1;
    }
};

TEST_F(DeathWheelTest, DropsInOverTheRunAndTurnsOn)
{
    wobzel->hasTicket = true;
    GameOver(0);
    ASSERT_TRUE(hud->deathwheel);
    DeathWheel* wheel = hud->deathwheel->GetComponent<DeathWheel>();
    EXPECT_EQ(hud->deathwheel->name(), "DeathWheel");
    EXPECT_NEAR(hud->deathwheel->transform()->localPosition().y, 1536.0f, 1e-3f);
    EXPECT_EQ(Events("ticket_spin"), 1);
    EXPECT_FALSE(wheel->respinBanner->activeSelf());
    EXPECT_FALSE(wheel->respinFreeButton->gameObject()->activeSelf());
    // A remainder just under 45 is as good as one just over 0: 89.9999 leaves 44.9999, and the min
    // with 45 minus that value gives 0.0001.
    const float offSegment = std::fabs(std::fmod(wheel->WheelAngle(), 45.0f));
    EXPECT_LT(std::min(offSegment, 45.0f - offSegment), 1e-3f) << "a whole segment under the ticker";
    // At 1.9 s the wheel still waits at its starting height; at 3.1 s, after the next run, it has
    // landed and turned on.
    driver->RunFor(1.9);
    EXPECT_FALSE(wheel->isEnabled);
    EXPECT_NEAR(hud->deathwheel->transform()->localPosition().y, 1536.0f, 1e-3f);
    driver->RunFor(1.2);
    EXPECT_NEAR(hud->deathwheel->transform()->localPosition().y, -75.0f, 1e-2f);
    EXPECT_TRUE(wheel->isEnabled);
    EXPECT_EQ(hud->rewardAdState, GameUIManager::RewardAdState::REWARD_WHEEL);
    EXPECT_EQ(wheel->Wheel->gameObject()->GetComponent<engine::Rigidbody2D>()->bodyType(),
              engine::RigidbodyType2D::Dynamic);
}

// The wheel shown is a copy of its template; the parts its builder handed over are the copy's own, so
// the second hill's trash can lands on the shown wheel and the ticker picks by the shown tip.
TEST_F(DeathWheelTest, TheShownWheelUsesItsOwnHandedParts)
{
    SaveManager::currentWorld = 1;
    DeathWheel& wheel = WheelOn();
    // Put back before the first ASSERT, so a failed check cannot leave the second hill selected
    // for later tests.
    SaveManager::currentWorld = 0;
    ASSERT_TRUE(wheel.tickerTip);
    ASSERT_TRUE(wheel.asteroidIcon);
    // Compared with objects looked up beneath the shown wheel, so a reference that still pointed
    // into the template would fail.
    EXPECT_EQ(wheel.tickerTip.Get(), wheel.Ticker->Find("Tip"));
    EXPECT_EQ(wheel.asteroidIcon->transform(), wheel.Wheel->Find("Icons/Asteroid-Icon/Icon"));
    EXPECT_EQ(wheel.asteroidIcon->spriteName(), "SpinIcon_TrashCan");
    // The bomb is the control: changing the asteroid's sprite must leave its neighbours' alone.
    engine::Transform* other = wheel.Wheel->Find("Icons/Bomb-Icon/Icon");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->gameObject()->GetComponent<engine::ToolkitSprite>()->spriteName(), "SpinIcon_Bomb");
}

// The chosen segment's icon pulses: the icon handed to the shown copy for that segment, never one of
// another segment or of the template; an object that is no segment of this wheel has no icon.
TEST_F(DeathWheelTest, TheChosenSegmentPulsesItsOwnIcon)
{
    DeathWheel& wheel = WheelOn();
    ASSERT_EQ(wheel.segments.size(), 8u);
    engine::Transform* bomb = wheel.Wheel->Find("Icons/Bomb-Icon");
    engine::Transform* skull = wheel.Wheel->Find("Icons/Skull-Icon");
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(skull, nullptr);
    EXPECT_EQ(wheel.SegmentIcon(bomb->gameObject()), bomb->Find("Icon"));
    EXPECT_EQ(wheel.SegmentIcon(skull->gameObject()), skull->Find("Icon"));
    EXPECT_EQ(wheel.SegmentIcon(wheel.Ticker->gameObject()), nullptr);
    EXPECT_EQ(wheel.SegmentIcon(nullptr), nullptr);

    // Called directly, without turning the disc, so the tween counts below depend on the argument
    // alone.
    wheel.ChooseSegment(bomb->gameObject());
    EXPECT_EQ(engine::TweenManager::Current().CountTweensOf(bomb->Find("Icon")), 1);
    EXPECT_EQ(engine::TweenManager::Current().CountTweensOf(skull->Find("Icon")), 0);
}

TEST_F(DeathWheelTest, EverySegmentLiesUnderTheTickerAtItsAngle)
{
    DeathWheel& wheel = WheelOn();
    // Clockwise from the top, in the order of TurnTo's index. Other tests rely on the same order:
    // 0 is money, 1 bomb, 3 skull, 4 stars and 5 poop.
    const char* names[] = {"Money-Icon", "Bomb-Icon", "Bike-Icon", "Skull-Icon",
                           "Stars-Icon", "Poop-Icon", "Bean-Icon", "Asteroid-Icon"};
    for (int i = 0; i < 8; ++i) {
        // A segment reaches 22.5 degrees to either side of its middle, so 20 degrees off is still
        // 2.5 short of the edge. Index 1 is tried at 25, 45 and 65 degrees.
        for (float extra : {-20.0f, 0.0f, 20.0f}) {
            TurnTo(wheel, i, extra);
            engine::GameObject* segment = wheel.SegmentUnderTip();
            ASSERT_NE(segment, nullptr) << i << " " << extra;
            EXPECT_EQ(segment->name(), names[i]) << extra;
        }
    }
}

TEST_F(DeathWheelTest, ResultIsCountedThenReturnedAfterThePulse)
{
    DeathWheel& wheel = WheelOn();
    // With no respin to offer, the prize is returned as soon as the pulse ends, without banner or
    // countdown.
    wheel.allowRespin = false;
    TurnTo(wheel, 4);
    wheel.TakeResult();
    // A repeated call must change nothing; the track, the spin count and the sound below are each
    // still 1.
    wheel.TakeResult();
    EXPECT_EQ(Tracks("spunDeathWheel"), 1) << "once per spin";
    EXPECT_EQ(wobzel->deathWheelSpins, 1);
    EXPECT_EQ(Sounds("wol-win"), 1);
    EXPECT_EQ(wheel.spinResult, "None") << "named when the pulse ends";
    driver->RunFor(0.75);
    EXPECT_EQ(wheel.spinResult, "Stars");
    EXPECT_TRUE(wheel.droppingType);
    std::vector<std::string> names = BackendNames();
    const auto spun = std::find(names.begin(), names.end(), "track:spunDeathWheel");
    const auto paid = std::find(names.begin(), names.end(), "track:deathWheelStars");
    ASSERT_NE(paid, names.end());
    // The spin is tracked ahead of its prize. If the spin's entry were absent, `spun` would be
    // end() and this check would fail too.
    EXPECT_LT(spun, paid);
    EXPECT_FALSE(wobzel->isGameOver) << "the character has the prize";
    EXPECT_FALSE(wheel.isEnabled);
    EXPECT_EQ(hud->rewardAdState, GameUIManager::RewardAdState::REWARD_STARS);
    driver->RunFor(1.2);
    EXPECT_FALSE(hud->deathwheel) << "slid away and gone";
}

TEST_F(DeathWheelTest, StarsHideWhileTheWheelIsUpAndComeBackAsItLeaves)
{
    engine::GameObject* star = eng().CreateObject("Star");
    auto* sprite = star->AddComponent<engine::ToolkitSprite>();
    star->AddComponent<Star>();
    driver->Step(1);
    ASSERT_TRUE(sprite->enabled());
    wobzel->hasTicket = true;
    GameOver(0);
    // The checks at 2.2 s and 2.3 s bracket the moment of hiding, 2.25 s when T is 1.
    driver->RunFor(2.2);
    EXPECT_TRUE(sprite->enabled());
    driver->RunFor(0.1);
    EXPECT_FALSE(sprite->enabled()) << "hidden at T x 0.25 + 2 s";
    DeathWheel& wheel = *hud->deathwheel->GetComponent<DeathWheel>();
    // Brings the total to 3.3 s, by which time the wheel has landed and can give a result.
    driver->RunFor(1.0);
    wheel.allowRespin = false;
    wheel.TakeResult();
    driver->RunFor(0.7);
    // The pulse has ended and the wheel leaves now.
    driver->RunFor(0.7);
    // Again a bracket: 0.7 s after the departure the star is still hidden, and at 0.8 s the 0.75 s
    // have passed.
    EXPECT_FALSE(sprite->enabled());
    driver->RunFor(0.1);
    EXPECT_TRUE(sprite->enabled()) << "back T x 0.75 s after the departure";
}

TEST_F(DeathWheelTest, RespinCountdownAcceptsThePrizeAfterThreeAndAQuarterSecondsOfRealTime)
{
    // Set before the wheel appears, so the whole sequence runs at half speed and any use of game
    // time in the countdown would show.
    engine::Time::SetTimeScale(0.5f);
    DeathWheel& wheel = WheelOn();
    TurnTo(wheel, 1);
    wheel.TakeResult();
    // 3.25 s of real time from the banner's arrival, whatever the game's time scale.
    const int frames = FramesBetween("now waiting for respin decision", "respin timeout, continue game");
    // 3.25 s x 60 = 195 frames. A countdown in scaled time would take about 390.
    EXPECT_NEAR(frames, 195, 2);
    EXPECT_EQ(Tracks("deathWheelBomb"), 1);
    EXPECT_EQ(wheel.countdownText->text(), "0");
    // Runs on past the timeout to catch a second payout of the same prize.
    driver->RunFor(1.0);
    EXPECT_EQ(Tracks("deathWheelBomb"), 1) << "returned once";
}

TEST_F(DeathWheelTest, RespinCountdownIsHeldDuringAVideoAndStartsAgainAfterAFailure)
{
    DeathWheel& second = WheelOn();
    TurnTo(second, 0);
    second.TakeResult();
    driver->RunFor(1.3);
    ASSERT_TRUE(second.waitForRespin);
    ASSERT_TRUE(second.respinBanner->activeSelf());
    // After this run at most 2.75 s are left, shown as 3; a second later at most 1.75 s are left,
    // shown as 2.
    driver->RunFor(0.5);
    EXPECT_EQ(second.countdownText->text(), "3");
    driver->RunFor(1.0);
    EXPECT_EQ(second.countdownText->text(), "2");
    VideoReady(false, FakeAdMediation::NoAnswer());
    // No video is ready: the wrapper says no at once and the countdown starts again.
    second.respinAdButton->clicked.Raise(*second.respinAdButton);
    EXPECT_FALSE(second.holdRespinTimeout);
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
    VideoReady(true, FakeAdMediation::NoAnswer());
    second.respinAdButton->clicked.Raise(*second.respinAdButton);
    // Far longer than the 3.25 s timeout, so a countdown that kept running would have paid out the
    // money by now.
    driver->RunFor(6.0);
    EXPECT_TRUE(second.holdRespinTimeout);
    EXPECT_FLOAT_EQ(second.curRespinTimeout, 0.0f) << "held at 0 during the video";
    EXPECT_EQ(Tracks("deathWheelMoney"), 0);
    // The video closes without a reward, which releases the hold but grants no respin.
    ads->Raise(platform::AdEventKind::RewardedVideoClosed);
    const int restart = FramesBetween("Did Result", "respin timeout, continue game");
    // The full 195 frames again: the countdown restarts from zero and does not carry on from where
    // the button was pressed.
    EXPECT_NEAR(restart, 195, 3);
    EXPECT_EQ(Tracks("deathWheelMoney"), 1);
}

TEST_F(DeathWheelTest, APaidRespinSpinsOnceMoreWithoutAnotherBanner)
{
    DeathWheel& wheel = WheelOn();
    TurnTo(wheel, 3);
    wheel.TakeResult();
    driver->RunFor(1.3);
    ASSERT_TRUE(wheel.waitForRespin);
    VideoReady(true);
    wheel.respinAdButton->clicked.Raise(*wheel.respinAdButton);
    driver->Step(3);
    // The respin is used up, while the done, locked and waiting flags are cleared so that the
    // wheel can be spun and TakeResult accepted again.
    EXPECT_FALSE(wheel.allowRespin);
    EXPECT_FALSE(wheel.isDone);
    EXPECT_FALSE(wheel.isLocked);
    EXPECT_FALSE(wheel.waitForRespin);
    EXPECT_EQ(Tracks("deathWheelSkull"), 0) << "the skull was dropped";
    driver->RunFor(0.6);
    EXPECT_FALSE(wheel.respinBanner->activeSelf());
    TurnTo(wheel, 5);
    wheel.TakeResult();
    // With the respin gone, the second result is paid straight after its pulse, just as when
    // allowRespin is switched off by hand.
    driver->RunFor(0.75);
    EXPECT_FALSE(wheel.respinBanner->activeSelf()) << "one respin per wheel";
    EXPECT_EQ(Tracks("deathWheelPoop"), 1);
    // Both spins count, though only the second one's prize was returned.
    EXPECT_EQ(wobzel->deathWheelSpins, 2);
}

TEST_F(DeathWheelTest, TickerRestsPointingInwardWithThePopupFarFromTheOrigin)
{
    wobzel->hasTicket = true;
    GameOver(0);
    // Far from the world origin compared with the wheel (a rim of 3.6 units), near enough for float
    // precision.
    hud->DeathWheelSpace->SetLocalPosition({300.0f, -200.0f, 0.0f});
    driver->RunFor(3.2);
    DeathWheel& wheel = *hud->deathwheel->GetComponent<DeathWheel>();
    ASSERT_TRUE(wheel.isEnabled);
    // Knock the ticker aside and let it settle.
    wheel.Ticker->gameObject()->GetComponent<engine::Rigidbody2D>()->SetAngularVelocity(200.0f);
    driver->RunFor(1.5);
    const engine::Vec2 pivot = wheel.Ticker->position().xy();
    const engine::Vec2 tip = wheel.Ticker->Find("Tip")->position().xy();
    const engine::Vec2 centre = wheel.Wheel->position().xy();
    // Both directions start at the ticker's pivot, so the popup's offset cancels out and 0 means
    // the tip points at the disc's centre. A rest angle based on world positions alone would be
    // thrown off by the (300, -200) shift.
    EXPECT_NEAR(engine::SignedAngle(tip - pivot, centre - pivot), 0.0f, 1.0f);
}

TEST_F(DeathWheelTest, NoPegSlipsThroughTheTickerAtAThousandDegreesPerSecond)
{
    DeathWheel& wheel = WheelOn();
    auto* disc = wheel.Wheel->gameObject()->GetComponent<engine::Rigidbody2D>();
    // Without drag, only contact with the ticker can slow the disc between the speed settings in
    // the loop.
    disc->SetAngularDrag(0.0f);
    wheel.isLocked = true;
    wheel.isDone = true; // no result is taken while the test drives the disc
    // The sign tells on which side of the ticker's line a peg lies. As `along` has length 1, the
    // value is also the peg's distance from that line.
    auto cross = [](engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; };
    std::vector<engine::Vec2> before;
    engine::Vec2 pivotBefore;
    engine::Vec2 alongBefore;
    float turned = 0.0f;
    float last = wheel.WheelAngle();
    int passes = 0;
    for (int step = 0; step < 150; ++step) {
        // Set anew each step to make up for speed lost to the ticker. At 60 steps a second the
        // disc turns about 16.7 degrees per step, so a peg can jump from one side of the ticker to
        // the other between two samples.
        disc->SetAngularVelocity(-1000.0f);
        driver->Step(1);
        // Adds up signed steps because the angle itself wraps at 360; each step is far below the
        // 180 degrees at which its direction would become ambiguous.
        turned += engine::DeltaAngle(last, wheel.WheelAngle());
        last = wheel.WheelAngle();
        const engine::Vec2 pivot = wheel.Ticker->position().xy();
        const engine::Vec2 tip = wheel.Ticker->Find("Tip")->position().xy();
        const engine::Vec2 along = (tip - pivot).Normalized();
        // The blade reaches a little past the tip; a peg may only cross the ticker's line beyond it.
        const float reach = (tip - pivot).Length() * 100.0f / 96.0f + 0.12f;
        std::vector<engine::Vec2> now;
        for (const auto& peg : wheel.pegs) {
            now.push_back(peg->transform()->position().xy());
        }
        // The first step has no earlier positions to compare with.
        if (!before.empty()) {
            for (std::size_t k = 0; k < now.size(); ++k) {
                const float s0 = cross(alongBefore, before[k] - pivotBefore);
                const float s1 = cross(along, now[k] - pivot);
                // The same sign before and after means that the peg did not cross the line in this
                // step.
                if ((s0 < 0.0f) == (s1 < 0.0f)) {
                    continue;
                }
                // Fraction of the step at which the peg met the line: s0 = 0.3 and s1 = -0.1 give
                // 0.3 / 0.4 = 0.75. The signs differ here, so the divisor is not zero.
                const float t = s0 / (s0 - s1);
                const engine::Vec2 at = before[k] + (now[k] - before[k]) * t;
                const engine::Vec2 from = pivotBefore + (pivot - pivotBefore) * t;
                // The line runs on across the whole disc, and pegs cross it on the far side as
                // well. Only crossings within 2 units of the pivot concern the ticker.
                if ((at - from).Length() < 2.0f) {
                    ++passes;
                    // The 0.03 allows for the error of interpolating a curved path in a straight
                    // line.
                    EXPECT_GT((at - from).Length(), reach - 0.03f)
                        << "peg " << k << " slipped through at step " << step;
                }
            }
        }
        before = now;
        pivotBefore = pivot;
        alongBefore = along;
    }
    // 150 steps at full speed would be about 2500 degrees, so the ticker may cost the disc up to a
    // fifth of that.
    EXPECT_GE(std::fabs(turned), 2000.0f);
    // Keeps the test from passing emptily: without crossings, the distance check in the loop would
    // never run.
    EXPECT_GE(passes, 10) << "pegs went by the ticker, each beyond its tip";
}

} // namespace
} // namespace tz
