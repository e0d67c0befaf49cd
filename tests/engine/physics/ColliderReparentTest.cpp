/*
 * Checks that a collider moves with the nearest enabled Rigidbody2D at or above it, and becomes
 * static when there is none. The first tests change the hierarchy or its bodies, then drive the
 * bodies apart to see which one carries the box. The later ones count contact events with
 * EventRecorder: a touch that outlasts the change must give neither an exit nor a second enter,
 * and one that ends must give a single exit. Changes are judged after at least one step or frame,
 * since that is when the world takes them up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../CaseNames.h"
#include "PhysicsTestScene.h"

using namespace engine;
using physics_test::EventRecorder;
using physics_test::PhysicsScene;

namespace {

using engine_test::PrintTo;

// Where the collider under test ends up, and which body (if any) it should then move with.
enum class Mover {
    A,
    B,
    // The body that a case's change function returns, which did not exist at setup.
    C,
    None
};

// Three kinematic bodies drifting apart, a plain object, and a box collider "Child" under body A.
class ColliderReparentTest : public PhysicsScene {
public:
    void SetUp() override
    {
        world.SetGravity({0, 0});
        a = Object("A", {0, 0});
        bodyA = Body(a, RigidbodyType2D::Kinematic);
        b = Object("B", {10, 0});
        bodyB = Body(b, RigidbodyType2D::Kinematic);
        plain = Object("Plain", {-10, 0});
        // An empty level between the box and body A, so that a case can move the parent or give it
        // a body without touching the child itself.
        middle = Object("Middle", {0, 0}, a);
        child = Object("Child", {0, 2}, middle);
        box = Box(child, {1, 1});
    }

    // Sets every body drifting its own way, steps, and says how far the box moved from where its
    // expected mover's frame would carry it.
    float DriftError(Mover mover, Rigidbody2D* bodyC)
    {
        // The directions differ so that a wrong owner shows. In 30 steps each body travels 1.5, so
        // a box carried by B when A is expected ends up 3 units off, far beyond the limit of 1e-3.
        bodyA->SetVelocity({-3, 0});
        bodyB->SetVelocity({3, 0});
        if (bodyC) {
            bodyC->SetVelocity({0, 3});
        }
        auto moverPosition = [&]() -> Vec2 {
            switch (mover) {
            case Mover::A:
                return bodyA->position();
            case Mover::B:
                return bodyB->position();
            case Mover::C:
                // Mover::C needs a bodyC that is not null; the other movers work without one.
                return bodyC->position();
            case Mover::None:
                break;
            }
            // With no mover the origin serves as the frame, so any movement of the box counts as
            // error.
            return {};
        };
        // Taken before the first step, this is the distance that has to stay fixed. Nothing
        // rotates, so comparing plain offsets is enough.
        const Vec2 offset = box->bounds().center.xy() - moverPosition();
        Steps(30);
        return Vec2::Distance(box->bounds().center.xy() - moverPosition(), offset);
    }

    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* plain = nullptr;
    GameObject* middle = nullptr;
    GameObject* child = nullptr;
    Rigidbody2D* bodyA = nullptr;
    Rigidbody2D* bodyB = nullptr;
    BoxCollider2D* box = nullptr;
};

// Declared early to break a cycle: the case's function takes the fixture, and the fixture derives
// from a template over the case.
class ColliderRehomeTest;

struct RehomeCase {
    const char* name;
    // Changes the hierarchy or its bodies; returns a body it added, if any.
    std::function<Rigidbody2D*(ColliderRehomeTest&)> change;
    Mover mover;
};

class ColliderRehomeTest : public ColliderReparentTest, public ::testing::WithParamInterface<RehomeCase> {
public:
    // The case functions are lambdas outside the class, so they reach the scene's helpers through
    // these public methods.
    Rigidbody2D* AddBody(GameObject* o) { return Body(o, RigidbodyType2D::Kinematic); }
    void StepOnce() { Steps(1); }
};

TEST_P(ColliderRehomeTest, ColliderMovesWithItsNearestBodyAfterTheChange)
{
    ASSERT_EQ(box->attachedRigidbody(), bodyA);
    // Null unless the case wants its new body to be the expected mover.
    Rigidbody2D* added = GetParam().change(*this);
    // One step lets the world take up the change before the owner is read and the drift is
    // measured.
    Steps(1);
    Rigidbody2D* expected = nullptr;
    switch (GetParam().mover) {
    case Mover::A:
        expected = bodyA;
        break;
    case Mover::B:
        expected = bodyB;
        break;
    case Mover::C:
        expected = added;
        break;
    case Mover::None:
        break;
    }
    EXPECT_EQ(box->attachedRigidbody(), expected) << GetParam().name;
    EXPECT_TRUE(box->isInWorld()) << GetParam().name;
    // The box is the only collider in this scene, so looking at the front is enough. The emptiness
    // test has to come first, because front() on an empty list is undefined. A box that has become
    // static must have left the list.
    const bool listed = !world.CollidersWithBodies().empty() && world.CollidersWithBodies().front() == box;
    EXPECT_EQ(listed, expected != nullptr) << GetParam().name;
    EXPECT_LT(DriftError(GetParam().mover, added), 1e-3f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColliderRehomeTest,
    ::testing::Values(
        RehomeCase{"unchanged", [](ColliderRehomeTest&) -> Rigidbody2D* { return nullptr; }, Mover::A},
        RehomeCase{"to body B keeping the world pose",
                   [](ColliderRehomeTest& scene) -> Rigidbody2D* {
                       // The box stays where it was, around (0, 2), although B is at (10, 0). B
                       // must then carry it at an offset of (-10, 2).
                       scene.child->transform()->SetParent(scene.b->transform());
                       return nullptr;
                   },
                   Mover::B},
        RehomeCase{"to body B taking a local pose",
                   [](ColliderRehomeTest& scene) -> Rigidbody2D* {
                       // Passing false keeps the local position instead, so the box jumps to (10,
                       // 2), straight above B.
                       scene.child->transform()->SetParent(scene.b->transform(), false);
                       return nullptr;
                   },
                   Mover::B},
        RehomeCase{"to the root",
                   [](ColliderRehomeTest& scene) -> Rigidbody2D* {
                       scene.child->transform()->SetParent(nullptr);
                       return nullptr;
                   },
                   Mover::None},
        RehomeCase{"under a plain object",
                   [](ColliderRehomeTest& scene) -> Rigidbody2D* {
                       scene.child->transform()->SetParent(scene.plain->transform());
                       return nullptr;
                   },
                   Mover::None},
        RehomeCase{"its parent moved under body B",
                   [](ColliderRehomeTest& scene) -> Rigidbody2D* {
                       // The child's own parent link does not change here, only one further up, so
                       // watching the direct parent would miss it.
                       scene.middle->transform()->SetParent(scene.b->transform());
                       return nullptr;
                   },
                   Mover::B},
        RehomeCase{"a body added on its parent",
                   [](ColliderRehomeTest& scene) -> Rigidbody2D* { return scene.AddBody(scene.middle); },
                   Mover::C},
        RehomeCase{"to a plain object that then gets a body",
                   [](ColliderRehomeTest& scene) -> Rigidbody2D* {
                       scene.child->transform()->SetParent(scene.plain->transform());
                       // This step lets the box settle as static, so the body added next has to
                       // claim a collider that belonged to none.
                       scene.StepOnce();
                       return scene.AddBody(scene.plain);
                   },
                   Mover::C},
        // Each settled for a step first, so the collider's nearest body was found and kept before
        // the change.
        RehomeCase{"its body disabled",
                   [](ColliderRehomeTest& scene) -> Rigidbody2D* {
                       scene.StepOnce();
                       // A is the only body above the box, so once it is disabled the box is left
                       // without one, yet it must stay in the world.
                       scene.bodyA->SetEnabled(false);
                       return nullptr;
                   },
                   Mover::None},
        RehomeCase{"a body on its parent, added then disabled",
                   [](ColliderRehomeTest& scene) -> Rigidbody2D* {
                       Rigidbody2D* near = scene.AddBody(scene.middle);
                       scene.StepOnce();
                       near->SetEnabled(false);
                       // The added body is not returned because A is expected to carry the box
                       // again.
                       return nullptr;
                   },
                   Mover::A},
        RehomeCase{"a body on its parent, disabled then enabled again",
                   [](ColliderRehomeTest& scene) -> Rigidbody2D* {
                       Rigidbody2D* near = scene.AddBody(scene.middle);
                       scene.StepOnce();
                       near->SetEnabled(false);
                       scene.StepOnce();
                       near->SetEnabled(true);
                       // Returned so that DriftError drives it: once enabled again it is nearer
                       // than A and must win back the box.
                       return near;
                   },
                   Mover::C},
        RehomeCase{"its parent moved under body B and back",
                   [](ColliderRehomeTest& scene) -> Rigidbody2D* {
                       scene.StepOnce();
                       scene.middle->transform()->SetParent(scene.b->transform());
                       // The step under B makes the world settle on B first, so going back to A
                       // tests that this newer result is dropped as well.
                       scene.StepOnce();
                       scene.middle->transform()->SetParent(scene.a->transform());
                       return nullptr;
                   },
                   Mover::A}),
    engine_test::CaseNamed{});

TEST_F(ColliderReparentTest, RemovedBodyHandsTheColliderToTheNextBodyUpThenToAStaticOne)
{
    // The new body is nearer than A, and the assertion below expects the attachment to show it
    // without a step in between.
    Rigidbody2D* inner = Body(middle, RigidbodyType2D::Kinematic);
    ASSERT_EQ(box->attachedRigidbody(), inner);
    middle->RemoveComponent(inner);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(box->attachedRigidbody(), bodyA);
    // A null body is fine here because the mover is A.
    EXPECT_LT(DriftError(Mover::A, nullptr), 1e-3f);

    a->RemoveComponent(bodyA);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    ASSERT_TRUE(box->isInWorld());
    const Vec2 at = box->bounds().center.xy();
    // DriftError drives body A, which has been removed, so the check is done by hand: B moves off
    // and the box must stay where it is.
    bodyB->SetVelocity({3, 0});
    Steps(10);
    EXPECT_LT(Vec2::Distance(box->bounds().center.xy(), at), 1e-4f);
}

// Sends whatever enters its trigger to another parent, from inside the contact handler.
class Sender : public Component {
public:
    // Has to be set before the first trigger-enter, because the handler dereferences it.
    Handle<GameObject> destination;
    void OnTriggerEnter2D(Collider2D& other) override
    {
        // Keeping the local position puts the child at (10, 2) above B, well away from the zone,
        // so the touch that is being reported ends through its own handler.
        other.transform()->SetParent(destination->transform(), false);
    }
};

TEST_F(ColliderReparentTest, ReparentingFromAContactHandlerTakesEffectAtTheNextStep)
{
    // The zone spans x from 2.5 to 3.5 at the child's height. The child is 1 wide, so it arrives
    // when A is at x = 2, about 20 frames in at 6 units per second.
    GameObject* zone = Object("Zone", {3, 2});
    Box(zone, {1, 1})->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<EventRecorder>();
    zone->AddComponent<Sender>()->destination = b;
    // Static triggers meet dynamic bodies only.
    bodyA->SetBodyType(RigidbodyType2D::Dynamic);
    bodyA->SetVelocity({6, 0});
    for (int i = 0; i < 60; ++i) {
        engine.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(child->parent(), b);
    EXPECT_EQ(box->attachedRigidbody(), bodyB);
    EXPECT_EQ(zoneLog->Count("trigger-enter:Child"), 1);
    // The single enter and single exit show that the move from inside the handler neither lost the
    // end of the touch nor reported it twice.
    EXPECT_EQ(zoneLog->Count("trigger-exit:Child"), 1);
    // B never moves and the child's local x is 0, so both share the same x.
    EXPECT_NEAR(box->bounds().center.x, bodyB->position().x, 1e-3f);
}

// Where the collider under test sits before and after it is moved to another body.
enum class Place {
    OnFloor,
    InTheAir,
    // Used only as a destination: the foot loses its parent and ends up with no body.
    Root
};

struct ContactMoveCase {
    const char* name;
    Place from;
    Place to;
    // Enters are counted from the moment of the move, exits over the whole run, which works
    // because the test first asserts that there were none.
    int enters;
    int exits;
};

class ContactOverRehomeTest : public PhysicsScene, public ::testing::WithParamInterface<ContactMoveCase> {
protected:
    // A body with its own box, resting on the floor (dynamic) or held in the air (kinematic).
    GameObject* Holder(const char* name, float x, Place place)
    {
        const bool onFloor = place == Place::OnFloor;
        // The floor is 1 high and centred on 0, so its top is at 0.5. A box 1 high centred on y =
        // 1 rests exactly on it, while one at 6 is well clear.
        GameObject* o = Object(name, {x, onFloor ? 1.0f : 6.0f});
        Body(o, onFloor ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
        Box(o, {1, 1});
        return o;
    }
};

TEST_P(ContactOverRehomeTest, TouchThatGoesOnGivesNoEventsAndOneThatEndsOneExit)
{
    const ContactMoveCase& c = GetParam();
    GameObject* floor = Object("Floor", {0, 0});
    auto* floorBox = Box(floor, {40, 1});
    auto* floorLog = floor->AddComponent<EventRecorder>();
    GameObject* from = Holder("From", 0, c.from);
    // For a move to the root this holder still exists, but it hangs in the air and plays no part.
    // At x = 6 it is far enough from the first holder that their boxes and the foot never meet.
    GameObject* to = Holder("To", 6, c.to == Place::OnFloor ? Place::OnFloor : Place::InTheAir);
    // The foot sits beside its holder's box at the same height: it touches the floor exactly when
    // the holder does.
    GameObject* foot = Object("Foot", from->transform()->position().xy() + Vec2(1, 0), from);
    Box(foot, {0.6f, 1});
    // Long enough for the bodies at rest to fall asleep: the move must still find their touches.
    Steps(90);
    if (c.to == Place::OnFloor) {
        ASSERT_FALSE(to->GetComponent<Rigidbody2D>()->IsAwake());
    }
    ASSERT_EQ(floorLog->Count("enter:Foot"), c.from == Place::OnFloor ? 1 : 0);
    ASSERT_EQ(floorLog->Count("exit:Foot"), 0);

    if (c.to == Place::Root) {
        // The foot keeps its world pose and still lies on the floor, but it is now static like the
        // floor. Two static colliders report no touch, hence the one exit.
        foot->transform()->SetParent(nullptr);
    } else {
        foot->transform()->SetParent(to->transform(), false);
        // The same place beside the new holder as beside the old one, so a foot that goes from
        // floor to floor is at resting height again straight away.
        foot->transform()->SetLocalPosition({1, 0, 0});
    }
    const int entersBefore = floorLog->Count("enter:Foot");
    // Both counts are taken before the next step, so what follows is due to the move and not to
    // the 90 steps of settling.
    const int staysBefore = floorLog->Count("stay:Foot");
    Steps(10);
    EXPECT_EQ(floorLog->Count("enter:Foot") - entersBefore, c.enters) << c.name;
    EXPECT_EQ(floorLog->Count("exit:Foot"), c.exits) << c.name;
    // The holders' own boxes on the floor, and the foot when it ends there.
    const int onFloor = (c.from == Place::OnFloor ? 1 : 0) + (c.to == Place::OnFloor ? 2 : 0);
    EXPECT_EQ(floorBox->TouchingCount(), onFloor) << c.name;
    if (c.from == Place::OnFloor && c.to == Place::OnFloor) {
        // The touch went on: a stay every step, as before the move.
        EXPECT_EQ(floorLog->Count("stay:Foot"), staysBefore + 10) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ContactOverRehomeTest,
    ::testing::Values(ContactMoveCase{"floor to floor", Place::OnFloor, Place::OnFloor, 0, 0},
                      ContactMoveCase{"floor to air", Place::OnFloor, Place::InTheAir, 0, 1},
                      ContactMoveCase{"floor to root", Place::OnFloor, Place::Root, 0, 1},
                      ContactMoveCase{"air to floor", Place::InTheAir, Place::OnFloor, 1, 0},
                      ContactMoveCase{"air to air", Place::InTheAir, Place::InTheAir, 0, 0}),
    engine_test::CaseNamed{});

using RehomedGroundTest = PhysicsScene;

TEST_F(RehomedGroundTest, SleepingBodyOnOrInReparentedCollidersKeepsItsTouches)
{
    GameObject* carrier = Object("Carrier", {0, 0});
    // The carrier never moves, so when a child leaves it, the only thing that changes is which
    // body the collider belongs to.
    Body(carrier, RigidbodyType2D::Kinematic);
    GameObject* deck = Object("Deck", {0, 0}, carrier);
    Box(deck, {10, 1});
    // The zone reaches from y = 0 to 2 and the crate from 0.5 to 1.5, so the crate lies inside the
    // trigger while it rests on the deck.
    GameObject* zone = Object("Zone", {0, 1}, carrier);
    Box(zone, {3, 2})->SetTrigger(true);
    GameObject* crate = Object("Crate", {0, 1});
    Rigidbody2D* crateBody = Body(crate);
    Box(crate, {1, 1});
    auto* crateLog = crate->AddComponent<EventRecorder>();
    Steps(90);
    ASSERT_EQ(crateLog->Count("enter:Deck"), 1);
    ASSERT_EQ(crateLog->Count("trigger-enter:Zone"), 1);

    // Each leaves its body for a static one of its own while the crate sleeps.
    struct Move {
        GameObject* object;
        std::string stay;
        std::string exit;
        std::string enter;
    };
    // The trigger goes first and the solid deck second, so both kinds of touch are tested against
    // the same sleeping crate.
    for (const Move& move : {Move{zone, "trigger-stay:Zone", "trigger-exit:Zone", "trigger-enter:Zone"},
                             Move{deck, "stay:Deck", "exit:Deck", "enter:Deck"}}) {
        ASSERT_FALSE(crateBody->IsAwake()) << move.object->name();
        // The world pose is kept, so the collider stays exactly where the crate is touching it.
        move.object->transform()->SetParent(nullptr);
        const int staysBefore = crateLog->Count(move.stay);
        Steps(10);
        EXPECT_EQ(move.object->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
        EXPECT_EQ(crateLog->Count(move.exit), 0) << move.object->name();
        // This is still the enter from before the move. Together with the missing exit, it shows
        // that the touch was carried over rather than ended and begun again.
        EXPECT_EQ(crateLog->Count(move.enter), 1) << move.object->name();
        // Stays keep coming at one per step, even though the crate was asleep when the move
        // happened.
        EXPECT_EQ(crateLog->Count(move.stay), staysBefore + 10) << move.object->name();
        // Gives the crate time to fall asleep again in case the move woke it, as the assertion at
        // the top of the loop requires it.
        Steps(90);
    }
    // The crate still stands at its starting height, so it neither sank into the deck nor was
    // pushed off while the deck changed hands.
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.05f);
}

} // namespace
