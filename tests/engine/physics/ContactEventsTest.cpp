/*
 * Builds small physics scenes, steps them, and checks which contact callbacks reach which
 * components and what data they carry. In most tests gravity drops a body onto a floor that has no
 * body of its own, and EventRecorder entries such as "enter:Floor" are counted afterwards. A later
 * change to a collider or transform needs further steps before its exits are checked. The last two
 * tests use handlers that change the scene or throw while events are being delivered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "../CaseNames.h"
#include "PhysicsTestScene.h"
#include "engine/base/Log.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;
using physics_test::EventRecorder;
using physics_test::PhysicsScene;

namespace {

using engine_test::PrintTo;

class ContactEventsTest : public PhysicsScene {
protected:
    // A concave comb resting on the floor: its teeth become several pieces.
    PolygonCollider2D* Comb(GameObject* o)
    {
        // The outline runs counter-clockwise: a base from y -0.5 to 0 with three teeth rising to y
        // 1, so no single convex piece can cover it.
        auto* poly = o->AddComponent<PolygonCollider2D>();
        poly->SetPoints({{-2, -0.5f},
                         {2, -0.5f},
                         {2, 1},
                         {1.5f, 1},
                         {1.5f, 0},
                         {0.5f, 0},
                         {0.5f, 1},
                         {-0.5f, 1},
                         {-0.5f, 0},
                         {-1.5f, 0},
                         {-1.5f, 1},
                         {-2, 1}});
        return poly;
    }
};

TEST_F(ContactEventsTest, DecomposedColliderGivesOneEnterStayEveryStepAndOneExit)
{
    GameObject* floor = Object("Floor", {0, 0});
    Box(floor, {20, 1});
    auto* floorLog = floor->AddComponent<EventRecorder>();

    // The comb lands with all its lower pieces at once, upside down so several pieces touch.
    GameObject* comb = Object("Comb", {0, 2});
    // Turned over, the teeth tips at local y 1 lie at world y 1, half a unit above the floor's top
    // at 0.5.
    comb->transform()->SetEulerAngles({0, 0, 180});
    Body(comb);
    auto* poly = Comb(comb);
    // With fewer pieces the counts below would say little about merging the touches of several
    // pieces into one pair.
    ASSERT_GE(poly->pieces().size(), 3u);
    auto* combLog = comb->AddComponent<EventRecorder>();

    Steps(90);
    EXPECT_EQ(combLog->Count("enter:Floor"), 1);
    EXPECT_EQ(floorLog->Count("enter:Comb"), 1);
    EXPECT_EQ(combLog->Count("exit:Floor"), 0);
    const int staysBefore = combLog->Count("stay:Floor");
    EXPECT_GT(staysBefore, 30);
    // One stay per step for the pair gives exactly ten more; one per touching piece would give a
    // larger number.
    Steps(10);
    EXPECT_EQ(combLog->Count("stay:Floor"), staysBefore + 10);

    // Lifting it away ends the touch once.
    comb->transform()->SetPosition({0, 10, 0});
    Steps(2);
    EXPECT_EQ(combLog->Count("exit:Floor"), 1);
    EXPECT_EQ(floorLog->Count("exit:Comb"), 1);
    EXPECT_EQ(combLog->Count("enter:Floor"), 1);
}

TEST_F(ContactEventsTest, CollisionDataDescribesTheOtherSideAndTheImpact)
{
    GameObject* floor = Object("Floor", {0, 0});
    Box(floor, {20, 1});
    GameObject* ball = Object("Ball", {0, 1.2f});
    Rigidbody2D* rb = Body(ball);
    Ball(ball, 0.5f);
    // The ball's underside starts at 1.2 - 0.5 = 0.7, so 0.2 above the floor. At 6 units/s it
    // covers about 0.1 per step, and five steps are enough to land.
    rb->SetVelocity({0, -6});

    struct Probe : Component {
        std::vector<Collision2D> enters;
        // Stores a copy, because the collision is read only after the steps have finished.
        void OnCollisionEnter2D(const Collision2D& c) override { enters.push_back(c); }
    };
    auto* ballProbe = ball->AddComponent<Probe>();
    auto* floorProbe = floor->AddComponent<Probe>();
    Steps(5);
    ASSERT_EQ(ballProbe->enters.size(), 1u);
    ASSERT_EQ(floorProbe->enters.size(), 1u);
    const Collision2D& c = ballProbe->enters[0];
    EXPECT_EQ(c.gameObject, floor);
    // The rigidbody field describes the other side, and the floor has none. The receiver's own
    // body is in otherRigidbody.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, rb);
    // The floor rises towards the ball at the impact speed.
    EXPECT_GT(c.relativeVelocity.y, 5.0f);
    // Asserted so that contacts[0] is not read from an empty list.
    ASSERT_GE(c.contactCount(), 1);
    // The normal points from the other object towards the receiver: up for the ball, and down for
    // the floor in the mirrored checks below.
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.05f);
    const Collision2D& f = floorProbe->enters[0];
    EXPECT_EQ(f.gameObject, ball);
    EXPECT_LT(f.relativeVelocity.y, -5.0f);
    EXPECT_NEAR(f.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(ContactEventsTest, EventsReachTheBodyObjectOfAChildCollider)
{
    GameObject* floor = Object("Floor", {0, 0});
    Box(floor, {20, 1});
    GameObject* car = Object("Car", {0, 2});
    Body(car);
    auto* carLog = car->AddComponent<EventRecorder>();
    // The car has the body but no collider, and the bumper the collider but no body. One touch
    // must therefore be reported to both objects, once each.
    GameObject* bumper = Object("Bumper", {0, 1.5f}, car);
    Box(bumper, {1, 0.5f});
    auto* bumperLog = bumper->AddComponent<EventRecorder>();
    Steps(60);
    EXPECT_EQ(bumperLog->Count("enter:Floor"), 1);
    EXPECT_EQ(carLog->Count("enter:Floor"), 1);
}

TEST_F(ContactEventsTest, StayEventsReachOnlyComponentsThatHandleThem)
{
    struct Inert : Component {};
    struct TriggerListener : Component {
        int stays = 0;
        void OnTriggerStay2D(Collider2D&) override { ++stays; }
    };
    GameObject* floor = Object("Floor", {0, 0});
    Box(floor, {20, 1});
    // Nothing on the floor has a stay hook, so the crate's recorder is the one component that
    // should be called for this pair.
    for (int i = 0; i < 3; ++i) {
        floor->AddComponent<Inert>();
    }
    GameObject* crate = Object("Crate", {0, 1});
    Body(crate);
    Box(crate, {1, 1});
    crate->AddComponent<Inert>();
    auto* crateLog = crate->AddComponent<EventRecorder>();
    auto* triggerOnly = crate->AddComponent<TriggerListener>();
    // The answer follows the hooks a component overrides, separately for collisions and triggers:
    // TriggerListener overrides just the trigger one.
    EXPECT_TRUE(crateLog->HandlesCollisionStay());
    EXPECT_FALSE(triggerOnly->HandlesCollisionStay());
    EXPECT_TRUE(triggerOnly->HandlesTriggerStay());
    Steps(60);
    ASSERT_GT(crateLog->Count("stay:Floor"), 0);

    const int before = crateLog->Count("stay:Floor");
    // A single step, because lastStep() describes the latest step alone and its count is compared
    // with one call.
    Steps(1);
    EXPECT_EQ(crateLog->Count("stay:Floor"), before + 1);
    EXPECT_EQ(world.lastStep().stayCalls, 1) << "a stay went to components without a stay hook";
    EXPECT_EQ(triggerOnly->stays, 0);
}

struct ExitCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the case table capture nothing.
    void (*end)(Engine&, GameObject* crate);
    // False where the crate's own recorder is inactive or destroyed by the time the touch ends;
    // the floor and the zone must hear the exit in every case.
    bool crateHearsIt;
};

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ContactExitTest : public ContactEventsTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ContactExitTest, EndingTheColliderGivesExitsOnce)
{
    GameObject* floor = Object("Floor", {0, 0});
    Box(floor, {20, 1});
    auto* floorLog = floor->AddComponent<EventRecorder>();
    GameObject* zone = Object("Zone", {0, 1});
    // The zone spans y 0 to 2. It therefore encloses the crate both at its start (1 to 2) and at
    // rest on the floor (0.5 to 1.5), and one crate gives a collision and a trigger touch
    // together.
    Box(zone, {4, 2})->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<EventRecorder>();
    GameObject* crate = Object("Crate", {0, 1.5f});
    Body(crate);
    Box(crate, {1, 1});
    // A handle, not a raw pointer, since the destroy case removes the recorder and the last check
    // must be able to notice that.
    Handle<EventRecorder> crateLog(crate->AddComponent<EventRecorder>());
    Steps(30);
    ASSERT_EQ(floorLog->Count("enter:Crate"), 1);
    ASSERT_EQ(zoneLog->Count("trigger-enter:Crate"), 1);

    GetParam().end(engine, crate);
    Steps(3);
    EXPECT_EQ(floorLog->Count("exit:Crate"), 1) << GetParam().name;
    EXPECT_EQ(zoneLog->Count("trigger-exit:Crate"), 1) << GetParam().name;
    // A destroyed crate's recorder is gone with it; that counts as hearing nothing.
    EXPECT_EQ(crateLog ? crateLog->Count("exit:Floor") : 0, GetParam().crateHearsIt ? 1 : 0)
        << GetParam().name;
}

// In the trigger flag case the crate stays where it is, yet its solid touch with the floor must
// end with a collision exit, which the recorder logs under a different name from trigger exits.
INSTANTIATE_TEST_SUITE_P(
    Ways, ContactExitTest,
    ::testing::Values(
        ExitCase{"disable", [](Engine&, GameObject* c) { c->GetComponent<Collider2D>()->SetEnabled(false); },
                 true},
        ExitCase{"deactivate", [](Engine&, GameObject* c) { c->SetActive(false); }, false},
        ExitCase{"destroy",
                 [](Engine& e, GameObject* c) {
                     e.Destroy(c);
                     e.Frame(1.0 / 60.0);
                 },
                 false},
        ExitCase{"trigger flag",
                 [](Engine&, GameObject* c) { c->GetComponent<Collider2D>()->SetTrigger(true); }, true}),
    engine_test::CaseNamed{});

// On first touch it destroys the other object and welds a fresh one to itself.
class Grabber : public Component {
public:
    Handle<GameObject> grabbed;
    int enters = 0;
    void OnCollisionEnter2D(const Collision2D& c) override
    {
        // Counted before the name check, so a touch by any other object, the welded ball included,
        // would show up in the test's count of one.
        ++enters;
        if (c.gameObject->name() != "Victim") {
            return;
        }
        Engine& e = Engine::Current();
        e.Destroy(c.gameObject);
        GameObject* held = e.CreateObject("Held");
        // Set before the weld is connected, as this is the pose it has to hold. The ball's
        // underside is 1 - 0.25 = 0.75 above the grabber's centre, clear of the 0.5 half-height of
        // its box.
        held->transform()->SetPosition(transform()->position() + Vec3(0, 1, 0));
        held->AddComponent<Rigidbody2D>();
        held->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        auto* weld = held->AddComponent<FixedJoint2D>();
        weld->SetConnectedBody(GetComponent<Rigidbody2D>());
        grabbed = held;
        // The offset above was added along world axes, while the grabber may already be turned, so
        // the place is kept in the grabber's own frame.
        heldAt = transform()->InverseTransformPoint(held->transform()->position());
    }
    Vec3 heldAt;
};

TEST_F(ContactEventsTest, HandlerMayDestroyTheOtherBodyAndAttachAWeld)
{
    // Without gravity the bodies move only by the velocities given here and by what contacts and
    // joints do to them.
    world.SetGravity({0, 0});
    GameObject* grabber = Object("Grabber", {0, 0});
    Rigidbody2D* grabberBody = Body(grabber);
    Box(grabber, {1, 1});
    auto* logic = grabber->AddComponent<Grabber>();
    GameObject* victim = Object("Victim", {3, 0});
    Rigidbody2D* victimBody = Body(victim);
    Ball(victim, 0.5f);
    // A joint on a third body points at the victim; it must go inert, not dangle.
    GameObject* tether = Object("Tether", {3, 3});
    Body(tether);
    auto* tetherJoint = tether->AddComponent<FixedJoint2D>();
    tetherJoint->SetConnectedBody(victimBody);
    ASSERT_TRUE(tetherJoint->isBuilt());
    // The gap is 3 - 0.5 - 0.5 = 2 units, and thirty frames of 1/60 s leave half a second to cross
    // it while the tether is pulled along.
    victimBody->SetVelocity({-20, 0});

    for (int i = 0; i < 30; ++i) {
        engine.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(logic->enters, 1);
    EXPECT_EQ(engine.FindObject("Victim"), nullptr);
    EXPECT_FALSE(tetherJoint->isBuilt());
    ASSERT_TRUE(logic->grabbed);
    auto* weld = logic->grabbed->GetComponent<FixedJoint2D>();
    ASSERT_TRUE(weld->isBuilt());
    // The welded ball moves with the grabber.
    const float startX = grabber->transform()->position().x;
    // Both bodies get the same velocity, so the weld does not have to absorb a difference in
    // speed. Half a second at 2 units/s is about 1 unit, well over the 0.5 required below.
    grabberBody->SetVelocity({2, 0});
    grabberBody->SetAngularVelocity(0.0f);
    logic->grabbed->GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
    for (int i = 0; i < 30; ++i) {
        engine.Frame(1.0 / 60.0);
    }
    // Held in the grabber's frame where it was attached, however the impact turned the grabber.
    const Vec3 offset = grabber->transform()->InverseTransformPoint(logic->grabbed->transform()->position());
    EXPECT_NEAR(offset.x, logic->heldAt.x, 0.02f);
    EXPECT_NEAR(offset.y, logic->heldAt.y, 0.02f);
    EXPECT_GT(grabber->transform()->position().x - startX, 0.5f);

    // Disabling and enabling rebuilds the weld from its kept settings.
    weld->SetEnabled(false);
    EXPECT_FALSE(weld->isBuilt());
    weld->SetEnabled(true);
    EXPECT_TRUE(weld->isBuilt());
}

TEST_F(ContactEventsTest, HandlerExceptionsAreLoggedAndDeliveryGoesOn)
{
    struct Thrower : Component {
        void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("boom"); }
    };
    GameObject* floor = Object("Floor", {0, 0});
    Box(floor, {20, 1});
    // Added ahead of the recorder, so that if components are called in the order they were added,
    // the throw comes before the recorder's turn.
    floor->AddComponent<Thrower>();
    auto* floorLog = floor->AddComponent<EventRecorder>();
    GameObject* crate = Object("Crate", {0, 1.2f});
    Body(crate);
    Box(crate, {1, 1});
    // Must exist before the steps, because the error is logged while they deliver the enter event.
    LogCapture capture(LogLevel::Error);
    Steps(30);
    EXPECT_TRUE(capture.Contains("boom"));
    EXPECT_EQ(floorLog->Count("enter:Crate"), 1);
}

} // namespace
