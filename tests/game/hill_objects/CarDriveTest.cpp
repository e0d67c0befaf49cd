/*
 * Checks a small driving car: when it counts as tipped, how it kicks itself over with a hinge
 * motor, how hits are counted and how cars share one engine loop. The tests place cars on the hill
 * and either call Update, TriggerHit or DoFlip directly or let the driver run game time. Since the
 * loop belongs to all cars together, its test needs one car in view and one far away.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "hill_objects/hazards/CarDrive.h"

namespace tz {
namespace {

class CarDriveTest : public VehicleFixture {
protected:
    CarDrive& CarOf(engine::GameObject* object) { return *object->GetComponent<CarDrive>(); }
};

TEST_F(CarDriveTest, TheCarCountsAsTippedFrom80Degrees)
{
    struct Case {
        float z;
        bool upright;
    };
    // Angles are folded into one turn before the test: 280 is the same as -80 and tipped, 439.9 is
    // 360 + 79.9 and upright. The limit of 80 itself already counts as tipped.
    for (Case c : {Case{0, true}, Case{79.9f, true}, Case{80, false}, Case{180, false}, Case{280, false},
                   Case{280.1f, true}, Case{-79.9f, true}, Case{-80, false}, Case{439.9f, true}}) {
        EXPECT_EQ(CarDrive::IsUpright(c.z), c.upright) << c.z;
    }
    LoadRunPastFirstSecond();
    engine::GameObject* object = PlaceOnHill("CarDrive", 30.0f, 40.0f);
    driver->Step(1);
    CarDrive& car = CarOf(object);
    // The motor's speed is set from the start while the motor is off, so a kick only has to switch
    // it on.
    EXPECT_EQ(car.headJoint->motor().motorSpeed, CarDrive::flipForce);
    EXPECT_FALSE(car.headJoint->useMotor());
    object->transform()->SetRotation(engine::Quat::AngleZ(79.9f));
    // Update is called by hand so that no physics step can turn the car between setting the angle
    // and reading the force.
    car.Update();
    EXPECT_EQ(car.cForce->relativeForce.x, -58.0f) << "79.9 degrees drives";
    object->transform()->SetRotation(engine::Quat::AngleZ(80.0f));
    car.Update();
    EXPECT_EQ(car.cForce->relativeForce.x, 0.0f) << "80 degrees is tipped";
    // Below the full interval means that the countdown to the next flip has begun.
    EXPECT_LT(car.timeToNextFlip, CarDrive::timeBetweenFlipAttempts);
}

TEST_F(CarDriveTest, EachCarCountsOnceInTheCarsHit)
{
    LoadRunPastFirstSecond();
    engine::GameObject* first = PlaceOnHill("CarDrive", 30.0f, 1.0f);
    engine::GameObject* second = PlaceOnHill("CarDrive", 35.0f, 1.0f);
    driver->Step(1);
    CarOf(first).TriggerHit();
    // The repeated hit on the same car adds nothing, while the second car below still counts.
    CarOf(first).TriggerHit();
    EXPECT_EQ(W().carHit, 1);
    CarOf(second).TriggerHit();
    EXPECT_EQ(W().carHit, 2);
}

TEST_F(CarDriveTest, ASecondFlipDuringAKickRestartsItsThreeQuarterSecond)
{
    LoadRunPastFirstSecond();
    engine::GameObject* object = PlaceOnHill("CarDrive", 30.0f, 1.0f);
    driver->Step(1);
    CarDrive& car = CarOf(object);
    car.DoFlip();
    driver->Step(1);
    EXPECT_TRUE(car.headJoint->useMotor()) << "a kick of an upright car runs too";
    driver->RunFor(0.5);
    // The first kick would end 0.75 s after its start. This one starts about 0.5 s in and moves
    // the end to about 1.25 s.
    car.DoFlip();
    driver->RunFor(0.6);
    EXPECT_TRUE(car.headJoint->useMotor()) << "1.1 s after the first kick, 0.6 s into the second";
    // 0.6 + 0.25 = 0.85 s into the second kick, past its 0.75 s.
    driver->RunFor(0.25);
    EXPECT_FALSE(car.headJoint->useMotor());
}

TEST_F(CarDriveTest, TheEngineLoopPlaysWhileACarIsSeenAndOneCarOffScreenDoesNotStopIt)
{
    LoadRunPastFirstSecond();
    engine::GameObject* seen = PlaceOnHill("CarDrive", 4.0f, 1.0f);
    driver->Step(2);
    EXPECT_TRUE(CarOf(seen).IsOnScreen());
    EXPECT_TRUE(SoundManager::isPlayingSound("mini-car-loop"));
    engine::GameObject* away = PlaceOnHill("CarDrive", 400.0f, 1.0f);
    driver->Step(2);
    EXPECT_FALSE(CarOf(away).IsOnScreen());
    // Noted before the 60 steps, so a loop started anew each frame would show as a higher count.
    const int plays = Calls(engine::AudioCall::Play, "mini-car-loop");
    driver->Step(60);
    EXPECT_EQ(Calls(engine::AudioCall::Play, "mini-car-loop"), plays) << "not restarted every frame";
    EXPECT_TRUE(SoundManager::isPlayingSound("mini-car-loop"));
    // The car out of view goes first. Its removal must not silence a loop that the visible car
    // still needs.
    eng().Destroy(away);
    driver->Step(2);
    EXPECT_TRUE(SoundManager::isPlayingSound("mini-car-loop")) << "the seen car still runs";
    eng().Destroy(seen);
    driver->Step(2);
    EXPECT_FALSE(SoundManager::isPlayingSound("mini-car-loop"));
}

TEST_F(CarDriveTest, TheFlipCountdownRunsThroughThePauseWithoutKickingHeldBodies)
{
    LoadRunPastFirstSecond();
    engine::GameObject* object = PlaceOnHill("CarDrive", 10.0f, 3.0f);
    // Upside down, the car is tipped, so its flip countdown is running when the pause begins.
    object->transform()->SetRotation(engine::Quat::AngleZ(180.0f));
    driver->RunFor(0.5);
    CarDrive& car = CarOf(object);
    GameManager::instance->PauseWorld();
    const float before = car.timeToNextFlip;
    driver->RunFor(0.5);
    EXPECT_NEAR(car.timeToNextFlip, before - 0.5f, 0.02f) << "the countdown runs on";
    driver->RunFor(1.5);
    EXPECT_FALSE(car.headJoint->useMotor()) << "no kick on held bodies";
    GameManager::instance->ResumeWorld();
    driver->Step(1);
    // A body released from the pause with a bad force or joint state could end up at an infinite
    // or undefined place, which this would show.
    EXPECT_TRUE(std::isfinite(object->transform()->position().x));
}

} // namespace
} // namespace tz
