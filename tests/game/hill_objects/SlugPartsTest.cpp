// The rescue slug's body-part components and its mover, one at a time.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RescueRideFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/MeshRenderer.h"
#include "hill_objects/rescue/DampingController.h"
#include "hill_objects/rescue/LockArms.h"
#include "hill_objects/rescue/LockRotation.h"
#include "hill_objects/rescue/RotateToTerrain.h"
#include "hill_objects/rescue/SetMeshRendererSortingLayer.h"
#include "hill_objects/rescue/Slug.h"
#include "hill_objects/rescue/StickToGround.h"
#include "hill_objects/rides/RigidbodyMagnet.h"

namespace tz {
namespace {

// Builds slug parts singly instead of the whole slug. Part switches gravity off, so a part moves
// only through its own component or through what the test does to it.
class SlugPartsTest : public RescueRideFixture {
protected:
    // Flat ground from x -50 to 50 at y 2.
    void Flat() { ChainGround("Flat", {{-50, 2}, {50, 2}}); }

    // A loose object with a body (no gravity) and the given component.
    template <class T> T& Part(const std::string& name, engine::Vec3 at)
    {
        // The component is added last so that it finds the position and the body already in place
        // when it starts.
        engine::GameObject* object = eng().CreateObject(name);
        object->transform()->SetPosition(at);
        object->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        return *object->AddComponent<T>();
    }
};

TEST_F(SlugPartsTest, TheMoverReachesTopSpeedInUnderHalfASecondAndStopsInAThird)
{
    Flat();
    Slug& mover = Part<Slug>("Head", {0, 3, 0});
    // Until a clip's length has passed since the start, the sound service counts every clip as playing.
    driver->RunFor(1.2);
    const float h = 1.0f / 60.0f;
    // From here the mover is stepped by hand, not by the driver, so speed and step count can be
    // read after each step. The limit of 100 steps keeps a mover that never gets there from
    // hanging the test.
    mover.StartMoving();
    int steps = 0;
    while (mover.speed < 30.0f && steps < 100) {
        mover.Step(h);
        ++steps;
    }
    // At 60 steps a second this allows 29 steps at most, so the speed has to rise by more than 1
    // per step.
    EXPECT_LT(static_cast<float>(steps) * h, 0.5f);
    mover.Step(h);
    EXPECT_FLOAT_EQ(mover.speed, 30.0f) << "a rise past the limit is set back on the next step";
    EXPECT_FLOAT_EQ(mover.rigidBody->velocity().x, 30.0f);
    EXPECT_FLOAT_EQ(mover.rigidBody->velocity().y, 0.0f);
    // The loop sound is started once for the whole crawl and not again on later steps.
    EXPECT_EQ(Calls(engine::AudioCall::Play, "rescue-slug-move-loop"), 1);

    mover.StopMoving();
    steps = 0;
    // Taken after StopMoving, so the checks below cover the slide to a halt and look for exactly
    // one stop in it.
    int stopsBefore = Calls(engine::AudioCall::Stop, "rescue-slug-move-loop");
    while (mover.speed > 0.0f && steps < 100) {
        mover.Step(h);
        ++steps;
        if (mover.speed > 0.0f) {
            EXPECT_EQ(Calls(engine::AudioCall::Stop, "rescue-slug-move-loop"), stopsBefore)
                << "still crawling";
        }
    }
    // 0.3 s are 18 steps, a loss of about 1.67 per step from 30. The nineteenth allows for a tiny
    // remainder of speed after the eighteenth.
    EXPECT_LE(steps, 19) << "0.3 s, give or take the rounding of the last step";
    EXPECT_EQ(Calls(engine::AudioCall::Stop, "rescue-slug-move-loop"), stopsBefore + 1)
        << "the loop stops on the step where the speed reaches 0";
    EXPECT_FALSE(mover.playingMoveSound);
}

TEST_F(SlugPartsTest, AVoiceLinePerPressNoneWhileHeld)
{
    Flat();
    Slug& mover = Part<Slug>("Head", {0, 3, 0});
    driver->Step(1);
    // Five calls without a release stand for one held press and may give one line. StopMoving ends
    // the press, so the next StartMoving speaks again.
    for (int i = 0; i < 5; ++i) {
        mover.StartMoving();
    }
    EXPECT_EQ(Voices("slug-vo-"), 1);
    mover.StopMoving();
    mover.StartMoving();
    EXPECT_EQ(Voices("slug-vo-"), 2);
}

TEST_F(SlugPartsTest, TheShoveIsAPlainForceAlongTheAngle)
{
    Flat();
    engine::GameObject* box = eng().CreateObject("Box");
    auto* rb = box->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    // A mass other than 1 is needed to show that the push depends on it.
    rb->SetMass(2.0f);
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    box->AddComponent<engine::BoxCollider2D>();
    box->transform()->SetPosition({10, 10, 0});
    Slug& mover = Part<Slug>("Head", {0, 3, 0});
    mover.force = 120;
    // Ninety degrees points straight up, so the sideways speed must stay at zero.
    mover.angle = 90;
    // The mover gets one step to start before it is used. The shove itself only shows after the
    // next step, because a force acts while the world is stepped.
    driver->Step(1);
    mover.Shove(*box);
    driver->Step(1);
    EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Dynamic) << "a kinematic body is let loose";
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    // Force over mass for one step: 120 / 2 / 60 = 1 unit per second. As an impulse the same 120
    // would give 60.
    EXPECT_NEAR(rb->velocity().y, 120.0f / 2.0f / 60.0f, 1e-3f) << "one step of force, not an impulse";

