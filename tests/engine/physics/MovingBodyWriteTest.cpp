#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../CaseNames.h"
#include "PhysicsTestScene.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

using engine_test::PrintTo;

// The fixed step the scene steps by.
constexpr float H = 1.0f / 60.0f;

// A ball rolling on its own in an empty world, under a rig of plain objects, beside a ball nothing
// touches. The world places and damps only the bodies whose transforms code wrote and those it was
// told about, so every way a body's transform or settings change must still reach its body.
class MovingBodies : public PhysicsScene {
public:
    using PhysicsScene::Object;
    using PhysicsScene::Steps;

    GameObject* rig = Object("Rig", {0, 0});
    GameObject* arm = Object("Arm", {0, 0}, rig);
    GameObject* ball = Object("Ball", {1, 0}, arm);
    GameObject* idle = Object("Idle", {-4, 0});
    Rigidbody2D* ballBody = nullptr;
    Rigidbody2D* idleBody = nullptr;

protected:
    void SetUp() override
    {
        world.SetGravity({0, 0});
        ballBody = Body(ball);
        idleBody = Body(idle);
        for (Rigidbody2D* rb : {ballBody, idleBody}) {
            rb->SetAngularDrag(0.0f);
        }
        Ball(ball, 0.25f);
        Ball(idle, 0.25f);
        Steps(2);
        ballBody->SetVelocity({6, 0});
        ballBody->SetAngularVelocity(90.0f);
        Steps(2); // nothing is waiting for the world any more
    }
};

struct BodyWriteCase {
    std::string name;
    // Writes after the scene has settled; returns where the ball's body should then be.
    std::function<Vec2(MovingBodies&)> write;
};

class MovingBodyWrite : public MovingBodies, public ::testing::WithParamInterface<BodyWriteCase> {};

TEST_P(MovingBodyWrite, TeleportsTheBodyAtTheNextStep)
{
    const Vec2 expected = GetParam().write(*this);
    Steps(1);
    // Teleports keep the velocity: one step's roll on from where it was put.
    EXPECT_NEAR(ballBody->position().x, expected.x + 6.0f * H, 1e-3f);
    EXPECT_NEAR(ballBody->position().y, expected.y, 1e-3f);
    EXPECT_NEAR(idleBody->position().x, -4.0f, 1e-6f) << "the idle ball moved";
}

const BodyWriteCase bodyWriteCases[] = {
    {"its own transform",
     [](MovingBodies& s) {
         s.ball->transform()->SetPosition({5, 2, 0});
         return Vec2{5, 2};
     }},
    {"an ancestor two levels up",
     [](MovingBodies& s) {
         const Vec2 at = s.ballBody->position();
         s.rig->transform()->SetPosition({0, 3, 0});
         return at + Vec2{0, 3};
     }},
    {"moved under a parent that has no physics below it",
     [](MovingBodies& s) {
         GameObject* other = s.Object("Other", {10, 0});
         s.Steps(1);
         const Vec2 local = s.ball->transform()->localPosition().xy();
         s.ball->transform()->SetParent(other->transform(), false);
         return Vec2{10, 0} + local;
     }},
    {"written while parked, then back",
     [](MovingBodies& s) {
         s.ball->SetActive(false);
         s.ball->transform()->SetPosition({4, 4, 0});
         s.Steps(2);
         s.ball->SetActive(true);
         s.ballBody->SetVelocity({6, 0});
         return Vec2{4, 4};
     }},
};

INSTANTIATE_TEST_SUITE_P(Writes, MovingBodyWrite, ::testing::ValuesIn(bodyWriteCases),
                         engine_test::CaseNamed{});

TEST_F(MovingBodies, ABodyWithoutCollidersFollowsCodeWrites)
{
    GameObject* anchor = Object("Anchor", {0, 5});
    Rigidbody2D* rb = Body(anchor);
    Steps(2);
    anchor->transform()->SetPosition({3, -2, 0});
    Steps(1);
    EXPECT_NEAR(rb->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, -2.0f, 1e-4f);
}

// What one fixed step of the given length should leave of the ball's velocity (6 units/s) and spin
// (90 deg/s), nothing having written its transform.
struct SettingCase {
    std::string name;
    std::function<void(MovingBodies&)> change;
    float stepLength; // in fixed steps of H
    Vec2 velocity;
    float spin;
};

