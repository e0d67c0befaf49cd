/*
 * Checks that a Rigidbody2D and the transform of its object agree whichever of them is moved: by
 * physics, by a moving parent, or by code. Each test builds a small scene without gravity, runs a
 * number of steps and compares the poses. Rotation needs the most care, because a body counts its
 * turns and may stand at -10 degrees while its transform reads 350. Passing an angle from one to
 * the other must therefore not add or drop a whole turn, or a joint would see a huge error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../CaseNames.h"
#include "PhysicsTestScene.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

using engine_test::PrintTo;

// A kinematic rider on the seat of a bike that physics drives (the character on its bike).
struct RiderCase {
    std::string name;
    bool riderAsleep;
    float bikeSpin; // degrees per second
};

class KinematicRider : public PhysicsScene, public ::testing::WithParamInterface<RiderCase> {};

TEST_P(KinematicRider, StaysOnTheSeatOfADynamicBikeFor60Frames)
{
    const RiderCase& c = GetParam();
    world.SetGravity({0, 0});
    GameObject* bike = Object("Bike", {0, 0});
    Rigidbody2D* bikeBody = Body(bike);
    // Without drag the spin stays constant, so at 30 degrees per second the bike turns about 30
    // degrees in the 60 steps.
    bikeBody->SetAngularDrag(0.0f);
    Box(bike, {2, 0.5f});
    GameObject* seat = Object("Seat", {0, 1}, bike);
    // Object takes a world position: the rider shares the seat's {0, 1}, so its local position is
    // zero, as checked after the ride.
    GameObject* rider = Object("Wobzel", {0, 1}, seat);
    Rigidbody2D* riderBody = Body(rider, RigidbodyType2D::Kinematic);
    Box(rider, {0.5f, 0.5f});
    Steps(1);
    // With no velocity of its own, the rider can only get along by following its parent.
    riderBody->SetVelocity({0, 0});
    if (c.riderAsleep) {
        // A sleeping body must be carried too, although nothing in its own motion would call for
        // an update.
        riderBody->SetAwake(false);
    }
    bikeBody->SetVelocity({5, 0});
    bikeBody->SetAngularVelocity(c.bikeSpin);

    Steps(60);
    const Vec3 seatPose = seat->transform()->position();
    EXPECT_NEAR(bike->transform()->position().x, 5.0f, 0.05f);
    // The comparison is with the seat, not a fixed point, because the seat swings round a turning
    // bike: after 30 degrees it is about 0.5 behind the bike's centre and 0.87 above it.
    EXPECT_NEAR(rider->transform()->position().x, seatPose.x, 1e-3f) << "the rider was left behind";
    EXPECT_NEAR(rider->transform()->position().y, seatPose.y, 1e-3f);
    EXPECT_NEAR(rider->transform()->localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(DeltaAngle(rider->transform()->eulerAngles().z, bike->transform()->eulerAngles().z), 0.0f,
                0.01f);
    // The body is placed at the transform every step, so it lags the seat by one step at most.
    EXPECT_NEAR(riderBody->position().x, seatPose.x, 5.0f * H + 0.05f);
    EXPECT_NEAR(riderBody->position().y, seatPose.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Riders, KinematicRider,
                         ::testing::Values(RiderCase{"awake", false, 0.0f}, RiderCase{"asleep", true, 0.0f},
                                           RiderCase{"awake_on_a_turning_bike", false, 30.0f},
                                           RiderCase{"asleep_on_a_turning_bike", true, 30.0f}),
                         engine_test::CaseNamed{});

TEST_F(PhysicsScene, KinematicBodiesDrivenByTheirVelocityStillMove)
{
    world.SetGravity({0, 0});
    GameObject* platform = Object("Platform", {0, 0});
    Rigidbody2D* rb = Body(platform, RigidbodyType2D::Kinematic);
    Box(platform, {2, 0.2f});
    rb->SetVelocity({2, 0});
    rb->SetAngularVelocity(90.0f);
    Steps(30);
    // Thirty steps are half a second, so 2 units per second give 1 and 90 degrees per second give
    // 45.
    EXPECT_NEAR(platform->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(platform->transform()->eulerAngles().z, 45.0f, 0.05f);

    // Moved by code meanwhile, it goes on from there.
    platform->transform()->SetPosition({10, 0, 0});
    Steps(30);
    // The velocity still applies, so the next half second adds 1 to the new x of 10. A body that
    // had kept its own position would end near 2.
    EXPECT_NEAR(platform->transform()->position().x, 11.0f, 1e-3f);
}

// A jointed pair under one root whose bodies sit either side of 0 degrees when code moves the root.
struct TeleportCase {
    std::string name;
    bool hinge;
};

class TeleportAcrossZero : public PhysicsScene, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(TeleportAcrossZero, KeepsTheTurnCountOfEveryBody)
{
    world.SetGravity({0, 0});
    GameObject* vehicle = Object("Vehicle", {0, 0});
    GameObject* a = Object("A", {0, 0}, vehicle);
    GameObject* b = Object("B", {0.5f, 0}, vehicle);
    // The bodies start 20 degrees apart, and the joint is made in that pose. The hinge's limits of
    // -5 to 5 are around this starting pose, not around equal rotations.
    a->transform()->SetEulerAngles({0, 0, 5});
    b->transform()->SetEulerAngles({0, 0, 25});
    Rigidbody2D* bodyA = Body(a);
    Rigidbody2D* bodyB = Body(b);
    for (Rigidbody2D* rb : {bodyA, bodyB}) {
        rb->SetAngularDrag(0.0f);
    }
    Box(a, {1, 0.2f});
    Box(b, {1, 0.2f});
    HingeJoint2D* hinge = nullptr;
    if (GetParam().hinge) {
        hinge = a->AddComponent<HingeJoint2D>();
        hinge->SetLimits({-5.0f, 5.0f});
        hinge->SetUseLimits(true);
        hinge->SetConnectedBody(bodyB);
    } else {
        a->AddComponent<FixedJoint2D>()->SetConnectedBody(bodyB);
    }
    // Turn the pair together until body A sits below 0 degrees.
    for (Rigidbody2D* rb : {bodyA, bodyB}) {
        // Leaving the joint's pull aside, ten steps at this speed turn each body by -10 degrees: A
        // goes from 5 to about -5, B from 25 to about 15. A's transform then reads about 355.
        rb->SetAngularVelocity(-60.0f);
    }
    Steps(10);
    for (Rigidbody2D* rb : {bodyA, bodyB}) {
        // Both bodies are stopped so that any turning after the move comes from the move itself.
        rb->SetAngularVelocity(0.0f);
        rb->SetVelocity({0, 0});
    }
    Steps(1);
    ASSERT_LT(bodyA->rotation(), 0.0f);
    const float relative = bodyB->rotation() - bodyA->rotation();

    // Moving the root places both bodies anew from their transforms. If A took 355 instead of -5,
    // the joint would see the pair a whole turn out and spin them to correct it.
    vehicle->transform()->SetPosition({7, 0, 0});
    Steps(30);
    EXPECT_NEAR(bodyB->rotation() - bodyA->rotation(), relative, 0.5f);
    EXPECT_LT(bodyA->rotation(), 0.0f) << "the body turned a whole turn";
    EXPECT_NEAR(bodyA->angularVelocity(), 0.0f, 1.0f);
    EXPECT_NEAR(bodyB->angularVelocity(), 0.0f, 1.0f);
    if (hinge) {
        EXPECT_LE(std::fabs(hinge->jointAngle()), 5.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, TeleportAcrossZero,
                         ::testing::Values(TeleportCase{"welded", false},
                                           TeleportCase{"limited_hinge", true}),
                         engine_test::CaseNamed{});

TEST_F(PhysicsScene, SettingARotationKeepsTheTurnCount)
{
    world.SetGravity({0, 0});
    GameObject* o = Object("Wheel", {0, 0});
    Rigidbody2D* rb = Body(o);
    Ball(o, 0.5f);
    rb->SetAngularDrag(0.0f);
    rb->SetAngularVelocity(-90.0f);
    Steps(20); // about -30 degrees
    rb->SetAngularVelocity(0.0f);
    ASSERT_LT(rb->rotation(), 0.0f);
    // 350 and -10 are the same pose. The body stands near -30, so it takes -10, which is 20
    // degrees away, rather than 350, which is 380 away.
    rb->SetRotation(350.0f);
    EXPECT_NEAR(rb->rotation(), -10.0f, 1e-3f);
    EXPECT_NEAR(o->transform()->eulerAngles().z, 350.0f, 1e-3f);
}

} // namespace
