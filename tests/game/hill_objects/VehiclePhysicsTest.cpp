// The vehicles under the run's real physics on a chain ground: what their templates are tuned for.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "engine/physics/HingeJoint2D.h"
#include "hill_objects/CarDrive.h"

namespace tz {
namespace {

constexpr float Deg = 3.14159265f / 180.0f;

class VehiclePhysicsTest : public VehicleFixture {
protected:
    // Flat ground from x -50 to 150 at y 0.
    void Flat() { ChainGround("Flat", {{-50, 0}, {150, 0}}); }

    engine::GameObject* Spawn(const std::string& name, engine::Vec3 at, float tilt = 0.0f)
    {
        engine::GameObject* object = Place(name, at);
        object->transform()->SetRotation(engine::Quat::AngleZ(tilt));
        return object;
    }

    static float Tilt(const engine::GameObject* object)
    {
        return MonsterTruck3::TiltOf(object->transform()->up().xy());
    }
};

TEST_F(VehiclePhysicsTest, ThreeSecondsOfGasDriveTheTruckFarAndUpright)
{
    Flat();
    engine::GameObject* object = Spawn("MonsterTruck", {0, 1.3f, 0});
    MonsterTruck3& truck = TruckOf(object);
    driver->RunFor(0.5);
    const float start = object->transform()->position().x;
    truck.Propel();
    driver->RunFor(3.0);
    const float covered = object->transform()->position().x - start;
    EXPECT_GT(covered, 18.0f);
    EXPECT_LT(std::fabs(Tilt(object)), 30.0f) << "no wheelie over";
    truck.Stop();
    // The brake drives it back.
    truck.Brake(true);
    const float braked = object->transform()->position().x;
    driver->RunFor(2.0);
    EXPECT_LT(object->transform()->position().x, braked - 5.0f);
}

TEST_F(VehiclePhysicsTest, GasClimbsASlopeSteeperThanTheHillsSteepestRise)
{
    // The hill's rises stay under about 25 degrees; this one is 32.
    const float rise = std::tan(32.0f * Deg);
    ChainGround("Rise", {{-50, 0}, {5, 0}, {25, 20 * rise}, {60, 20 * rise}});
    engine::GameObject* object = Spawn("MonsterTruck", {0, 1.3f, 0});
    MonsterTruck3& truck = TruckOf(object);
    driver->RunFor(0.5);
    truck.Propel();
    ASSERT_TRUE(driver->RunUntil([&] { return object->transform()->position().x > 27.0f; }, 6.0))
        << "stuck at x " << object->transform()->position().x;
}

TEST_F(VehiclePhysicsTest, GasTurnsTheTruckInTheAirAndTheBrakeTurnsItBack)
{
    Flat();
    engine::GameObject* object = Spawn("MonsterTruck", {0, 80, 0});
    MonsterTruck3& truck = TruckOf(object);
    driver->Step(2);
    truck.Propel();
    driver->RunFor(0.5);
    EXPECT_GT(Tilt(object), 20.0f) << "gas lifts the nose";
    EXPECT_LT(truck.carBody->angularVelocity(), 250.0f) << "slow enough to aim";
    truck.Stop();
    truck.Brake(true);
    driver->RunFor(1.0);
    EXPECT_LT(truck.carBody->angularVelocity(), 0.0f) << "the brake turns it the other way";
}

TEST_F(VehiclePhysicsTest, ATruckLandingAt60DegreesRightsItself)
{
    for (float tilt : {60.0f, -60.0f}) {
        Flat();
        engine::GameObject* object = Spawn("MonsterTruck", {0, 2.5f, 0}, tilt);
        driver->RunFor(3.0);
        EXPECT_LT(std::fabs(Tilt(object)), 15.0f) << "landed at " << tilt;
        EXPECT_LT(object->transform()->position().y, 1.6f) << "on its tires";
    }
}

TEST_F(VehiclePhysicsTest, AWaitingTruckStaysPutOnTheHillsSlope)
{
    const float fall = 0.75f;
    ChainGround("Slope", {{-50, 50 * fall}, {50, -50 * fall}});
    engine::GameObject* object = Spawn("MonsterTruck", {0, 1.6f, 0}, -std::atan(fall) / Deg);
    driver->RunFor(1.0);
    const float x = object->transform()->position().x;
    driver->RunFor(3.0);
    EXPECT_LT(std::fabs(object->transform()->position().x - x), 1.5f);
}

TEST_F(VehiclePhysicsTest, TheCarCreepsUpTheHill)
{
    const float fall = 0.75f;
    ChainGround("Slope", {{-60, 60 * fall}, {60, -60 * fall}});
    engine::GameObject* object = Spawn("CarDrive", {0, 0.7f, 0}, -std::atan(fall) / Deg);
    driver->RunFor(1.0);
    const float x = object->transform()->position().x;
    driver->RunFor(5.0);
    const float climbed = x - object->transform()->position().x;
    EXPECT_GT(climbed, 2.0f) << "it climbs";
    EXPECT_LT(climbed, 25.0f) << "at a crawl";
    EXPECT_TRUE(CarDrive::IsUpright(object->transform()->localEulerAngles().z));
}

TEST_F(VehiclePhysicsTest, ACarOnItsBackKicksItselfBackOntoItsWheelsWithinTwoAttempts)
{
    for (float tilt : {180.0f, 120.0f, -110.0f}) {
        Flat();
        engine::GameObject* object = Spawn("CarDrive", {0, 0.8f, 0}, tilt);
        CarDrive& car = *object->GetComponent<CarDrive>();
        driver->RunFor(0.5);
        EXPECT_FALSE(CarDrive::IsUpright(object->transform()->localEulerAngles().z)) << tilt;
        // Two attempts: 1.5 s to the first kick, 1.5 s more to the second, each 0.75 s long.
        bool upright = false;
        for (int frame = 0; frame < 60 * 4 && !upright; ++frame) {
            driver->Step(1);
            upright = CarDrive::IsUpright(object->transform()->localEulerAngles().z);
        }
        driver->RunFor(1.5);
        EXPECT_TRUE(upright) << "from " << tilt;
        EXPECT_TRUE(CarDrive::IsUpright(object->transform()->localEulerAngles().z))
            << "and stays up, " << tilt;
        EXPECT_FLOAT_EQ(car.timeToNextFlip, CarDrive::timeBetweenFlipAttempts);
    }
}

} // namespace
} // namespace tz