    box->SetLayer(RunPhysics::SlugLayer);
    // The speed of 1 from the first shove has to go, or the check for no shove would read it.
    rb->SetVelocity({});
    mover.Shove(*box);
    driver->Step(1);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f) << "the slug's own parts are not shoved";
}

TEST_F(SlugPartsTest, StickToGroundKeepsThePartJustAboveTheHill)
{
    Flat();
    engine::GameObject* shelf = eng().CreateObject("Shelf");
    // The shelf spans y 3.9 to 4.1, between the segment at 6 and the ground at 2, so a ray
    // downwards meets it first. Taking simply the nearest hit would leave the part on the shelf.
    shelf->AddComponent<engine::BoxCollider2D>()->SetSize({4.0f, 0.2f});
    shelf->transform()->SetPosition({0, 4, 0});
    StickToGround& stick = Part<StickToGround>("Segment", {0, 6, 0});
    driver->Step(1);
    EXPECT_NEAR(stick.transform()->position().y, 2.05f, 1e-4f) << "the nearest \"Chunk\" hit, not the shelf";
    // Both shelf and ground are counted as hits. The shelf is passed over by its name, not missed
    // by the ray.
    EXPECT_EQ(stick.hits, 2);

    // Past the hill's end no ray hits it: the last ground hit stays.
    stick.transform()->SetPosition({80, 9, 0});
    driver->Step(1);
    EXPECT_NEAR(stick.transform()->position().y, 2.05f, 1e-4f);
    // Only the height comes from the remembered hit; the part keeps the x it was moved to.
    EXPECT_FLOAT_EQ(stick.transform()->position().x, 80.0f);
}

TEST_F(SlugPartsTest, StickToGroundNeverFallsBackOntoThePartBehind)
{
    Flat();
    engine::GameObject* behind = eng().CreateObject("Behind");
    behind->transform()->SetPosition({1, 2, 0});
    // The part starts 0.1 ahead of the one behind, inside the 0.2 limit, so it is placed at 1 +
    // 0.5 = 1.5. The result is measured from the part behind, not added to its own 1.1.
    StickToGround& stick = Part<StickToGround>("Segment", {1.1f, 3, 0});
    stick.behindTransform = behind->transform();
    driver->Step(1);
    EXPECT_FLOAT_EQ(stick.transform()->position().x, 1.5f) << "within 0.2 of the part behind: put 0.5 ahead";
    stick.transform()->SetPosition({1.3f, 3, 0});
    driver->Step(1);
    EXPECT_FLOAT_EQ(stick.transform()->position().x, 1.3f) << "0.3 ahead is left alone";
}