class BodySetting : public MovingBodies, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(BodySetting, TakesEffectAtTheNextStepWithoutAWrite)
{
    const SettingCase& c = GetParam();
    c.change(*this);
    const float x = ballBody->position().x;
    world.Step(H * c.stepLength);
    EXPECT_NEAR(ballBody->velocity().x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(ballBody->velocity().y, c.velocity.y, 1e-3f);
    EXPECT_NEAR(ballBody->angularVelocity(), c.spin, 1e-2f);
    if (c.velocity.x == 0.0f) {
        EXPECT_NEAR(ballBody->position().x, x, 1e-5f) << "the frozen axis moved";
    }
}

const SettingCase settingCases[] = {
    {"drag",
     [](MovingBodies& s) { s.ballBody->SetDrag(10.0f); },
     1.0f,
     {6.0f / (1.0f + 10.0f * H), 0},
     90.0f},
    {"angular drag",
     [](MovingBodies& s) { s.ballBody->SetAngularDrag(20.0f); },
     1.0f,
     {6, 0},
     90.0f / (1.0f + 20.0f * H)},
    {"a frozen axis",
     [](MovingBodies& s) {
         s.ballBody->SetVelocity({6, 1});
         s.ballBody->SetConstraints(FreezePositionX);
     },
     1.0f,
     {0, 1},
     90.0f},
    // Drag set while parked is worked out for the body once it is back.
    {"drag set while parked",
     [](MovingBodies& s) {
         s.ball->SetActive(false);
         s.ballBody->SetDrag(10.0f);
         s.Steps(1);
         s.ball->SetActive(true);
         s.ballBody->SetVelocity({6, 0});
         s.ballBody->SetAngularVelocity(90.0f);
     },
     1.0f,
     {6.0f / (1.0f + 10.0f * H), 0},
     90.0f},
    // The drag of a step divides the velocity by (1 + h * drag) whatever the step's length.
    {"a longer step with drag set long before",
     [](MovingBodies& s) {
         s.ballBody->SetDrag(10.0f);
         s.Steps(1);
         s.ballBody->SetVelocity({6, 0});
     },
     2.0f,
     {6.0f / (1.0f + 20.0f * H), 0},
     90.0f},
};

INSTANTIATE_TEST_SUITE_P(Settings, BodySetting, ::testing::ValuesIn(settingCases), engine_test::CaseNamed{});

// A body made kinematic after its parent body started moving must follow the parent's pose (written
// back by physics, not by code) from then on.
TEST_F(MovingBodies, ABodyMadeKinematicFollowsItsMovingParent)
{
    GameObject* cart = Object("Cart", {0, 6});
    Rigidbody2D* cartBody = Body(cart);
    Ball(cart, 0.5f);
    GameObject* rider = Object("Rider", {0, 7}, cart);
    Rigidbody2D* riderBody = Body(rider);
    Ball(rider, 0.25f);
    Steps(2);
    cartBody->SetVelocity({3, 0});
    riderBody->SetBodyType(RigidbodyType2D::Kinematic);
    riderBody->SetVelocity({0, 0});
    Steps(30);
    EXPECT_NEAR(cart->transform()->position().x, 1.5f, 0.05f);
    EXPECT_NEAR(riderBody->position().x, cart->transform()->position().x, 3.0f * H + 1e-3f);
    EXPECT_NEAR(rider->transform()->position().x, cart->transform()->position().x, 1e-3f);

    // Dynamic again, it no longer follows: it keeps the velocity it was last given.
    riderBody->SetBodyType(RigidbodyType2D::Dynamic);
    riderBody->SetVelocity({0, 0});
    Steps(30);
    EXPECT_NEAR(rider->transform()->position().x, 1.5f, 0.1f);
    EXPECT_NEAR(cart->transform()->position().x, 3.0f, 0.05f);
}

TEST_F(MovingBodies, BodiesRemovedWhileWaitingForTheWorldLeaveItsLists)
{
    GameObject* platform = Object("Platform", {0, -3});
    Rigidbody2D* platformBody = Body(platform, RigidbodyType2D::Kinematic);
    Box(platform, {2, 0.2f});
    Steps(2);
    platformBody->SetDrag(1.0f); // waiting for the next step, and placed at every step
    ballBody->SetDrag(1.0f);
    engine.DestroyImmediate(platform);
    engine.DestroyImmediate(ball);
    idle->transform()->SetPosition({-6, 0, 0});
    Steps(3);
    EXPECT_NEAR(idleBody->position().x, -6.0f, 1e-4f);
}

} // namespace
