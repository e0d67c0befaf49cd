/*
 * Checks how a line, a trail and a particle system behave, by reading screen pixels and component
 * counts. Line smoothing is tested on plain points without an engine. The other tests share a
 * fixture that gives each one its own driver, a 200 x 100 headless window and an orthographic
 * camera on black. They change a component's public fields, advance the driver where time matters,
 * at 60 steps to a second, and then read the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderService.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "support/ScreenPixels.h"
#include "support/TestDriver.h"

using namespace engine;

TEST(LineSmoothTest, KeepsInputPointsAndAddsTruncatedPiecesPerSpan)
{
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        float step;
        std::size_t expected;
    };
    // A span gets its length divided by the step, cut to a whole number but at least one, and the
    // first point is added once. So 0.25 / 0.1 gives 2 pieces and 3 points, and a last span of 0.5
    // at step 1 still counts as 1.
    const std::vector<Case> cases = {
        {"empty", {}, 0.1f, 0},
        {"one point", {{1, 1, 0}}, 0.1f, 1},
        {"span shorter than a step", {{0, 0, 0}, {0.05f, 0, 0}}, 0.1f, 2},
        {"2.5 steps make 2 pieces", {{0, 0, 0}, {0.25f, 0, 0}}, 0.1f, 3},
        {"three spans of 4, 1 and 0 pieces",
         {{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {4, 1.5f, 0}},
         1.0f,
         4 + 1 + 1 + 1},
        {"zero step keeps the input", {{0, 0, 0}, {5, 0, 0}}, 0, 2},
    };
    for (const Case& c : cases) {
        const std::vector<Vec3> out = LineRenderer::Smooth(c.points, c.step);
        EXPECT_EQ(out.size(), c.expected) << c.what;
        // Every input point appears, in order.
        std::size_t at = 0;
        for (const Vec3& p : c.points) {
            while (at < out.size() && !(out[at] == p)) {
                ++at;
            }
            EXPECT_LT(at, out.size()) << c.what;
        }
    }
    // On a straight line the fit stays on it and moves forward.
    const auto straight = LineRenderer::Smooth({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.25f);
    // Two spans of length 1 at step 0.25 give 1 + 4 + 4 = 9 points, with the middle input point at
    // index 4.
    ASSERT_EQ(straight.size(), 9u);
    for (std::size_t i = 1; i < straight.size(); ++i) {
        EXPECT_NEAR(straight[i].y, 0, 1e-5f);
        EXPECT_GT(straight[i].x, straight[i - 1].x);
    }
    EXPECT_EQ(straight[4], Vec3(1, 0, 0));
}

class EffectsTest : public testing::Test {
protected:
    void SetUp() override
    {
        service().AttachWindow(Window::OpenHeadless(200, 100));
        GameObject* cameraObject = driver.engine().CreateObject("Camera");
        auto* camera = cameraObject->AddComponent<Camera>();
        // The view is 2 units high on 100 pixels, so one unit is 50 pixels and world y = 0 lies 50
        // pixels above the bottom.
        camera->SetOrthographicSize(1.0f);
        camera->SetBackgroundColor(Color::Black());
    }
    RenderService& service() { return driver.engine().Service<RenderService>(); }
    std::uint32_t ScreenPixel(int x, int y) { return tz::ScreenPixels::FromBottomLeft(service(), x, y); }
    tz::TestDriver driver;
};

TEST_F(EffectsTest, LineDrawsItsWidthInWorldOrLocalSpace)
{
    GameObject* object = driver.engine().CreateObject("Line");
    auto* line = object->AddComponent<LineRenderer>();
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    line->SetWidth(0.2f); // 10 pixels
    line->SetColors(Color::FromBytes(255, 255, 0), Color::FromBytes(255, 255, 0));
    EXPECT_EQ(ScreenPixel(100, 52), 0xffff00ffu);
    EXPECT_EQ(ScreenPixel(100, 60), 0x000000ffu);
    object->transform()->SetPosition(Vec3(0, 0.5f, 0));
    EXPECT_EQ(ScreenPixel(100, 52), 0xffff00ffu); // world space ignores the transform
    line->useWorldSpace = false;
    EXPECT_EQ(ScreenPixel(100, 52), 0x000000ffu);
    // In local space the offset of 0.5 units lifts the band by 25 pixels, from rows 45 to 55 up to
    // rows 70 to 80.
    EXPECT_EQ(ScreenPixel(100, 75), 0xffff00ffu);
}

TEST_F(EffectsTest, TrailFollowsAndFadesAndClears)
{
    GameObject* object = driver.engine().CreateObject("Trail");
    auto* trail = object->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    for (int i = 0; i < 10; ++i) {
        object->transform()->SetPosition(Vec3(i * 0.1f, 0, 0));
        // Ten steps take about 0.17 s, less than the trail time of 0.25 s, so no point may expire
        // before the count is read.
        driver.Step(1);
    }
    EXPECT_GE(trail->positionCount(), 10);
    const int count = trail->positionCount();
    driver.Step(30); // standing still: old points expire
    EXPECT_LT(trail->positionCount(), count);
    EXPECT_LE(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectsTest, ParticlesEmitOnGameTimeAndStopLetsLiveOnesFinish)
{
    GameObject* object = driver.engine().CreateObject("Puff");
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->emission.rateOverTime = 60;
    particles->main.startLifetimeMin = particles->main.startLifetimeMax = 0.5f;
    driver.Step(30); // 0.5 s: about 30 particles, none expired yet
    EXPECT_GE(particles->particleCount(), 28);
    EXPECT_LE(particles->particleCount(), 31);
    EXPECT_TRUE(particles->IsAlive());

    // Editable while running.
    particles->emission.rateOverTime = 0;
    particles->main.startLifetimeMultiplier = 2;
    particles->Stop();
    EXPECT_TRUE(particles->IsAlive());
    // Live particles must keep the 0.5 s they were born with. Forty steps, about 0.67 s, outlast
    // that, but the youngest would still be alive if the doubled lifetime reached them.
    driver.Step(40);
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_FALSE(particles->IsAlive());

    particles->emission.rateOverTime = 60;
    particles->Play();
    Time::SetTimeScale(0);
    driver.Step(10);
    EXPECT_EQ(particles->particleCount(), 0); // game time stopped
    Time::SetTimeScale(1);
    driver.Step(10);
    EXPECT_GT(particles->particleCount(), 0);
    particles->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(particles->IsAlive());

    // Rate over distance: moving 1 unit at 20 per unit gives about 20.
    particles->emission.rateOverTime = 0;
    particles->emission.rateOverDistance = 20;
    // The multiplier of 2 is still set, so new particles live 1 s and none expires during the 11
    // steps that follow.
    particles->Play();
    driver.Step(1);
    for (int i = 1; i <= 10; ++i) {
        object->transform()->SetPosition(Vec3(i * 0.1f, 0, 0));
        driver.Step(1);
    }
    EXPECT_NEAR(particles->particleCount(), 20, 1);
    // The cap now lies below the live count: Emit finds no room, yet the particles already alive
    // stay.
    particles->main.maxParticles = 5;
    particles->Emit(100);
    EXPECT_EQ(particles->particleCount(), 20);
}

TEST_F(EffectsTest, ParticleShapeArcAndGravityShapeTheMotion)
{
    GameObject* object = driver.engine().CreateObject("Fountain");
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->main.playOnAwake = false;
    // A zero radius and a zero arc leave one start point and one direction, so the motion can be
    // worked out by hand.
    particles->shape.radius = 0;
    particles->shape.arc = 0;
    particles->shape.rotation = 90; // straight up
    particles->main.startSpeedMin = particles->main.startSpeedMax = 2;
    particles->main.gravityModifier = 1;
    particles->Emit(1);
    particles->Simulate(0.1f);
    const Bounds b = particles->WorldBounds();
    // At speed 2 the particle rises 0.2 in 0.1 s and gravity takes off 9.81 * 0.1 * 0.1 = 0.0981.
    // Half of the remaining 0.1019 is about 0.051.
    EXPECT_NEAR(b.center.y, (0.2f - 0.0981f) / 2, 0.02f);
    EXPECT_FALSE(particles->isPlaying());
}
