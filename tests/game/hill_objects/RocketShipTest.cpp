/*
 * Flies the rocket ship over the loaded hill with the run's own character and checks fuel,
 * boarding, crashes, sounds and pausing. `WaitingShip` loads the hill and places a ship, and
 * `RiddenShip` builds on it by boarding the character. The tests then hold and release through
 * `Propel` and `Stop`, or through touches, and let the driver run time. They judge by the ship's
 * fields, the recorded audio calls and whether an object of the ship's name still exists. An
 * explosion removes the ship, so a reference to it must not be used afterwards.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "engine/base/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "hill_objects/rides/RocketShip.h"
#include "hill_objects/rides/RocketStabilizer.h"

namespace tz {
namespace {

class RocketShipTest : public VehicleFixture {
protected:
    // The hill with a ship floating well above it in front of the character.
    RocketShip& WaitingShip(float lift = 12.0f)
    {
        LoadHillPastFirstSecond();
        shipObject = PlaceOnHill("RocketShip", 6.0f, lift);
        driver->Step(2);
        return *shipObject->GetComponent<RocketShip>();
    }

    // The lift sets how long a test can last: 40 or 80 give room for seconds of flight, while 8
    // brings a released ship down soon.
    RocketShip& RiddenShip(float lift = 12.0f)
    {
        RocketShip& ship = WaitingShip(lift);
        ship.AttachWobzel();
        driver->Step(1);
        return ship;
    }

    bool ShipGone()
    {
        // Runs a frame before looking, so that a removal asked for just now has taken effect. Each
        // call therefore moves the world on.
        driver->Step(1);
        return driver->Find("RocketShip") == nullptr;
    }

    int VoiceLines() const
    {
        int count = 0;
        // Clips are numbered from 1 up to and including `numClips`. The sum is taken because the
        // ship may pick any of them.
        for (int i = 1; i <= RocketShip::numClips; ++i) {
            count += Calls(engine::AudioCall::PlayOneShot, "wobzel-rocket-vo-" + std::to_string(i));
        }
        return count;
    }

    int BoostLoopStarts() const
    {
        int count = 0;
        for (int i = 1; i <= RocketShip::numBoosts; ++i) {
            // Loops are started with `Play` and voice lines with `PlayOneShot`, so the two counts
            // never mix.
            count += Calls(engine::AudioCall::Play, "rocket-boost-" + std::to_string(i));
        }
        return count;
    }

    engine::GameObject* shipObject = nullptr;
};

TEST_F(RocketShipTest, TheFuelIsTheBaseTimePlusOneSecondPerLevel)
{
    // Set before the ship exists. Level 3 gives nine seconds in all, so the base time is six.
    SaveManager::rocketshiptime.SetValue(3);
    RocketShip& ship = RiddenShip(40.0f);
    EXPECT_FLOAT_EQ(ship.boostDuration, 9.0f);
    ship.Propel();
    // 8.9 s leaves a little fuel, and the 0.2 s below bring the hold to 9.1 s, just past the nine.
    driver->RunFor(8.9);
    EXPECT_GT(ship.boostDuration, 0.0f);
    EXPECT_TRUE(ship.rocketStabilizerScript->isOn) << "the nose is held up while there is fuel";
    driver->RunFor(0.2);
    EXPECT_LE(ship.boostDuration, 0.0f) << "nine seconds of held boost";
    driver->Step(2);
    EXPECT_FALSE(ship.rocketStabilizerScript->isOn) << "out of fuel, holding lets the nose fall";
    // The flag tells that the player holds, not that there is thrust: it stays true on an empty
    // tank.
    EXPECT_TRUE(ship.isBoosting);
}

TEST_F(RocketShipTest, BoardingTakesTheCharacterAndTheTipWakesAfterASecond)
{
    RocketShip& ship = WaitingShip();
    EXPECT_TRUE(ship.seatCollider->enabled());
    EXPECT_FALSE(ship.tipCollider->enabled());
    engine::GameObject* cloud = ship.spawnCloud.Get();
    // Copied before boarding, to show later that the cloud did not travel with the ship.
    const engine::Vec3 cloudAt = cloud->transform()->position();
    ship.AttachWobzel();
    EXPECT_TRUE(W().isAttached);
    EXPECT_EQ(W().AttachedObject.Get(), shipObject);
    EXPECT_TRUE(W().isRidingVehicle);
    EXPECT_FALSE(ship.seatCollider->enabled());
    EXPECT_TRUE(ship.rocketBoosterFire->gameObject()->activeSelf());
    EXPECT_EQ(Played("rocket-startup"), 1);
    // 0.9 s is just short of the second and the 0.2 s below make 1.1 s, so the tip must wake
    // between the two checks.
    driver->RunFor(0.9);
    EXPECT_FALSE(ship.tipCollider->enabled());
    EXPECT_NE(cloud->transform()->parent(), shipObject->transform()) << "the cloud stays behind";
    EXPECT_NEAR(cloud->transform()->position().x, cloudAt.x, 1e-3f);
    driver->RunFor(0.2);
    EXPECT_TRUE(ship.tipCollider->enabled());
    EXPECT_GT(shipObject->GetComponent<engine::Rigidbody2D>()->velocity().x, 5.0f) << "it flies right";
}

TEST_F(RocketShipTest, ATipInTheGroundWithinTheFirstSecondDoesNothing)
{
    // Boarded just high enough for its boarding circle to clear the ground: empty-handed, its nose
    // falls and it noses into the ground within the second.
    LoadHillPastFirstSecond();
    const float x = W().transform()->position().x + 6.0f;
    shipObject = Place("RocketShip", {x, GroundAt(x) + 1.4f, 0});
    driver->Step(1);
    RocketShip& ship = *shipObject->GetComponent<RocketShip>();
    ship.AttachWobzel();
    // Ends before the second is over, while the tip is still asleep.
    driver->RunFor(0.8);
    EXPECT_NE(driver->Find("RocketShip"), nullptr);
    EXPECT_TRUE(W().isAttached);
}

TEST_F(RocketShipTest, AReleasedShipDivesAndExplodesOnTheGround)
{
    RocketShip& ship = RiddenShip(8.0f);
    ship.Propel();
    driver->RunFor(0.5);
    ship.Stop();
    // Asks by name, since `ship` no longer refers to anything once the object is gone.
    ASSERT_TRUE(driver->RunUntil([&] { return driver->Find("RocketShip") == nullptr; }, 6.0));
    EXPECT_FALSE(W().isAttached) << "thrown off";
    EXPECT_EQ(Played("explosion-other"), 1);
    EXPECT_FALSE(SoundManager::isPlayingSound("rocket-idle"));
}

TEST_F(RocketShipTest, AnEmptyShipHittingTheGroundLeavesTheCharacterOnItsNewRide)
{
    RocketShip& ship = RiddenShip(2.5f);
    W().DetachWobzel();
    // A plain object serves as the new ride; all that matters is that the character is attached to
    // something other than the ship.
    engine::GameObject* carrier = eng().CreateObject("Carrier");
    W().AttachWobzel(carrier);
    // The empty ship's trigger meets the terrain.
    engine::GameObject* chunk = driver->Find("Chunk");
    ASSERT_NE(chunk, nullptr);
    // Called directly, so the test does not depend on how the empty ship falls.
    ship.OnTriggerEnter2D(*chunk->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(ShipGone()) << "the empty ship still blasts";
    EXPECT_EQ(Played("explosion-other"), 1);
    EXPECT_TRUE(W().isAttached);
    EXPECT_EQ(W().AttachedObject.Get(), carrier);
}

TEST_F(RocketShipTest, HoldingStartsOneBoostLoopAndTheVoiceSpeaksEveryFifthToSeventhBoost)
{
    // The gaps between voice lines are random; a fixed seed makes each run draw the same ones.
    engine::Random::Source().Seed(7);
    RocketShip& ship = RiddenShip(80.0f);
    ship.Propel();
    driver->Step(5);
    // A second call without a `Stop` between is still the same hold and must not start another
    // loop.
    ship.Propel();
    EXPECT_EQ(BoostLoopStarts(), 1) << "one loop per hold";
    EXPECT_EQ(VoiceLines(), 0) << "no voice before 2.25 s";
    ship.Stop();
    // Together with the steps above, this passes the 2.25 s before which the voice keeps silent.
    driver->RunFor(2.3);
    std::vector<int> spoken;
    for (int boost = 1; boost <= 20; ++boost) {
        const int before = VoiceLines();
        ship.Propel();
        driver->Step(1);
        // Repeated on purpose: this must count neither as another boost for the voice nor as
        // another loop.
        ship.Propel();
        ship.Stop();
        driver->Step(1);
        if (VoiceLines() > before) {
            spoken.push_back(boost);
        }
    }
    // Even with the longest gap, seven, twenty boosts hold three lines: at 1, 8 and 15.
    ASSERT_GE(spoken.size(), 3u);
    EXPECT_EQ(spoken[0], 1) << "the first boost after the delay speaks";
    for (std::size_t i = 1; i < spoken.size(); ++i) {
        const int gap = spoken[i] - spoken[i - 1];
        EXPECT_GE(gap, RocketShip::minVODelay);
        EXPECT_LE(gap, RocketShip::maxVODelay);
    }
    // The first hold and the twenty rounds, one loop each.
    EXPECT_EQ(BoostLoopStarts(), 21);
}

TEST_F(RocketShipTest, HoldingThroughAPauseLeavesTheShipNotBoosting)
{
    RocketShip& ship = RiddenShip(80.0f);
    // A real touch instead of `Propel`, because the rule is about a finger that stays down through
    // the pause. It is lifted only at the end.
    Touch(engine::InputEventType::TouchDown, {640, 360});
    driver->Step(3);
    EXPECT_TRUE(ship.isBoosting) << "the hold boosts";
    GameManager::instance->PauseWorld();
    driver->Step(3);
    EXPECT_FALSE(ship.isBoosting);
    for (int i = 0; i <= RocketShip::numBoosts; ++i) {
        // Index 0 stands for the idle loop, which has no number of its own; the boost loops start
        // at 1.
        const std::string loop = i == 0 ? "rocket-idle" : "rocket-boost-" + std::to_string(i);
        EXPECT_EQ(SoundManager::getVolume(loop), 0.0f) << loop;
    }
    GameManager::instance->ResumeWorld();
    driver->Step(3);
    EXPECT_FALSE(ship.isBoosting) << "until the player touches again";
    EXPECT_EQ(SoundManager::getVolume("rocket-idle"), 1.0f);
    Touch(engine::InputEventType::TouchUp, {640, 360});
    driver->Step(1);
}

TEST_F(RocketShipTest, TheFollowWallTurnsTheShipForwardAndTheUncalledHelpersHoldTheirRules)
{
    RocketShip& ship = WaitingShip();
    // A backward factor turns forward and keeps its size, -0.5 to 0.5, and a forward one stays as
    // it is.
    for (float factor : {-0.5f, 1.0f}) {
        ship.flipFactor = factor;
        ship.BounceOffLeft();
        EXPECT_FLOAT_EQ(ship.flipFactor, std::fabs(factor));
    }
    EXPECT_FLOAT_EQ(RocketShip::Ease(0.0f), 0.0f);
    // Rises fast and then slows: halfway in, three quarters are already done.
    EXPECT_FLOAT_EQ(RocketShip::Ease(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(RocketShip::Ease(1.0f), 1.0f);
}

} // namespace
} // namespace tz