TEST_F(SlugPartsTest, StickToGroundRaysPassTheSlugAndTheInterface)
{
    Flat();
    // The ledges carry the ground's name on purpose, so the layer alone can rule them out. If one
    // were hit, the part would sit at 4 + 0.1 + 0.05 = 4.15 instead of 2.05.
    for (const char* layer : {"Slug", "UI", "Ignore Raycast"}) {
        engine::GameObject* ledge = eng().CreateObject("Chunk");
        ledge->SetLayer(eng().Service<engine::PhysicsWorld>().layers().NameToLayer(layer));
        ledge->AddComponent<engine::BoxCollider2D>()->SetSize({4.0f, 0.2f});
        ledge->transform()->SetPosition({0, 4, 0});
    }
    StickToGround& stick = Part<StickToGround>("Segment", {0, 6, 0});
    driver->Step(1);
    EXPECT_NEAR(stick.transform()->position().y, 2.05f, 1e-4f);
}

TEST_F(SlugPartsTest, RotateToTerrainTurnsThePartToTheSlope)
{
    // A 30 degree rise.
    const float rise = std::tan(30.0f * 3.14159265f / 180.0f);
    // The line runs through the origin and ends about 28.9 below and above it, so the part at y 3
    // starts over the slope.
    ChainGround("Slope", {{-50, -50 * rise}, {50, 50 * rise}});
    RotateToTerrain& turn = Part<RotateToTerrain>("Segment", {0, 3, 0});
    // The turn takes time, so the angle is read after 1.5 s and with half a degree of tolerance.
    driver->RunFor(1.5);
    EXPECT_NEAR(turn.transform()->eulerAngles().z, 30.0f, 0.5f);
    EXPECT_FALSE(turn.parentStick) << "without ground hugging it casts its own ray";
}

TEST_F(SlugPartsTest, JointsFollowTheMoversState)
{
    Flat();
    Slug& mover = Part<Slug>("Head", {0, 3, 0});
    engine::GameObject* tail = eng().CreateObject("Tail");
    tail->transform()->SetPosition({-1, 3, 0});
    auto* tailBody = tail->AddComponent<engine::Rigidbody2D>();
    tailBody->SetGravityScale(0.0f);

    auto* spring = tail->AddComponent<engine::SpringJoint2D>();
    // The mover may not have filled its rigidBody before its first step, so the body is then
    // fetched from the object. Connecting the spring to null would tie it to the world.
    spring->SetConnectedBody(mover.rigidBody.Get() != nullptr ? mover.rigidBody.Get()
                                                              : mover.GetComponent<engine::Rigidbody2D>());
    spring->SetDampingRatio(0.3f);
    auto* damping = tail->AddComponent<DampingController>();
    damping->slug = &mover;

    engine::GameObject* leg = eng().CreateObject("Leg");
    leg->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    auto* legHinge = leg->AddComponent<engine::HingeJoint2D>();
    legHinge->SetConnectedBody(tailBody);
    legHinge->SetLimits({-35.0f, 35.0f});
    legHinge->SetUseLimits(true);
    auto* arms = leg->AddComponent<LockArms>();
    arms->slug = &mover;

    engine::GameObject* joint = eng().CreateObject("Joint");
    joint->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    auto* hinge = joint->AddComponent<engine::HingeJoint2D>();
    hinge->SetConnectedBody(tailBody);
    hinge->SetUseLimits(true);
    auto* lock = joint->AddComponent<LockRotation>();
    lock->slug = &mover;
    // The first step lets the components record the joint's own values, 0.3 and -35 to 35, before
    // they overwrite them for the resting state. Recorded any later, they would be the resting
    // values, and moving could not bring the real ones back.
    driver->Step(1);
    EXPECT_FLOAT_EQ(damping->startDamping, 0.3f);
    EXPECT_FLOAT_EQ(arms->min, -35.0f);
    EXPECT_FLOAT_EQ(arms->max, 35.0f);

    struct State {
        bool moving;
        float damping;
        float legMin;
        float legMax;
        bool locked;
    };
    // Rest, moving, rest: the middle case proves the recorded values return, the last that the
    // lock takes hold a second time. At rest the damping is 1, the leg has no play and the hinge
    // limits are on.
    for (const State& s : {State{false, 1.0f, 0.0f, 0.0f, true}, State{true, 0.3f, -35.0f, 35.0f, false},
                           State{false, 1.0f, 0.0f, 0.0f, true}}) {
        // The flag is set directly, so the joints are tested without the mover's speed or sounds.
        mover.moving = s.moving;
        driver->Step(1);
        SCOPED_TRACE(s.moving ? "moving" : "at rest");
        EXPECT_FLOAT_EQ(spring->dampingRatio(), s.damping);
        EXPECT_FLOAT_EQ(legHinge->limits().min, s.legMin);
        EXPECT_FLOAT_EQ(legHinge->limits().max, s.legMax);
        EXPECT_EQ(hinge->useLimits(), s.locked);
    }
}

