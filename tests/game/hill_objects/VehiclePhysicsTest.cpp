// The vehicles under the run's real physics on a chain ground: what their templates are tuned for.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "engine/physics/HingeJoint2D.h"
#include "hill_objects/hazards/CarDrive.h"

namespace tz {
namespace {

// Radians in one degree: multiply to turn degrees into radians, divide to turn them back.
constexpr float Deg = 3.14159265f / 180.0f;

// Each test lays its ground first and then spawns a vehicle on it. With no character in the scene,
// gas, brake and rider state are set on the truck directly.
class VehiclePhysicsTest : public VehicleFixture {
protected:
    // Flat ground from x -50 to 150 at y 0.
    void Flat() { ChainGround("Flat", {{-50, 0}, {150, 0}}); }

    // Tilt is in degrees about z, positive counter-clockwise. The turn comes after placing, so the
    // height must leave room for it: a level truck starts at y 1.3, one tilted by 60 degrees at
    // 2.5.
    engine::GameObject* Spawn(const std::string& name, engine::Vec3 at, float tilt = 0.0f)
    {
        engine::GameObject* object = Place(name, at);
        object->transform()->SetRotation(engine::Quat::AngleZ(tilt));
        return object;
    }

    // A truck driven as if ridden (these scenes have no character): its tires turn freely.
    MonsterTruck3& Driven(engine::GameObject* object)
    {
        MonsterTruck3& truck = TruckOf(object);
        // Only the flag is set; no character is attached.
        truck.hasWobzel = true;
        return truck;
    }

