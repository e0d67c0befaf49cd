/*
 * Takes a monster truck through its whole life: waiting, boarded, driven and gone. WaitingTruck
 * places one on the hill and RiddenTruck boards it, while tests about the boarding itself or the
 * distance limit place the truck themselves. From there the tests press gas and brake or set the
 * truck's counters, step the run, and read wheels, forces, sounds and the rider's clip. A ridden
 * truck ends by used-up gas, by distance or by a lost tire, and TruckGone tells whether it has.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "hill_objects/rides/MonsterTruckTire.h"
#include "hill_objects/rides/VehicleExplosion.h"
#include "presentation/SpriteRendAnim.h"

namespace tz {
namespace {

class MonsterTruckTest : public VehicleFixture {
protected:
    // The run with a waiting truck standing on the hill in front of the character.
    MonsterTruck3& WaitingTruck()
    {
        // Loads a new run on each call, so a truck from an earlier call is no longer valid. The
        // half second lets the truck come to rest on its wheels before a test uses it.
        LoadRunPastFirstSecond();
        truckObject = PlaceOnHill("MonsterTruck", 8.0f, 1.4f);
        driver->RunFor(0.5);
        return TruckOf(truckObject);
    }

    // The same truck, boarded.
    MonsterTruck3& RiddenTruck()
    {
        // Boards by a direct call, so tests of the driving don't depend on the character touching
        // the truck.
        MonsterTruck3& truck = WaitingTruck();
        truck.AttachWobzel();
        driver->Step(1);
        return truck;
    }

    // Steps one frame first, because the truck checks its limits and is removed while the run
    // advances. The question therefore costs a frame of gas, and it looks by name, so a second
    // truck in the run would make it answer false.
    bool TruckGone()
    {
        driver->Step(1);
        return driver->Find("MonsterTruck") == nullptr;
    }

    // Sets the run distance so that the HUD keeps it (it only ever raises it once the run has begun).
    static void SetRunDistance(int feet) { GameManager::instance->ledger.Restore(feet, 1); }

    std::string RiderClip()
    {
        // The character may have no current clip; that gives an empty name, which fails a
        // comparison instead of crashing.
        const engine::SpriteAnimationClip* clip = W().anim->CurrentClip();
        return clip != nullptr ? clip->name : std::string();
    }

    engine::GameObject* truckObject = nullptr;
};

TEST_F(MonsterTruckTest, TheCharacterBoardsByTouchingAWaitingTruck)
{
    LoadRunPastFirstSecond();
    // Half a unit to the side and above is close enough for the truck and character to touch, so
    // boarding comes from the contact alone. The state of the waiting truck is checked before any
    // frame runs.
    engine::GameObject* truck =
        Place("MonsterTruck", W().transform()->position() + engine::Vec3{0.5f, 0.5f, 0});
    MonsterTruck3& t = TruckOf(truck);
    EXPECT_FALSE(t.groundCollider->enabled());
    EXPECT_TRUE(t.enterCollider->enabled());
    EXPECT_EQ(t.hitSFXList[0]->specificLayer, "Wobzel")
        << "a waiting truck sounds only against the character";
    EXPECT_EQ(t.hitSFXList[0]->chanceToPlayWobzelSFX, 0.0f);
    ASSERT_TRUE(driver->RunUntil([&] { return t.hasWobzel; }, 1.0));
    EXPECT_TRUE(W().isAttached);
    EXPECT_EQ(W().AttachedObject.Get(), truck);
    EXPECT_TRUE(W().isRidingVehicle);
    // Boarding swaps the two colliders: the one for entering goes off and the one for the ground
    // comes on.
    EXPECT_TRUE(t.groundCollider->enabled());
    EXPECT_FALSE(t.enterCollider->enabled());
    EXPECT_TRUE(t.hitSFXList[0]->specificLayer.empty());
    EXPECT_GT(t.hitSFXList[0]->chanceToPlayWobzelSFX, 0.0f);
    EXPECT_TRUE(t.wobzelLeftArm->activeSelf());
    EXPECT_TRUE(t.armSprite->gameObject()->activeSelf());
    EXPECT_EQ(Played("truck-start"), 1);
    EXPECT_TRUE(SoundManager::isPlayingSound("truck-idle-loop"));
    EXPECT_EQ(RiderClip(), "Wobzel_MonsterTruck_Idle");
}

TEST_F(MonsterTruckTest, ATruckDoesNotBoardACharacterThatRidesSomethingElse)
{
    LoadRunPastFirstSecond();
    engine::GameObject* carrier = eng().CreateObject("Carrier");
    // The carrier is an empty object at the character's own place, so attaching to it doesn't move
    // the character away from the truck placed next.
    carrier->transform()->SetPosition(W().transform()->position());
    W().AttachWobzel(carrier);
    engine::GameObject* truck =
        Place("MonsterTruck", W().transform()->position() + engine::Vec3{0.3f, 0.3f, 0});
    driver->RunFor(0.5);
    // Half a second of contact has already been refused; the direct call shows that the refusal
    // sits in AttachWobzel itself and not only in the touch.
    TruckOf(truck).AttachWobzel();
    EXPECT_FALSE(TruckOf(truck).hasWobzel);
    EXPECT_EQ(W().AttachedObject.Get(), carrier);
    EXPECT_EQ(Played("truck-start"), 0);
}

// The upgrade level and the seconds of gas it should give: 5 s without an upgrade and one more for
// each level, so level 2 gives 7 s.
struct GasCase {
    const char* name;
    int truckTime;
    float gasSeconds;
};

class MonsterTruckGasTest : public MonsterTruckTest, public ::testing::WithParamInterface<GasCase> {};

TEST_P(MonsterTruckGasTest, HeldGasSecondsAreCountedUntilTheTruckExplodes)
{
    // The level is saved before the truck is made, as maxBoost is worked out from it.
    SaveManager::trucktime.SetValue(GetParam().truckTime);
    MonsterTruck3& truck = RiddenTruck();
    EXPECT_FLOAT_EQ(truck.maxBoost, GetParam().gasSeconds);
    // Gas in two holds with a rest between them: only held seconds count.
    truck.Propel();
    driver->RunFor(2.0);
    truck.Stop();
    driver->RunFor(1.5);
    // 3.5 s have passed since the first press, but only the 2 s held are counted.
    EXPECT_NEAR(truck.curBoost, 2.0f, 0.02f);
    truck.Propel();
    // Without an upgrade this holds for 5 - 2 - 0.1 = 2.9 s, bringing the total to 4.9 s. The 0.15
    // s further down then passes the limit.
    driver->RunFor(GetParam().gasSeconds - 2.0 - 0.1);
    EXPECT_FALSE(TruckGone()) << "0.1 s of gas left";
    EXPECT_TRUE(W().isAttached);
    driver->RunFor(0.15);
    EXPECT_TRUE(TruckGone());
    EXPECT_FALSE(W().isAttached) << "the explosion throws the rider off";
    EXPECT_EQ(Played("truck-explode"), 1);
}

INSTANTIATE_TEST_SUITE_P(TruckTime, MonsterTruckGasTest,
                         ::testing::Values(GasCase{"NoUpgrade", 0, 5.0f}, GasCase{"TwoLevels", 2, 7.0f}),
                         [](const ::testing::TestParamInfo<GasCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(MonsterTruckTest, TheDistanceLimitCountsFromBoardingAndZeroSwitchesItOff)
{
    // The limit is set before the run and the truck are made, so the truck starts with it.
    EconomyLoader::MonsterTruckDist = 3000;
    LoadRunPastFirstSecond();
    SetRunDistance(100);
    truckObject = PlaceOnHill("MonsterTruck", 8.0f, 1.4f);
    driver->Step(2);
    TruckOf(truckObject).AttachWobzel();
    // The distance at boarding is kept as the start, so the truck ends at 100 + 3000 = 3100 feet;
    // 3099 is still one short.
    EXPECT_EQ(TruckOf(truckObject).startDistance, 100);
    SetRunDistance(3099);
    EXPECT_FALSE(TruckGone());
    SetRunDistance(3100);
    EXPECT_TRUE(TruckGone());

    // Both zero and a negative limit switch the check off, even at a million feet.
    for (int off : {0, -5}) {
        EconomyLoader::MonsterTruckDist = off;
        LoadRunPastFirstSecond();
        truckObject = PlaceOnHill("MonsterTruck", 8.0f, 1.4f);
        driver->Step(2);
        TruckOf(truckObject).AttachWobzel();
        SetRunDistance(1000000);
        EXPECT_FALSE(TruckGone()) << "limit " << off << " is off";
    }
}

TEST_F(MonsterTruckTest, BothLimitsInOneFrameMakeOneExplosion)
{
    MonsterTruck3& truck = RiddenTruck();
    // Both limits are reached before the next frame, so one update finds gas and distance used up
    // together. A second explosion would show as a doubled sound or doubled pieces.
    truck.curBoost = truck.maxBoost;
    SetRunDistance(truck.startDistance + truck.maxDistance);
    driver->Step(1);
    EXPECT_EQ(Played("truck-explode"), 1);
    EXPECT_EQ(LiveCount("Explosion"), VehicleExplosion::explosionCount);
    EXPECT_EQ(LiveCount("Wreck"), 3) << "the wreck pieces are let loose";
    EXPECT_TRUE(TruckGone());
    EXPECT_FALSE(SoundManager::isPlayingSound("truck-idle-loop"));
}

TEST_F(MonsterTruckTest, AnAbandonedTruckExplodesWithoutTakingTheCharacterOffItsNewRide)
{
    MonsterTruck3& truck = RiddenTruck();
    // Something else takes the character off the truck and holds it.
    W().DetachWobzel();
    engine::GameObject* carrier = eng().CreateObject("Carrier");
    W().AttachWobzel(carrier);
    // The rider is gone, but using up the gas must still end the truck. The explosion may throw
    // off only a rider that is still attached to this truck.
    truck.curBoost = truck.maxBoost;
    EXPECT_TRUE(TruckGone()) << "the truck keeps its limits";
    EXPECT_TRUE(W().isAttached);
    EXPECT_EQ(W().AttachedObject.Get(), carrier);
}

TEST_F(MonsterTruckTest, TheBrakeWinsOverTheGasAndKeepsTheFlame)
{
    MonsterTruck3& truck = RiddenTruck();
    truck.Propel();
    driver->Step(10);
    // The sign of the motor speed is the direction: negative rolls forward, positive backward.
    EXPECT_LT(truck.leftWheel->motor().motorSpeed, 0.0f) << "gas rolls forward";
    EXPECT_TRUE(truck.boostSprite->gameObject()->activeSelf());
    truck.Brake(true);
    driver->Step(10);
    EXPECT_GT(truck.leftWheel->motor().motorSpeed, 0.0f) << "gas and brake together reverse";
    EXPECT_GT(truck.rightWheel->motor().motorSpeed, 0.0f);
    // Only the gas is released here and the brake is still held, so the flame and the riding clip
    // must stay until Brake(false).
    truck.Stop();
    driver->Step(1);
    EXPECT_TRUE(truck.boostSprite->gameObject()->activeSelf())
        << "releasing gas while braking keeps the flame";
    EXPECT_EQ(RiderClip(), "Wobzel_MonsterTruck_Ride");
    truck.Brake(false);
    driver->Step(1);
    EXPECT_FALSE(truck.boostSprite->gameObject()->activeSelf());
    EXPECT_EQ(RiderClip(), "Wobzel_MonsterTruck_Idle");
    EXPECT_FALSE(truck.leftWheel->useMotor());
}

TEST_F(MonsterTruckTest, ATiltedTruckTouchingSomethingIsTurnedBackFrom45Degrees)
{
    struct Case {
        float tilt;
        bool touching;
        float spin;
    };
    LoadRunPastFirstSecond();
    // The spin is the tilt with its sign turned, in degrees a second: 50 gives -50. 45 is included
    // and 44 is not, and without contact even 60 gets no spin.
    for (Case c : {Case{50, true, -50}, Case{-50, true, 50}, Case{45, true, -45}, Case{44, true, 0},
                   Case{-44, true, 0}, Case{60, false, 0}}) {
        // High above the hill, so nothing touches it unless the case says so.
        engine::GameObject* object =
            Place("MonsterTruck", W().transform()->position() + engine::Vec3{0, 60, 0});
        driver->Step(1);
        MonsterTruck3& truck = TruckOf(object);
        truck.carBody->SetRotation(c.tilt);
        truck.carBody->SetAngularVelocity(0.0f);
        truck.isGrounded = c.touching;
        // Update is called directly, because a physics step in between could change the rotation
        // or the contact flag just set.
        truck.Update();
        EXPECT_NEAR(truck.carBody->angularVelocity(), c.spin, 0.01f)
            << c.tilt << (c.touching ? " touching" : "");
        // TiltOf gives a signed angle from the up vector: at 50 degrees up is about (-0.77, 0.64),
        // which must come back as 50.
        EXPECT_NEAR(MonsterTruck3::TiltOf(truck.transform()->up().xy()), c.tilt, 0.01f);
        eng().Destroy(object);
        driver->Step(1);
    }
}

TEST_F(MonsterTruckTest, TheStuckPushGrowsWithPhysicsTimeAndVanishesOnceTheTruckMoves)
{
    MonsterTruck3& truck = RiddenTruck();
    // Held in place: the truck cannot move however hard it drives.
    truck.PhysLock(true);
    truck.Propel();
    driver->RunFor(1.0);
    // The push grows by about 1 each second, so after one second it is near 1; the tolerance
    // covers a step or two more or less.
    EXPECT_NEAR(truck.stuckForce->force.x, 1.0f, 0.03f);
    EXPECT_NEAR(truck.stuckForce->force.y, 1.0f, 0.03f);
    EXPECT_NEAR(truck.stuckForce->torque, 1.0f, 0.03f);
    for (const auto& wheel : truck.stuckForceWheels) {
        EXPECT_NEAR(wheel->force.x, 1.0f, 0.03f);
        // The wheels are turned the other way from the body, as a negative torque rolls them
        // forward.
        EXPECT_NEAR(wheel->torque, -1.0f, 0.03f);
    }
    // The lock has to go before the velocity is set, or the truck would not move and the push
    // would remain.
    truck.PhysLock(false);
    truck.carBody->SetVelocity({5.0f, 0.0f});
    driver->Step(1);
    EXPECT_EQ(truck.stuckForce->force.x, 0.0f) << "the first step faster than 2 units a second";
    EXPECT_EQ(truck.stuckForce->torque, 0.0f);
    EXPECT_EQ(truck.stuckForceWheels[0]->torque, 0.0f);
}

TEST_F(MonsterTruckTest, PausingMutesBothEngineLoopsAndTheRevLoopFollowsThePedals)
{
    MonsterTruck3& truck = RiddenTruck();
    truck.Propel();
    driver->Step(2);
    // Only one loop sounds at a time: pressing the gas swaps idle for rev, and Stop swaps them
    // back.
    EXPECT_TRUE(truck.playingMoveSound);
    EXPECT_TRUE(SoundManager::isPlayingSound("truck-rev-loop"));
    EXPECT_FALSE(SoundManager::isPlayingSound("truck-idle-loop"));
    GameManager::instance->PauseWorld();
    driver->Step(2);
    // Both volumes are muted, also that of the loop not playing now, so neither can be heard if
    // the loops change during the pause.
    EXPECT_EQ(SoundManager::getVolume("truck-idle-loop"), 0.0f);
    EXPECT_EQ(SoundManager::getVolume("truck-rev-loop"), 0.0f);
    const float gasBefore = truck.curBoost;
    driver->Step(30);
    EXPECT_EQ(truck.curBoost, gasBefore) << "no gas is used while paused";
    GameManager::instance->ResumeWorld();
    driver->Step(2);
    EXPECT_EQ(SoundManager::getVolume("truck-idle-loop"), 1.0f);
    EXPECT_EQ(SoundManager::getVolume("truck-rev-loop"), 1.0f);
    truck.Stop();
    driver->Step(2);
    EXPECT_TRUE(SoundManager::isPlayingSound("truck-idle-loop"));
    EXPECT_FALSE(SoundManager::isPlayingSound("truck-rev-loop"));
}

// Losing a tire always ends the truck, but only a ridden one explodes with a sound and throws its
// rider off.
TEST_F(MonsterTruckTest, AWaitingTruckThatLosesATireGoesSilentlyAndARiddenOneExplodes)
{
    MonsterTruck3& waiting = WaitingTruck();
    eng().Destroy(waiting.leftTire->gameObject());
    driver->Step(1);
    EXPECT_TRUE(TruckGone());
    EXPECT_EQ(Played("truck-explode"), 0);

    // This loads a new run. The waiting truck made no explosion sound, so the count of 1 below
    // belongs to the ridden one.
    MonsterTruck3& ridden = RiddenTruck();
    eng().Destroy(ridden.rightTire->gameObject());
    driver->Step(1);
    EXPECT_TRUE(TruckGone());
    EXPECT_EQ(Played("truck-explode"), 1);
    EXPECT_FALSE(W().isAttached);
}

} // namespace
} // namespace tz