TEST_F(SlugPartsTest, TheSeatMagnetCatchesByNameAndPullsOnlyAtRest)
{
    Flat();
    // The head is 20 units off, well outside the magnet's reach, so it cannot be caught itself.
    Slug& mover = Part<Slug>("Head", {20, 10, 0});
    engine::GameObject* magnetObject = eng().CreateObject("SeatMagnet");
    magnetObject->transform()->SetPosition({0, 10, 0});
    auto* reach = magnetObject->AddComponent<engine::CircleCollider2D>();
    reach->SetRadius(1.5f);
    reach->SetTrigger(true);
    auto* magnet = magnetObject->AddComponent<RigidbodyMagnet>();
    magnet->otherName = "Seat";
    magnet->slug = &mover;
    auto makeBody = [this](const char* name, engine::Vec3 at) {
        engine::GameObject* object = eng().CreateObject(name);
        object->transform()->SetPosition(at);
        auto* rb = object->AddComponent<engine::Rigidbody2D>();
        // Without gravity a sideways speed can come only from the magnet.
        rb->SetGravityScale(0.0f);
        // The collider sits on a child, as the seat's does.
        engine::GameObject* shape = eng().CreateObject("wobzel-slug", object);
        shape->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
        return rb;
    };
    // Seat and box are both 1 unit from the magnet, inside its radius of 1.5, so the name decides
    // which is caught. The name is that of the body's object: the colliders of both are called the
    // same.
    engine::Rigidbody2D* seat = makeBody("Seat", {1, 10, 0});
    engine::Rigidbody2D* other = makeBody("Box", {-1, 10, 0});
    mover.moving = true;
    // The trigger contact is found while the world is stepped, so the catch is checked after two
    // steps.
    driver->Step(2);
    // The size has to be asserted first, because front() on an empty vector is undefined.
    ASSERT_EQ(magnet->caughtRigidbodies.size(), 1u);
    EXPECT_EQ(magnet->caughtRigidbodies.front().Get(), seat);
    EXPECT_NEAR(seat->velocity().x, 0.0f, 1e-4f) << "no pull while the slug crawls";

    mover.moving = false;
    driver->Step(1);
    // The seat is to the right of the magnet, so a pull towards it is a negative x speed.
    EXPECT_LT(seat->velocity().x, 0.0f) << "pulled toward the magnet at rest";
    EXPECT_NEAR(other->velocity().x, 0.0f, 1e-4f);

    // Eight units away is far beyond the reach, so the trigger has to report the exit and the list
    // has to empty.
    seat->SetPosition({8, 10});
    driver->Step(2);
    EXPECT_TRUE(magnet->caughtRigidbodies.empty()) << "let go when it leaves the reach";
}

TEST_F(SlugPartsTest, TheMagnetTurnsItsBodyTowardTheFromToTurnOntoTheLeft)
{
    // The turn that carries the up axis onto the world's left, taken as the orientation.
    struct Case {
        float angle;
        float target;
    };
    // The target is 90 minus the present angle: 45 gives 45, 90 gives 0, -90 gives 180. DeltaAngle
    // compares them as directions, so 180 and -180 count as the same.
    for (const Case& c : {Case{0.0f, 90.0f}, Case{45.0f, 45.0f}, Case{90.0f, 0.0f}, Case{-90.0f, 180.0f}}) {
        EXPECT_NEAR(engine::DeltaAngle(RigidbodyMagnet::TargetAngle(c.angle), c.target), 0.0f, 1e-3f)
            << "at " << c.angle;
    }
}

TEST_F(SlugPartsTest, TheMeshTakesItsSortingLayerWhenCreated)
{
    Flat();
    engine::GameObject* mesh = eng().CreateObject("Slime");
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
    auto* sorting = mesh->AddComponent<SetMeshRendererSortingLayer>();
    sorting->sortingLayerName = "Default";
    sorting->sortingOrder = 7;
    // Called by hand after the fields are set, so this call has to copy them to the renderer. No
    // step follows, which shows that the layer does not wait for a later update.
    sorting->Awake();
    EXPECT_EQ(renderer->sortingOrder(), 7);
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
}

} // namespace
} // namespace tz
