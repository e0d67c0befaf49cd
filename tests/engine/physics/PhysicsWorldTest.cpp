/*
 * Pins down what game code may rely on from the physics world: motion and units, mass and drag,
 * queries, layer filtering, and the way transforms and bodies keep each other in step. Tests build
 * a small scene, step it a known number of times and compare against values worked out by hand.
 * Many switch gravity off first, so that the effect under test is the only thing changing a
 * velocity. Expected distances and speeds assume the fixture's step of 1/60 second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestScene.h"
#include "engine/base/Time.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;
using physics_test::EventRecorder;
using physics_test::PhysicsScene;

namespace {

class PhysicsWorldTest : public PhysicsScene {};

TEST_F(PhysicsWorldTest, FastBodyIsNotClampedBySubStepping)
{
    world.SetGravity({0, 0});
    // One step is split into two sub-steps, so a speed cap applied per sub-step would show up in
    // the distances below.
    EXPECT_EQ(world.SubStepsFor(H), 2);
    for (float speed : {60.0f, 200.0f, 240.0f}) {
        GameObject* o = Object("Fast", {0, 0});
        Rigidbody2D* rb = Body(o);
        Ball(o, 0.25f);
        rb->SetVelocity({speed, 0});
        Steps(1);
        // The whole distance must be covered in a single step: 240 units per second gives 240 / 60
        // = 4 units.
        EXPECT_NEAR(o->transform()->position().x, speed * H, 1e-3f) << speed;
        EXPECT_NEAR(rb->velocity().x, speed, 1e-3f);
        // The ball must go before the next pass: the first one ends at x = 1, right in the path of
        // the next, which starts at 0 and travels past 3.
        engine.DestroyImmediate(o);
    }
}

TEST_F(PhysicsWorldTest, DragDividesVelocityOncePerStep)
{
    world.SetGravity({0, 0});
    GameObject* o = Object("Dragged", {0, 0});
    Rigidbody2D* rb = Body(o);
    Ball(o, 0.5f);
    rb->SetDrag(3.0f);
    rb->SetAngularDrag(2.0f);
    rb->SetVelocity({10, 0});
    rb->SetAngularVelocity(90.0f);
    Steps(1);
    // Drag divides once for the whole step: 10 / 1.05 = 9.524. Dividing in each of the two
    // sub-steps would give 10 / 1.025 / 1.025 = 9.518, which the tolerance is tight enough to
    // reject.
    EXPECT_NEAR(rb->velocity().x, 10.0f / (1.0f + H * 3.0f), 1e-3f);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f / (1.0f + H * 2.0f), 1e-2f);
}

TEST_F(PhysicsWorldTest, AngularUnitsAreDegrees)
{
    world.SetGravity({0, 0});
    GameObject* o = Object("Spinner", {0, 0});
    Rigidbody2D* rb = Body(o);
    // With angular drag the spin would decay; without it, 180 degrees per second over 30 steps
    // (half a second) turns exactly 90 degrees.
    rb->SetAngularDrag(0.0f);
    Box(o, {1, 1});
    rb->SetAngularVelocity(180.0f);
    Steps(30);
    EXPECT_NEAR(rb->angularVelocity(), 180.0f, 1e-3f);
    EXPECT_NEAR(o->transform()->eulerAngles().z, 90.0f, 0.05f);
    EXPECT_NEAR(rb->rotation(), 90.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, DefaultMassIsOneWhateverTheColliderSize)
{
    GameObject* o = Object("Heavy", {0, 0});
    Rigidbody2D* rb = Body(o);
    Box(o, {4, 4});
    // The box covers 16 square units, so a mass derived from area would not be 1.
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
    world.SetGravity({0, 0});
    rb->AddForce({2, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, with no step in between: 2 / 1 = 2. After the mass
    // becomes 4, the second impulse adds 4 / 4 = 1, making 3.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
    rb->SetMass(4.0f);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
    rb->SetCenterOfMass({1, 0});
    Box(o, {1, 1}); // fixture changes keep the override
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, RaycastReturnsEveryHitNearestFirst)
{
    // Three boxes along +x, created out of order, and one off the ray.
    for (float x : {7.0f, 3.0f, 11.0f}) {
        Box(Object("Box" + std::to_string(static_cast<int>(x)), {x, 0}), {1, 1});
    }
    Box(Object("Aside", {5, 5}), {1, 1});
    GameObject* sensor = Object("Sensor", {5, 0});
    Box(sensor, {1, 1})->SetTrigger(true);

    auto hits = world.RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 4u);
    const char* names[] = {"Box3", "Sensor", "Box7", "Box11"};
    // Each distance is to the near face, half a unit before the centre: the box at x = 7 is hit at
    // 6.5. The sensor sits at 5, so it must sort between Box3 and Box7 although it was created
    // last.
    const float distances[] = {2.5f, 4.5f, 6.5f, 10.5f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].collider->gameObject()->name(), names[i]);
        EXPECT_NEAR(hits[i].distance, distances[i], 1e-3f);
        EXPECT_NEAR(hits[i].point.x, distances[i], 1e-3f);
        EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-4f);
    }
    // A limit of 5 keeps the hits at 2.5 and 4.5 and drops those at 6.5 and 10.5.
    EXPECT_EQ(world.RaycastAll({0, 0}, {1, 0}, 5.0f).size(), 2u);
    world.queriesHitTriggers = false;
    // With triggers excluded only the sensor disappears, leaving the three solid boxes.
    EXPECT_EQ(world.RaycastAll({0, 0}, {1, 0}).size(), 3u);
    EXPECT_EQ(world.Raycast({0, 0}, {-1, 0}).collider, nullptr);
}

TEST_F(PhysicsWorldTest, AnUnlimitedRayPassesOverParkedBodies)
{
    // A deactivated (pooled) body is out of the broad phase; the unlimited ray must neither hit nor
    // measure it.
    GameObject* parked = Object("Parked", {3, 0});
    Body(parked);
    Box(parked, {1, 1});
    Box(Object("Live", {7, 0}), {1, 1});
    // Step once while the body is still active, so that deactivating it has to take it out of a
    // world that already holds it.
    Steps(1);
    parked->SetActive(false);
    Steps(1);
    auto hits = world.RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "Live");
}

TEST_F(PhysicsWorldTest, QueriesReturnEachColliderOnceAndHonourMasks)
{
    world.layers().SetLayerName(8, "Props");
    GameObject* ring = Object("Ring", {0, 0});
    auto* poly = ring->AddComponent<PolygonCollider2D>();
    std::vector<Vec2> outer, inner;
    for (int i = 0; i < 20; ++i) {
        const float a = 2.0f * Pi * static_cast<float>(i) / 20.0f;
        outer.emplace_back(2.0f * std::cos(a), 2.0f * std::sin(a));
        inner.emplace_back(1.0f * std::cos(a), 1.0f * std::sin(a));
    }
    poly->SetPath(0, outer);
    // The second path lies inside the first and cuts a hole, leaving a rim between radius 1 and 2.
    poly->SetPath(1, inner);
    // The ring has to be made of several pieces, or the check that a query reports it only once
    // would prove nothing.
    ASSERT_GT(poly->pieces().size(), 1u);
    GameObject* prop = Object("Prop", {3, 0});
    prop->SetLayer(8);
    Ball(prop, 0.5f);

    EXPECT_EQ(world.OverlapCircleAll({0, 0}, 5.0f).size(), 2u);
    EXPECT_EQ(world.OverlapCircleAll({0, 0}, 5.0f, world.layers().GetMask({"Props"})).size(), 1u);
    // A thin box across the gap between rim and prop touches both only while lying flat.
    EXPECT_EQ(world.OverlapBoxAll({2.25f, 0}, {1.0f, 0.1f}, 0.0f).size(), 2u);
    // Upright, the box spans only x = 2.2 to 2.3, inside the gap between the rim's edge at 2 and
    // the prop's at 2.5. Lying flat it spans 1.75 to 2.75 and reaches both.
    EXPECT_EQ(world.OverlapBoxAll({2.25f, 0}, {1.0f, 0.1f}, 90.0f).size(), 0u);
    // The hole is empty, the rim is solid.
    EXPECT_EQ(world.OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(world.OverlapPoint({1.5f, 0}), poly);
    EXPECT_EQ(world.OverlapCircleAll({0, 0}, 0.5f).size(), 0u);
    EXPECT_TRUE(poly->OverlapPoint({0, 1.5f}));
    EXPECT_FALSE(poly->OverlapPoint({0, 0.5f}));
}

TEST_F(PhysicsWorldTest, LayerMatrixFiltersAndReFiltersAtRunTime)
{
    GameObject* floor = Object("Floor", {0, 0});
    Box(floor, {20, 1});
    floor->SetLayer(3);
    GameObject* crate = Object("Crate", {0, 2});
    Body(crate);
    Box(crate, {1, 1});
    crate->SetLayer(4);

    world.layers().IgnoreLayerCollision(3, 4);
    // The pair is asked for in the opposite order to the one it was set in, as the matrix is
    // symmetric.
    EXPECT_TRUE(world.layers().GetIgnoreLayerCollision(4, 3));
    Steps(60);
    EXPECT_LT(crate->transform()->position().y, -2.0f) << "ignored layers must pass through";

    // Back above the floor, on a layer that collides.
    crate->transform()->SetPosition({0, 2, 0});
    crate->SetLayer(5);
    Steps(90);
    // At rest the centre is at 1: the floor's top at 0.5 plus half the crate's height.
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.05f);

    // Moving it to an ignored layer while resting lets it drop.
    crate->SetLayer(4);
    Steps(60);
    EXPECT_LT(crate->transform()->position().y, 0.0f);
}

TEST_F(PhysicsWorldTest, SnapshotAndRestoreKeepsVelocity)
{
    world.SetGravity({0, 0});
    GameObject* o = Object("Rider", {0, 0});
    Rigidbody2D* rb = Body(o);
    rb->SetAngularDrag(0.0f);
    Ball(o, 0.5f);
    rb->SetVelocity({12, 3});
    rb->SetAngularVelocity(45.0f);
    Steps(1);

    // Pause: snapshot first, then freeze the body; the world keeps stepping.
    const RigidbodyType2D savedType = rb->bodyType();
    // The velocities must be read before the body is frozen, because freezing leaves them at zero,
    // as the check below shows.
    const Vec2 savedVelocity = rb->velocity();
    const float savedSpin = rb->angularVelocity();
    const bool savedAwake = rb->IsAwake();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetAwake(false);
    EXPECT_EQ(rb->velocity(), Vec2(0, 0));
    const Vec2 pausedAt = o->transform()->position().xy();
    Steps(30);
    EXPECT_EQ(o->transform()->position().xy(), pausedAt);

    // Restore in this order: type and awake state first, velocities last, so that neither of those
    // changes can wipe the values just written.
    rb->SetBodyType(savedType);
    rb->SetAwake(savedAwake);
    rb->SetVelocity(savedVelocity);
    rb->SetAngularVelocity(savedSpin);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 12.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 3.0f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity(), 45.0f, 1e-3f);
    // The first step after resuming covers 12 / 60 = 0.2 units from the paused position, so the
    // pause itself adds no movement.
    EXPECT_NEAR(o->transform()->position().x, pausedAt.x + 12.0f * H, 1e-3f);
}

TEST_F(PhysicsWorldTest, TeleportKeepsVelocityAndCodeWritesMoveBodies)
{
    world.SetGravity({0, 0});
    GameObject* o = Object("Mover", {0, 0});
    Rigidbody2D* rb = Body(o);
    Ball(o, 0.5f);
    rb->SetVelocity({6, 0});
    rb->SetPosition({10, 10});
    // A position set on the body shows in the transform immediately, before any step.
    EXPECT_EQ(o->transform()->position().xy(), Vec2(10, 10));
    Steps(1);
    EXPECT_NEAR(o->transform()->position().x, 10.0f + 6.0f * H, 1e-4f);

    // The other direction: a write to the transform is picked up by the next step, which then
    // moves on from the new place with the velocity intact, ending at -5 + 0.1 = -4.9.
    o->transform()->SetPosition({-5, 0, 0});
    Steps(1);
    EXPECT_NEAR(o->transform()->position().x, -5.0f + 6.0f * H, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 6.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, KinematicChildFollowsItsMovingParentWhileWriteBackMovesNothing)
{
    world.SetGravity({0, 0});
    GameObject* seat = Object("Seat", {0, 0});
    GameObject* rider = Object("Rider", {0, 1}, seat);
    Body(rider, RigidbodyType2D::Kinematic);
    Box(rider, {1, 1});

    // A dynamic parent with a dynamic child: write-back of the parent does not teleport the child.
    GameObject* cart = Object("Cart", {10, 0});
    Rigidbody2D* cartBody = Body(cart);
    Box(cart, {1, 1});
    GameObject* passenger = Object("Passenger", {10, 2}, cart);
    Body(passenger);
    Ball(passenger, 0.25f);
    cartBody->SetVelocity({3, 0});

    for (int i = 1; i <= 10; ++i) {
        seat->transform()->SetPosition({0.5f * static_cast<float>(i), 0, 0});
        Steps(1);
        // The rider has no velocity of its own; it moves only because its parent was moved by code
        // before the step.
        EXPECT_NEAR(rider->transform()->position().x, 0.5f * static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(rider->transform()->position().y, 1.0f, 1e-4f);
    }
    // The cart travels ten steps of 3 / 60, or 0.5 units in all. Its dynamic child must stay at x
    // = 10 and not be dragged along through the hierarchy.
    EXPECT_NEAR(passenger->transform()->position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(cart->transform()->position().x, 10.0f + 10 * 3.0f * H, 1e-3f);
}

TEST_F(PhysicsWorldTest, ChildCollidersBelongToTheNearestBodyAndLoneCollidersGetAStaticOne)
{
    GameObject* root = Object("Root", {0, 0});
    Rigidbody2D* rb = Body(root);
    GameObject* arm = Object("Arm", {2, 0}, root);
    auto* armBox = Box(arm, {1, 1});
    GameObject* lone = Object("Lone", {20, 0});
    auto* loneBox = Box(lone, {1, 1});

    EXPECT_EQ(armBox->attachedRigidbody(), rb);
    // A lone collider reports no rigidbody even though it is in the world, so a null here doesn't
    // mean it is absent. The list below leaves it out for the same reason.
    EXPECT_EQ(loneBox->attachedRigidbody(), nullptr);
    EXPECT_TRUE(loneBox->isInWorld());
    EXPECT_EQ(world.CollidersWithBodies(), std::vector<Collider2D*>{armBox});

    // The lone collider's static body follows its transform.
    lone->transform()->SetPosition({25, 0, 0});
    Steps(1);
    EXPECT_NEAR(loneBox->bounds().center.x, 25.0f, 1e-4f);

    // Disabling the body hands the child collider its own static body.
    rb->SetEnabled(false);
    EXPECT_EQ(armBox->attachedRigidbody(), nullptr);
    EXPECT_TRUE(armBox->isInWorld());
    // Enabling the body again takes the child collider back without the collider being added anew.
    rb->SetEnabled(true);
    EXPECT_EQ(armBox->attachedRigidbody(), rb);
}

TEST_F(PhysicsWorldTest, ConstantForceAndAreaEffectorPush)
{
    world.SetGravity({0, 0});
    GameObject* pushed = Object("Pushed", {0, 0});
    pushed->transform()->SetEulerAngles({0, 0, 90}); // relative +y is world -x
    Rigidbody2D* rb = Body(pushed);
    Ball(pushed, 0.5f);
    auto* constant = pushed->AddComponent<ConstantForce2D>();
    constant->force = {2, 0};
    constant->relativeForce = {0, 1};

    const int64_t before = Time::fixedStepCount();
    for (int i = 0; i < 30; ++i) {
        engine.Frame(1.0 / 60.0);
    }
    // Elapsed time comes from the fixed steps that really ran, since 30 frames need not produce
    // exactly 30 steps.
    const float elapsed = static_cast<float>(Time::fixedStepCount() - before) * H;
    ASSERT_GT(elapsed, 0.0f);
    // The world force gives +2 on x and the turned relative force gives -1, so a body of mass 1
    // gains 1 unit per second each second.
    EXPECT_NEAR(rb->velocity().x, (2.0f - 1.0f) * elapsed, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
    constant->SetEnabled(false);

    // An upward area: a body inside gets force * t, one outside nothing.
    GameObject* area = Object("Updraft", {10, 0});
    auto* zone = Box(area, {4, 4});
    zone->SetTrigger(true);
    zone->SetUsedByEffector(true);
    auto* effector = area->AddComponent<AreaEffector2D>();
    effector->forceAngle = 90.0f;
    effector->forceMagnitude = 5.0f;
    // The 90 degrees are then measured in world space, which makes the push point straight up.
    effector->useGlobalAngle = true;

    GameObject* inside = Object("Inside", {10, 0});
    Rigidbody2D* insideBody = Body(inside);
    Ball(inside, 0.25f);
    GameObject* outside = Object("Outside", {20, 0});
    Rigidbody2D* outsideBody = Body(outside);
    Ball(outside, 0.25f);
    Steps(1); // the overlap is found in this step
    const float v0 = insideBody->velocity().y;
    Steps(10);
    // Measured from v0, so whatever happened in the step that found the overlap doesn't count: ten
    // steps add 5 * 10 / 60 = 0.833.
    EXPECT_NEAR(insideBody->velocity().y - v0, 5.0f * 10 * H, 1e-3f);
    EXPECT_EQ(outsideBody->velocity(), Vec2(0, 0));

    effector->colliderMask = 0; // masked out
    const float v1 = insideBody->velocity().y;
    Steps(5);
    EXPECT_NEAR(insideBody->velocity().y, v1, 1e-5f);
}

TEST_F(PhysicsWorldTest, PerAxisFreezeHoldsThatCoordinate)
{
    GameObject* o = Object("Slider", {0, 5});
    Rigidbody2D* rb = Body(o);
    Ball(o, 0.5f);
    rb->SetConstraints(FreezePositionY);
    rb->SetVelocity({4, 0});
    Steps(30);
    // Gravity stays on in this test, so holding y at 5 proves the freeze works. The free axis
    // still moves: 4 units per second for half a second is 2.
    EXPECT_NEAR(o->transform()->position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(o->transform()->position().x, 2.0f, 1e-3f);
    rb->SetConstraints(RigidbodyConstraintsNone);
    Steps(30);
    // Lifting the constraint must let gravity act again, dropping the ball more than one unit in
    // half a second.
    EXPECT_LT(o->transform()->position().y, 4.0f);
}

} // namespace
