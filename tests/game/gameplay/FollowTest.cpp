#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/FollowWall.h"
#include "hill_objects/hazards/SpikeBall.h"
#include "hill_objects/rescue/RescueFly.h"
#include "hill_objects/rescue/RescueHamster.h"
#include "hill_objects/rescue/RescueShark.h"
#include "hill_objects/rescue/RescueSlug.h"

namespace tz {
namespace {

// A camera that started at `startX` following a kinematic stand-in target placed at will.
class FollowTest : public RunFixture {
protected:
    // Fills target and follow, which are null until then, so a test calls this before anything
    // else.
    void Scene(float startX)
    {
        Build("Follow", [this, startX] {
            engine::Engine& e = engine::Engine::Current();
            target = e.CreateObject("Target");
            target->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
            engine::GameObject* cam = e.CreateObject("GameCamera");
            cam->transform()->SetPosition({startX, 0.0f, -10.0f});
            cam->AddComponent<engine::Camera>();
            follow = cam->AddComponent<FollowTarget>();
            follow->Target = target;
        });
    }
    float ZoomAtCameraX(float x)
    {
        // The camera rides 2 units ahead of its target, hence x - 2. Body and transform are both
        // moved so that they agree whichever one the step reads.
        target->GetComponent<engine::Rigidbody2D>()->SetPosition({x - 2.0f, 0.0f});
        target->transform()->SetPosition({x - 2.0f, 0.0f, 0.0f});
        driver->Step(1);
        return follow->selfCam->zoomFactor();
    }
    engine::GameObject* target = nullptr;
    FollowTarget* follow = nullptr;
};

TEST_F(FollowTest, StartZoomOverTheFirstStretch)
{
    Scene(0.0f);
    EXPECT_NEAR(ZoomAtCameraX(0.0f), 1.25f, 1e-4f);
    // 1.0 is midway between 1.25 at the start and the riding zoom of 0.75. Coming back to 35 later
    // gives 1.0 again, so here the zoom depends on position and not on what came before.
    EXPECT_NEAR(ZoomAtCameraX(35.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(ZoomAtCameraX(80.0f), 0.75f, 1e-4f);
    EXPECT_NEAR(ZoomAtCameraX(35.0f), 1.0f, 1e-4f) << "back on the start stretch after a re-centring";
    EXPECT_FALSE(follow->zoomTween.IsActive());
}

TEST_F(FollowTest, AStartLeftOfZeroLatchesTheRidingView)
{
    Scene(-10.0f);
    EXPECT_NEAR(ZoomAtCameraX(60.0f), 0.75f, 1e-4f);
    // A run started at 0 still has a zoom of 1.0 at x = 35, so 0.75 at 20 shows that the start
    // stretch no longer counts.
    EXPECT_NEAR(ZoomAtCameraX(20.0f), 0.75f, 1e-4f) << "latched";
}

TEST_F(FollowTest, ShakesAreReplacedAndWaitWhileOff)
{
    Scene(0.0f);
    follow->DoShake(2.0f, 0.2f);
    driver->RunFor(0.1);
    follow->DoShake(0.5f, 0.2f);
    // 0.55 seconds outlasts the second shake of 0.5. Had the first stayed in force, 2.0 - 0.65 =
    // 1.35 seconds would be left.
    driver->RunFor(0.55);
    EXPECT_LE(follow->shakeTimer, 0.0f);
    EXPECT_FLOAT_EQ(follow->shakeOffset.x, 0.0f);

    follow->TurnOff();
    follow->DoShake(0.5f, 0.2f);
    driver->RunFor(1.0);
    EXPECT_FLOAT_EQ(follow->shakeTimer, 0.5f) << "the timer runs only while placing";
}

TEST_F(FollowTest, TheLeftEdgeNeverPassesTheWall)
{
    Scene(0.0f);
    engine::GameObject* limit = eng().CreateObject("Limit");
    limit->transform()->SetPosition({50.0f, 0.0f, 0.0f});
    engine::GameObject* corner = eng().CreateObject("Anchor (UpperLeft)", follow->gameObject());
    // The corner marks the left edge of the view, 10 units left of the camera. With the limit at
    // 50 the camera cannot go below 50 + 10 = 60, although the target asks for 30.
    corner->transform()->SetLocalPosition({-10.0f, 5.0f, 0.0f});
    follow->Limit = limit;
    ZoomAtCameraX(30.0f);
    EXPECT_FLOAT_EQ(follow->transform()->position().x, 60.0f);
}

TEST_F(FollowTest, FreeCameraStopsTheCameraAndTheWall)
{
    Scene(0.0f);
    engine::GameObject* limit = eng().CreateObject("FollowWall");
    auto* wall = limit->AddComponent<FollowWall>();
    follow->Limit = limit;
    follow->StartFreeCam();
    EXPECT_FALSE(follow->isEnabled);
    EXPECT_FALSE(wall->isEnabled);
    EXPECT_EQ(LogCount("free camera on"), 1);
    follow->StopFreeCam();
    EXPECT_TRUE(follow->isEnabled);
    EXPECT_TRUE(wall->isEnabled);
    EXPECT_EQ(LogCount("free camera off"), 1);
}

TEST_F(FollowTest, ASpikeBallHoldFreezesTheCamera)
{
    Scene(0.0f);
    engine::GameObject* character = eng().CreateObject("Wobzel");
    character->AddComponent<engine::Rigidbody2D>();
    auto* wobzel = character->AddComponent<Wobzel>();
    follow->Target = character;
    engine::GameObject* ball = eng().CreateObject("SpikeBall");
    ball->AddComponent<SpikeBall>();
    ball->AddComponent<engine::Rigidbody2D>();
    driver->Step(2);
    wobzel->AttachWobzel(ball);
    engine::Vec3 before = follow->transform()->position();
    follow->DoShake(1.0f, 0.5f);
    ball->transform()->SetPosition({20.0f, 3.0f, 0.0f});
    driver->Step(3);
    EXPECT_FLOAT_EQ(follow->transform()->position().x, before.x);
    // Still the full 1.0 after three steps: the hold stops the placing altogether, shake included.
    EXPECT_FLOAT_EQ(follow->shakeTimer, 1.0f);
}

class WallTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        LoadRun();
        wall = eng().CreateObject("FollowWall")->AddComponent<FollowWall>();
    }
    Wobzel& W() { return *Wobzel::instance.Get(); }
    // Places the character and moves the wall at once. The body is left Kinematic, and the
    // character must exist, so LoadRun has to come first.
    void Put(float x)
    {
        W().GetBody()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        W().transform()->SetPosition({x, 5.0f, -5.0f});
        wall->Move();
    }
    FollowWall* wall = nullptr;
};

TEST_F(WallTest, TrailsWithoutGoingBackAndPushesTheCharacterOn)
{
    Put(100.0f);
    // The wall trails by 25: 100 - 25 = 75.
    EXPECT_FLOAT_EQ(wall->transform()->position().x, 75.0f);
    engine::GameObject* ride = eng().CreateObject("Flatchy");
    ride->transform()->SetPosition({60.0f, 5.0f, 0.0f});
    W().AttachWobzel(ride);
    Put(60.0f);
    EXPECT_TRUE(W().isAttached) << "an unrelated ride is left alone";
    W().DetachWobzel();
    // From 60 the wall would go to 35, but it stays at 75, and the loose character is set down 5
    // in front of it, at 80.
    Put(60.0f);
    EXPECT_FLOAT_EQ(wall->transform()->position().x, 75.0f);
    EXPECT_FLOAT_EQ(W().transform()->position().x, 80.0f);
}

// Thrown back hard (a boulder's bounce), the character must not keep slipping behind the wall, off the
// left end of the ground: it is sent on rightward, at least as fast as a rescue ride.
TEST_F(WallTest, ACharacterThrownBackIsSentOn)
{
    Put(100.0f);
    for (const engine::Vec2 thrown : {engine::Vec2{-36.0f, -5.0f}, engine::Vec2{-1.0f, 2.0f}}) {
        W().transform()->SetPosition({60.0f, 5.0f, -5.0f});
        W().GetBody()->SetVelocity(thrown);
        wall->Move();
        EXPECT_FLOAT_EQ(W().transform()->position().x, 80.0f);
        // The speed is turned around but not let below 7: -36 becomes 36, while -1 becomes 7.
        EXPECT_FLOAT_EQ(W().GetBody()->velocity().x, std::max(-thrown.x, 7.0f));
        EXPECT_FLOAT_EQ(W().GetBody()->velocity().y, thrown.y);
    }
}

TEST_F(WallTest, ARescueFlyBehindTheWallIsSentOn)
{
    Put(100.0f);
    engine::GameObject* fly = eng().CreateObject("RescueFly");
    fly->AddComponent<RescueFly>();
    auto* body = fly->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.0f);
    fly->transform()->SetPosition({100.0f, 5.0f, 0.0f});
    W().AttachWobzel(fly);
    // Thrown back with its rider.
    fly->transform()->SetPosition({60.0f, 5.0f, 0.0f});
    body->SetVelocity({-3.0f, 1.0f});
    wall->Move();
    EXPECT_FLOAT_EQ(body->velocity().x, 7.0f);
    EXPECT_FLOAT_EQ(body->velocity().y, 1.0f);
    // The fly is put 2 in front of the wall, 75 + 2 = 77, closer than the 5 given to a character
    // without a ride.
    EXPECT_FLOAT_EQ(fly->transform()->position().x, 77.0f);
    EXPECT_TRUE(W().isAttached);
}

// Of the other rescues only the hamster ball is sent on as the fly is; the slug and the shark are left
// to the wall's rule for any other ride.
TEST_F(WallTest, OnlyTheHamsterBallOfTheOtherRescuesIsSentOnLikeTheFly)
{
    struct Case {
        const char* name;
        void (*add)(engine::GameObject& ride);
        bool sentOn;
    };
    const Case cases[] = {
        {"RescueHamster", [](engine::GameObject& ride) { ride.AddComponent<RescueHamster>(); }, true},
        {"RescueSlug", [](engine::GameObject& ride) { ride.AddComponent<RescueSlug>(); }, false},
        {"RescueShark", [](engine::GameObject& ride) { ride.AddComponent<RescueShark>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the character back in front for each ride; the wall stands at 75 in every round.
        Put(100.0f);
        engine::GameObject* ride = eng().CreateObject(c.name);
        c.add(*ride);
        auto* body = ride->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        ride->transform()->SetPosition({100.0f, 5.0f, 0.0f});
        W().AttachWobzel(ride);
        ride->transform()->SetPosition({60.0f, 5.0f, 0.0f});
        body->SetVelocity({-3.0f, 1.0f});
        wall->Move();
        EXPECT_FLOAT_EQ(body->velocity().x, c.sentOn ? 7.0f : -3.0f);
        EXPECT_FLOAT_EQ(ride->transform()->position().x, c.sentOn ? 77.0f : 60.0f);
        EXPECT_TRUE(W().isAttached);
        // Detached before the ride is destroyed, so the next round starts with a free character
        // and no tie to a removed object.
        W().DetachWobzel();
        eng().Destroy(ride);
        driver->Step(1);
    }
}

} // namespace
} // namespace tz
