/*
 * Checks the shape of the ground and how the hill keeps a moving window of it in the scene. The
 * first fixture uses a bare hill object and calls the height function and the array steps
 * directly: InitSamples sizes the arrays, RebuildWindow fills them and UploadWindow passes them
 * on. The second loads the run, where a frame step moves the window after the character or a fixed
 * centre and rebuilds meshes, lines and collider around currX. Several expectations rest on the
 * default window of 40 units with a sample every 0.5, so its first sample lies 20 behind the
 * centre.
 */
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/base/Noise.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SlicedSprite.h"
#include "gameplay/DecorationStats.h"

namespace tz {
namespace {

// The hill's shape without a scene: the height function, the samples and the window's arrays.
class HillShapeTest : public ::testing::Test {
protected:
    // The current world is static and one test leaves it at 1, so it goes back to 0 for whichever
    // test runs next.
    void TearDown() override { SaveManager::currentWorld = 0; }
    ProceduralTerrain hill;
};

// Up to and including x = 30 a height query gives just the negated vertical world offset, here -3,
// whatever the seed.
TEST_F(HillShapeTest, GroundIsFlatBeforeTheSlopeWhateverTheStartRipple)
{
    hill.seed = 17.0f;
    hill.worldOffsetY = 3.0f;
    for (float x : {-100.0f, -25.0f, 0.0f, 12.3f, 30.0f}) {
        EXPECT_FLOAT_EQ(hill.GetGroundHeightAbsolute(x), -3.0f) << x;
    }
    // The drawn ground ripples there, the queries do not.
    hill.currX = 0.0f;
    bool rippled = false;
    // With the centre at 0 the 81 samples run from -20 to 20, all before the slope. The bottom
    // edge stays 50 below the flat level, -3 - 50 = -53, and does not follow the ripple.
    for (int i = 0; i < 81; ++i) {
        const SamplePoint p = hill.GetSamplePoint(static_cast<float>(i));
        rippled = rippled || std::fabs(p.TopVertex.y + 3.0f) > 0.01f;
        EXPECT_FLOAT_EQ(p.BottomVertex.y, -53.0f);
        EXPECT_TRUE(p.StartArea);
    }
    EXPECT_TRUE(rippled);
}

TEST_F(HillShapeTest, SlopeStartsSmoothlyAndFallsThreeQuartersPerUnit)
{
    hill.seed = 64.0f;
    EXPECT_NEAR(hill.GroundHeight(30.001f), 0.0f, 0.001f);
    // The line itself gives -0.75 * (30.1 - 30) = -0.075 here. The tolerance of 0.08 is for the
    // bumps, which are still close to nothing.
    EXPECT_NEAR(hill.GroundHeight(30.1f), -0.075f, 0.08f) << "the bumps only grow in";
    // Past the blend the bumps stay bounded around the falling line.
    for (float x = 51.0f; x < 3000.0f; x += 7.3f) {
        // At x = 1030, for example, the line is at -0.75 * 1000 = -750, and the ground has to lie
        // within 16 of that.
        EXPECT_NEAR(hill.GroundHeight(x), -0.75f * (x - 30.0f), 16.0f) << x;
    }
    // Over 20000 units the bumps hardly count: 16 at each end changes the average slope by at most
    // 32 / 20000 = 0.0016, which is inside the tolerance of 0.002.
    EXPECT_NEAR((hill.GroundHeight(100.0f) - hill.GroundHeight(20100.0f)) / 20000.0f, 0.75f, 0.002f);
}

TEST_F(HillShapeTest, BothHillsShareTheMainGroundButNotTheRidges)
{
    hill.seed = 5.0f;
    hill.currX = 200.0f;
    std::vector<float> ground;
    std::vector<float> ridge;
    for (int world : {0, 1}) {
        SaveManager::currentWorld = world;
        // Nine samples per world, 0 to 80 in tens, are appended one world after the other. Entry i
        // of the first half and entry half + i are therefore the same sample on the two hills.
        for (int i = 0; i < 81; i += 10) {
            const SamplePoint p = hill.GetSamplePoint(static_cast<float>(i));
            ground.push_back(p.TopVertex.y);
            ridge.push_back(p.BGVertex.y);
        }
    }
    const size_t half = ground.size() / 2;
    bool ridgesDiffer = false;
    for (size_t i = 0; i < half; ++i) {
        EXPECT_FLOAT_EQ(ground[i], ground[half + i]) << i;
        // One differing ridge sample is enough, since the ridges of the two hills may still meet
        // at single points.
        ridgesDiffer = ridgesDiffer || ridge[i] != ridge[half + i];
    }
    EXPECT_TRUE(ridgesDiffer);
}

TEST_F(HillShapeTest, SampleCountRoundsHalfToEven)
{
    struct Case {
        float chunkWidth;
        int samples;
    };
    // The count is the width divided by 0.5, rounded, plus 1. 40.25 gives 80.5, which rounds to
    // the even 80 and so 81 samples; 40.75 gives 81.5, which rounds to 82 and so 83. Rounding
    // halves up would make the first one 82.
    for (Case c : {Case{40.0f, 81}, Case{40.25f, 81}, Case{40.75f, 83}}) {
        hill.chunkWidth = c.chunkWidth;
        hill.InitSamples(-1);
        EXPECT_EQ(hill.samples, c.samples) << c.chunkWidth;
        EXPECT_EQ(hill.vertices.size(), 2u * static_cast<size_t>(c.samples));
        // Each gap between two samples takes two triangles, so 81 samples need 6 * 80 = 480
        // indices.
        EXPECT_EQ(hill.triangles.size(), 6u * static_cast<size_t>(c.samples) - 6u);
        EXPECT_EQ(hill.edgePoints.size(), static_cast<size_t>(c.samples));
    }
    // A positive argument is used as the count itself; the -1 above asks for it to be worked out
    // from the chunk width.
    hill.InitSamples(7);
    EXPECT_EQ(hill.samples, 7);
}

// Compares the height at the start index with the four before it. The ground is flat when none
// differs by more than the threshold, upwards or downwards.
TEST_F(HillShapeTest, HeightSamplerFindsFlatGround)
{
    auto points = [](std::vector<float> heights) {
        std::vector<engine::Vec3> result;
        for (float h : heights) {
            result.emplace_back(0.0f, h, 0.0f);
        }
        return result;
    };
    struct Case {
        const char* name;
        std::vector<float> heights;
        int start;
        bool flat;
    };
    // Start 3 would need index -1, so it is not flat even with equal heights. Start 5 reads
    // indices 5 down to 1, which is why the 9 at index 0 does no harm. A difference of exactly 0.5
    // still passes and 0.51 does not.
    for (const Case& c : {Case{"start before enough samples", {1, 1, 1, 1, 1}, 3, false},
                          Case{"five equal", {9, 1, 1, 1, 1, 1}, 5, true},
                          Case{"one within the threshold", {9, 1, 1.5f, 1, 1, 1}, 5, true},
                          Case{"one 0.51 higher", {1, 1, 1.51f, 1, 1, 1}, 5, false},
                          Case{"the oldest of the five 0.51 lower", {1, 0.49f, 1, 1, 1, 1}, 5, false}}) {
        EXPECT_EQ(ProceduralTerrain::HeightSampler(points(c.heights), c.start, 4, 0.5f), c.flat) << c.name;
    }
}

TEST_F(HillShapeTest, WindowTrianglesRunColumnByColumn)
{
    hill.InitSamples(3);
    hill.RebuildWindow();
    hill.UploadWindow();
    // With 3 samples the top points are 0 to 2 and the bottom points 3 to 5. The first column is
    // 0, 4, 3 and 0, 1, 4, the second the same with 1 added. The order within a triangle decides
    // which side faces the camera, so it must be kept.
    EXPECT_EQ(hill.triangles, (std::vector<int>{0, 4, 3, 0, 1, 4, 1, 5, 4, 1, 2, 5}));
    EXPECT_FLOAT_EQ(hill.edgePoints[2].x, hill.vertices[2].x);
    EXPECT_FLOAT_EQ(hill.edgePoints[2].y, hill.vertices[2].y);
}

// The hill in the run scene: its chunks, lines, collider and window.
class HillTest : public RunFixture {
protected:
    ProceduralTerrain& Hill() { return *ProceduralTerrain::instance; }
    // Moves the character in x and y but keeps its depth.
    void PlaceWobzel(float x, float y)
    {
        Wobzel::instance->transform()->SetPosition({x, y, Wobzel::instance->transform()->position().z});
    }
};

// Ties the sizes together: 81 samples make 162 vertices, 480 triangle indices and 80 lines, one
// for each gap between samples.
TEST_F(HillTest, BaseChunkHoldsMeshesLinesAndTheOneWayCollider)
{
    LoadRun();
    ProceduralTerrain& hill = Hill();
    EXPECT_EQ(hill.samples, 81);
    for (auto [path, z] : {std::pair{"ProceduralTerrain/Background Chunk", 5.0f},
                           std::pair{"ProceduralTerrain/Foreground Chunk", -10.0f}}) {
        engine::GameObject* object = driver->Find(path);
        ASSERT_NE(object, nullptr) << path;
        EXPECT_FLOAT_EQ(object->transform()->localPosition().z, z);
    }
    EXPECT_TRUE(hill.chunk->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_TRUE(hill.bgchunk->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(hill.fgchunk->GetComponent<engine::MeshRenderer>()->enabled()) << "built, not drawn";
    EXPECT_EQ(hill.meshfilter->vertices.size(), 162u);
    EXPECT_EQ(hill.meshfilter->triangles.size(), 480u);
    EXPECT_EQ(hill.bgmeshfilter->vertices[5].y, hill.bgvertices[5].y);

    EXPECT_EQ(hill.lineContainer->children().size(), 80u);
    for (const auto& line : hill.lineContainer->children()) {
        EXPECT_EQ(line->name(), "Line");
    }
    ASSERT_EQ(hill.lines.size(), 80u);
    ASSERT_NE(hill.lines[10].Get(), nullptr);

    auto* collider = hill.chunk->GetComponent<engine::EdgeCollider2D>();
    ASSERT_NE(collider, nullptr);
    // The platform effector acts only on a collider that is marked for it; without the flag the
    // ground would be solid from below as well.
    EXPECT_TRUE(collider->usedByEffector());
    EXPECT_EQ(collider->sharedMaterial(), hill.physicsMat);
    auto* effector = hill.chunk->GetComponent<engine::PlatformEffector2D>();
    ASSERT_NE(effector, nullptr);
    EXPECT_FLOAT_EQ(effector->surfaceArc, 210.0f);
    // Half the arc is 105 degrees, so turned by -45 it spans -150 to 60. That still contains 0,
    // the direction of flat ground.
    EXPECT_FLOAT_EQ(effector->rotationalOffset, -45.0f);
    EXPECT_FALSE(effector->useColliderMask);
    EXPECT_EQ(LogCount("must sit at the scene origin"), 0);
}

TEST_F(HillTest, LinesReachBackFromEachSampleToTheOneBefore)
{
    LoadRun();
    ProceduralTerrain& hill = Hill();
    hill.currX = 80.0f;
    hill.RegenChunk();
    const engine::Vec3 a = hill.vertices[40];
    const engine::Vec3 b = hill.vertices[41];
    engine::SlicedSprite* line = hill.lines[40].Get();
    EXPECT_FLOAT_EQ(line->transform()->localPosition().x, b.x);
    EXPECT_FLOAT_EQ(line->transform()->localPosition().y, b.y);
    const float length = std::hypot(a.x - b.x, a.y - b.y);
    // Line sizes count 100 to a scene unit, so a level gap of 0.5 gives a length of 50.
    EXPECT_NEAR(line->dimensions().x, length * 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(line->dimensions().y, hill.lineThickness);
    const float expected = std::atan2(a.y - b.y, a.x - b.x) * 180.0f / 3.14159265f;
    // The angle is read back in the range 0 to 360 while atan2 also gives negative values. Adding
    // 360 and taking the remainder turns -170 into 190 and leaves 143 as it is.
    EXPECT_NEAR(line->transform()->localEulerAngles().z, std::fmod(expected + 360.0f, 360.0f), 0.01f);

    // Two samples on one spot give a line of no length, unturned.
    hill.sampleWidth = 0.0f;
    hill.RegenChunk();
    EXPECT_FLOAT_EQ(hill.lines[0]->dimensions().x, 0.0f);
    EXPECT_FLOAT_EQ(hill.lines[0]->transform()->localEulerAngles().z, 0.0f);
}

TEST_F(HillTest, GroundQueriesAndDecorationsFollowTheGround)
{
    LoadRun();
    ProceduralTerrain& hill = Hill();
    PlaceWobzel(-20.0f, -0.5f);
    EXPECT_FLOAT_EQ(hill.GetGroundHeightRelativeWobzel(), -0.5f) << "below the ground reads negative";
    engine::GameObject* tree = eng().CreateObject("Tree", hill.fg.Get());
    tree->transform()->SetLocalPosition({120.0f, 0.0f, 0.0f});
    // AlignObjects adds this offset to the ground height at the tree's x, so the tree's own
    // starting height does not matter.
    tree->AddComponent<DecorationStats>()->yOffset = -3.0f;
    engine::GameObject* dark = eng().CreateObject("Tree", hill.bgdark.Get());
    dark->transform()->SetLocalPosition({120.0f, 7.0f, 0.0f});
    hill.AlignObjects();
    EXPECT_FLOAT_EQ(tree->transform()->localPosition().y, hill.GetGroundHeightAbsolute(120.0f) - 3.0f);
    EXPECT_FLOAT_EQ(dark->transform()->localPosition().y, 7.0f) << "the dark trees stay put";
    EXPECT_NEAR(hill.GetGroundHeightToObject(*tree), -3.0f, 1e-4f);

    // CheckChunkTransforms has to find a lost layer again by its place in the scene.
    hill.fg = nullptr;
    hill.CheckChunkTransforms();
    EXPECT_EQ(hill.fg.Get(), driver->Find("ProceduralTerrain/Chunk/Objects/FG"));
}

TEST_F(HillTest, HillOffTheOriginSaysSo)
{
    // Builds the hill alone, raised by 2, and expects the warning once. The base chunk test checks
    // that a normal load does not log it.
    Build("Hill Moved", []() {
        ProceduralTerrain* hill = GameplayScenes::BuildHill(nullptr);
        hill->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
    });
    EXPECT_EQ(LogCount("must sit at the scene origin"), 1);
}

// The centre follows the character rounded to whole units and changes only when that gives a
// larger number. 10.4 stays at 10 and 10.6 moves to 11, going back to 5 leaves it at 14, and a
// jump to 40 is taken in one step.
TEST_F(HillTest, WindowMovesOnByWholeUnitsAndNeverBack)
{
    LoadRun();
    ProceduralTerrain& hill = Hill();
    EXPECT_FLOAT_EQ(hill.currX, -25.0f) << "starts at the character";
    struct Step {
        float x;
        float currX;
    };
    for (Step s : {Step{10.2f, 10.0f}, Step{10.4f, 10.0f}, Step{10.6f, 11.0f}, Step{13.5f, 14.0f},
                   Step{5.0f, 14.0f}, Step{14.4f, 14.0f}, Step{40.0f, 40.0f}}) {
        PlaceWobzel(s.x, 1.0f);
        driver->Step(1);
        const float x = Wobzel::instance->transform()->position().x;
        EXPECT_FLOAT_EQ(hill.currX, s.currX) << "character at " << s.x << " (now " << x << ")";
        EXPECT_FLOAT_EQ(hill.farthestX, hill.currX);
        EXPECT_FLOAT_EQ(hill.vertices[0].x, hill.currX - 20.0f) << "the window was rebuilt around currX";
    }
}

TEST_F(HillTest, FreeCameraMovesTheWindowAndHandsItBack)
{
    LoadRun();
    ProceduralTerrain& hill = Hill();
    PlaceWobzel(12.0f, 1.0f);
    driver->Step(1);
    ASSERT_FLOAT_EQ(hill.currX, 12.0f);

    // Takes the window off the character and fixes its centre at 80. The next frame rebuilds it,
    // with the first sample at 80 - 20 = 60.
    hill.SetTrackCurrX(false, 80);
    EXPECT_FALSE(hill.trackCurrX);
    driver->Step(1);
    EXPECT_FLOAT_EQ(hill.farthestX, 80.0f);
    EXPECT_FLOAT_EQ(hill.vertices[0].x, 60.0f);

    hill.SetTrackCurrX(false, INT_MIN);
    EXPECT_FLOAT_EQ(hill.currX, 80.0f) << "the smallest int leaves the centre";
    driver->Step(1);
    EXPECT_FLOAT_EQ(hill.farthestX, 80.0f) << "and rebuilds the window where it is";

    // Back on the character, the window returns even though the character has not moved.
    hill.SetTrackCurrX(true, INT_MIN);
    // The centre goes from 80 back to 12 here, although the window does not move back while it
    // follows the character. Handing the tracking back is the exception.
    driver->Step(1);
    EXPECT_TRUE(hill.trackCurrX);
    EXPECT_FLOAT_EQ(hill.currX, 12.0f);
    EXPECT_FLOAT_EQ(hill.vertices[0].x, -8.0f);
}

// Shoots a crate up from under the ground. It has to pass through on the way up and be stopped by
// the same collider on the way down.
TEST_F(HillTest, BodyFromBelowPassesUpAndLands)
{
    LoadRun();
    engine::GameObject* box = eng().CreateObject("Crate");
    box->transform()->SetPosition({-18.0f, -1.5f, 0.0f});
    auto* body = box->AddComponent<engine::Rigidbody2D>();
    box->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    driver->Step(1);
    body->SetVelocity({0.0f, 12.0f});
    float highest = -10.0f;
    for (int i = 0; i < 240; ++i) {
        driver->Step(1);
        highest = std::max(highest, box->transform()->position().y);
    }
    EXPECT_GT(highest, 0.7f) << "passed up through the ground, clear of it";
    const float ground = ProceduralTerrain::instance->vertices[4].y;
    // The crate is 0.5 high, so at rest its centre is 0.25 above the ground. The tolerance leaves
    // room for the ripple in the start area.
    EXPECT_NEAR(box->transform()->position().y, 0.25f, 0.15f) << "and rests on it (ground " << ground << ")";
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.05f);
}

TEST_F(HillTest, BikeNeverFallsThroughTheRegeneratingGround)
{
    // The first-time popups and the end of the run would freeze it, and the hill does nothing while the
    // run is frozen.
    for (int i = 1; i <= 15; ++i) {
        // Marks all fifteen popups as seen, which has to happen before the run is loaded and
        // played.
        platform::Preferences::Get().SetInt("tutorial" + std::to_string(i), 1);
    }
    LoadRunOnBike();
    Wobzel::instance->canDie = false;
    ProceduralTerrain& hill = Hill();
    engine::GameObject* bike = Wobzel::instance->StartAttachObject.Get();
    ASSERT_NE(bike, nullptr);
    auto* body = bike->GetComponent<engine::Rigidbody2D>();
    // Driven hard, the bike would rear up and throw its rider: it stays level.
    body->SetFreezeRotation(true);
    const float startX = hill.currX;
    // Starts far above any expected value, so the first measurement replaces it.
    float lowest = 100.0f;
    // 720 frames, which is 12 seconds at 60 frames a second. At a speed of 12 that allows up to
    // 144 units, well over the 40 asked for at the end.
    for (int i = 0; i < 60 * 12; ++i) {
        // Only the horizontal speed is forced. The vertical one is passed through, so gravity and
        // the ground still decide whether the bike falls.
        body->SetVelocity({12.0f, body->velocity().y});
        // The window follows the bike, which may have thrown its rider at the ramp.
        hill.SetTrackCurrX(
            false, static_cast<int>(std::lround(bike->transform()->position().x + hill.worldOffsetX)));
        driver->Step(1);
        // The wheels are not children of the bike's body but sit beside it under the same parent,
        // so they are looked up there by name.
        for (const auto& wheel : bike->transform()->parent()->gameObject()->children()) {
            if (wheel->name().find("Wheel") != std::string::npos) {
                lowest = std::min(lowest, hill.GetGroundHeightToObject(*wheel));
            }
        }
        lowest = std::min(lowest, hill.GetGroundHeightToObject(*bike));
    }
    // Without enough movement the check below would only show that the bike stays on ground that
    // is not being rebuilt.
    EXPECT_GT(hill.currX - startX, 40.0f) << "the window regenerated many times";
    EXPECT_GT(lowest, -0.1f) << "no part of the bike sank below the ground";
}

} // namespace
} // namespace tz