    static float Tilt(const engine::GameObject* object)
    {
        // Signed, so the checks for being upright take its absolute value.
        return MonsterTruck3::TiltOf(object->transform()->up().xy());
    }
};

TEST_F(VehiclePhysicsTest, ThreeSecondsOfGasDriveTheTruckFarAndUpright)
{
    Flat();
    engine::GameObject* object = Spawn("MonsterTruck", {0, 1.3f, 0});
    MonsterTruck3& truck = Driven(object);
    // Lets the truck settle on its tires before the distance is measured.
    driver->RunFor(0.5);
    const float start = object->transform()->position().x;
    truck.Propel();
    driver->RunFor(3.0);
    const float covered = object->transform()->position().x - start;
    // That is 6 units a second on average, with the run-up from rest included.
    EXPECT_GT(covered, 18.0f);
    EXPECT_LT(std::fabs(Tilt(object)), 30.0f) << "no wheelie over";
    truck.Stop();
    // The brake drives it back.
    truck.Brake(true);
    // Read before any braked step, while the truck still has its forward speed. The brake must use
    // that up and then bring it 5 units back past this point.
    const float braked = object->transform()->position().x;
    driver->RunFor(2.0);
    EXPECT_LT(object->transform()->position().x, braked - 5.0f);
}

TEST_F(VehiclePhysicsTest, GasClimbsASlopeSteeperThanTheHillsSteepestRise)
{
    // The hill's rises stay under about 25 degrees; this one is 32.
    const float rise = std::tan(32.0f * Deg);
    // The tangent of 32 degrees is about 0.625, so the ground climbs about 12.5 between x 5 and x
    // 25 and is level after that. Passing x 27 means the truck is over the crest.
    ChainGround("Rise", {{-50, 0}, {5, 0}, {25, 20 * rise}, {60, 20 * rise}});
    engine::GameObject* object = Spawn("MonsterTruck", {0, 1.3f, 0});
    MonsterTruck3& truck = Driven(object);
    driver->RunFor(0.5);
    truck.Propel();
    ASSERT_TRUE(driver->RunUntil([&] { return object->transform()->position().x > 27.0f; }, 6.0))
        << "stuck at x " << object->transform()->position().x;
}

TEST_F(VehiclePhysicsTest, GasTurnsTheTruckInTheAirAndTheBrakeTurnsItBack)
{
    Flat();
    // High enough that the turning comes from gas and brake and not from touching the ground.
    engine::GameObject* object = Spawn("MonsterTruck", {0, 80, 0});
    MonsterTruck3& truck = Driven(object);
    driver->Step(2);
    truck.Propel();
    driver->RunFor(0.5);
    EXPECT_GT(Tilt(object), 20.0f) << "gas lifts the nose";
    EXPECT_LT(truck.carBody->angularVelocity(), 250.0f) << "slow enough to aim";
    truck.Stop();
    truck.Brake(true);
    driver->RunFor(1.0);
    // Below zero means clockwise: the brake must cancel the spin the gas left and reverse it, not
    // merely slow it.
    EXPECT_LT(truck.carBody->angularVelocity(), 0.0f) << "the brake turns it the other way";
}

// Driven() is not called and no gas is given, so the truck has to right itself without a rider.
TEST_F(VehiclePhysicsTest, ATruckLandingAt60DegreesRightsItself)
{
    for (float tilt : {60.0f, -60.0f}) {
        // The ground is built again for each tilt, ahead of its truck.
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
    // The ground falls 0.75 for each unit to the right, about 36.9 degrees, so the truck is turned
    // by -36.9 to stand flat on it.
    engine::GameObject* object = Spawn("MonsterTruck", {0, 1.6f, 0}, -std::atan(fall) / Deg);
    driver->RunFor(1.0);
    // The first second is for settling; only the creep after it is measured.
    const float x = object->transform()->position().x;
    driver->RunFor(3.0);
    EXPECT_LT(std::fabs(object->transform()->position().x - x), 3.0f) << "it barely creeps";
}

TEST_F(VehiclePhysicsTest, TheCarCreepsUpTheHill)
{
    const float fall = 0.75f;
    ChainGround("Slope", {{-60, 60 * fall}, {60, -60 * fall}});
    engine::GameObject* object = Spawn("CarDrive", {0, 0.7f, 0}, -std::atan(fall) / Deg);
    driver->RunFor(1.0);
    const float x = object->transform()->position().x;
    driver->RunFor(5.0);
    // Uphill is to the left here, so climbing lowers x and the difference comes out positive. The
    // limits below allow 0.4 to 5 units a second.
    const float climbed = x - object->transform()->position().x;
    EXPECT_GT(climbed, 2.0f) << "it climbs";
    EXPECT_LT(climbed, 25.0f) << "at a crawl";
    EXPECT_TRUE(CarDrive::IsUpright(object->transform()->localEulerAngles().z));
}

TEST_F(VehiclePhysicsTest, ACarOnItsBackKicksItselfBackOntoItsWheelsWithinTwoAttempts)
{
    struct Case {
        float tilt;
        // An upper limit, not an exact count.
        int kicks;
    };
    // On its back one kick does it; tipped part way, at most two (it may end up leaning on a bumper,
    // which counts as upright and drives).
    for (Case c : {Case{180, 1}, Case{150, 2}, Case{120, 2}, Case{200, 2}}) {
        Flat();
        engine::GameObject* object = Spawn("CarDrive", {0, 1.3f, 0}, c.tilt);
        CarDrive& car = *object->GetComponent<CarDrive>();
        int kicks = 0;
        bool kicking = false;
        int settled = 0;
        // Settled: upright for half a second on end.
        for (int frame = 0; frame < 60 * 7 && settled < 30; ++frame) {
            driver->Step(1);
            const bool motor = car.headJoint->useMotor();
            // A kick is counted when the head joint's motor goes from off to on, so a motor
            // running for many frames is one kick: off, on, on, off, on makes two.
            kicks += motor && !kicking ? 1 : 0;
            kicking = motor;
            // One frame off upright starts the count again, so a car rolling through the upright
            // position is not taken for settled.
            settled = CarDrive::IsUpright(object->transform()->localEulerAngles().z) ? settled + 1 : 0;
        }
        EXPECT_EQ(settled, 30) << "from " << c.tilt;
        EXPECT_LE(kicks, c.kicks) << "from " << c.tilt;
        if (c.tilt == 180.0f) {
            // Folds the angle around zero, so 350 degrees is judged as -10. This limit is checked
            // only for the car that started flat on its back.
            const float z = engine::DeltaAngle(0.0f, object->transform()->localEulerAngles().z);
            EXPECT_LT(std::fabs(z), 25.0f) << "from its back it lands on its wheels";
        }
    }
}

} // namespace
} // namespace tz
