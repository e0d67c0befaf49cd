/*
 * Checks the assembled run scene: its object tree, the hooks through which the run reaches other
 * folders, its art and clips, and how the character rests, counts distance and flies after a
 * launch. Tests that need the scene call LoadRun or LoadRunOnBike first, since the static instance
 * pointers they follow are filled by the loaded scene. The distance formula is tested as a plain
 * function without a scene, and the collection and physics-layer tests use engine services alone.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "core/StringConst.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "gameplay/HillRides.h"
#include "gameplay/RunAwards.h"
#include "gameplay/RunEntryBar.h"
#include "gameplay/RunPhysics.h"
#include "gameplay/SpecialFartControl.h"
#include "hill_objects/power_lines/PowerPoleGen.h"
#include "meta/achievements/AchievementManager.h"
#include "run_ui/GameUIManager.h"
#include "store/sweepstakes/SweepstakesGameBar.h"

namespace tz {
namespace {

class GameSceneTest : public RunFixture {};

// Looks objects up by path, so renaming or moving one in the hierarchy breaks this test before it
// breaks code that finds objects the same way.
TEST_F(GameSceneTest, RunSceneHoldsItsObjectsWhereTheRunExpectsThem)
{
    LoadRun();
    EXPECT_NE(GameManager::instance.Get(), nullptr);
    EXPECT_NE(GameUIManager::instance.Get(), nullptr);
    EXPECT_NE(AchievementManager::instance.Get(), nullptr);
    ProceduralTerrain* hill = ProceduralTerrain::instance.Get();
    ASSERT_NE(hill, nullptr);
    // Other tests here build on these two values: the character comes to rest at x -25, and
    // distance counts from x 30.
    EXPECT_EQ(hill->slopeStart, 30.0f);
    EXPECT_EQ(hill->gameStart, -25.0f);

    engine::GameObject* wobzel = driver->Find("GameManager/Wobzel");
    ASSERT_NE(wobzel, nullptr);
    EXPECT_EQ(wobzel->layer(), eng().Service<engine::PhysicsWorld>().layers().NameToLayer("Wobzel"));
    EXPECT_FLOAT_EQ(wobzel->transform()->localPosition().z, -5.0f);
    for (const char* child : {"FartSpawn", "Text", "Text/Shadow", "AnimatedUpright",
                              "AnimatedUpright/HatSpriteUpright", "AnimatedArm", "HatSprite"}) {
        EXPECT_NE(wobzel->transform()->Find(child), nullptr) << child;
    }
    EXPECT_EQ(Wobzel::instance->FartEffects->selectedFart, "none");

    struct Container {
        const char* path;
        float z;
    };
    // The depths are local to each parent. FG at -8 below Objects at -2 therefore ends up at -10
    // relative to Chunk, so shifting Objects moves all its layers with it.
    for (Container c :
         {Container{"ProceduralTerrain/Physics", -3.0f}, Container{"ProceduralTerrain/ObstacleStorage", 0.0f},
          Container{"ProceduralTerrain/Chunk", 0.0f}, Container{"ProceduralTerrain/Chunk/Lines", -1.0f},
          Container{"ProceduralTerrain/Chunk/Objects", -2.0f},
          Container{"ProceduralTerrain/Chunk/Objects/FFG", -10.0f},
          Container{"ProceduralTerrain/Chunk/Objects/FG", -8.0f},
          Container{"ProceduralTerrain/Chunk/Objects/BG", 4.0f},
          Container{"ProceduralTerrain/Chunk/Objects/BGDark", 10.0f}}) {
        engine::GameObject* object = driver->Find(c.path);
        ASSERT_NE(object, nullptr) << c.path;
        EXPECT_FLOAT_EQ(object->transform()->localPosition().z, c.z) << c.path;
    }
    // The terrain's own fields must refer to the very objects found by path, because new hill
    // objects are parented through these fields.
    EXPECT_EQ(hill->physicsContainer.Get(), driver->Find("ProceduralTerrain/Physics"));
    EXPECT_EQ(hill->objectContainer.Get(), driver->Find("ProceduralTerrain/Chunk/Objects"));

    engine::GameObject* cameraObject = driver->Find("GameCamera");
    ASSERT_NE(cameraObject, nullptr);
    auto* camera = cameraObject->GetComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(camera->baseOrthographicSize(), 6.0f);
    EXPECT_FLOAT_EQ(camera->zoomFactor(), 1.25f);
    EXPECT_NE(driver->Find("GameCamera/Anchor (UpperLeft)"), nullptr);
    EXPECT_NE(driver->Find("GameCamera/Anchor (UpperRight)"), nullptr);
    // The panel is inactive but still part of the scene, and Find returns it in that state.
    EXPECT_FALSE(driver->Find("ItemSwitches")->activeSelf()) << "the switch panel stays hidden";
}

// The run's own classes reach the objects of the folders above them only through what those folders
// install when they register; a registration that forgets one silently loses the bar, the bike prize,
// the rescue allowance, the power-line switch or the awards.
TEST_F(GameSceneTest, TheRunReachesTheHigherFoldersThroughWhatTheyInstall)
{
    LoadRunOnBike();
    ASSERT_NE(SweepstakesGameBar::instance.Get(), nullptr);
    // The run asks RunEntryBar for its bar without naming the sweepstakes class; comparing the
    // pointers shows that the installed hook leads to this scene's bar.
    EXPECT_EQ(RunEntryBar::Current(), SweepstakesGameBar::instance.Get())
        << "the run finds its sweepstakes bar";

    engine::GameObject* starter = Wobzel::instance->StartAttachObject.Get();
    ASSERT_NE(starter, nullptr) << "the starter bike is built by the hill objects";
    const auto* bike = starter->GetComponent<BikeControl>();
    ASSERT_NE(bike, nullptr);
    EXPECT_TRUE(bike->IsStarterBike());

    // This hook is a function pointer, so it is checked for null before the next line calls it.
    ASSERT_NE(RescueRide::liveBodyAllowance, nullptr);
    EXPECT_EQ(RescueRide::liveBodyAllowance(), 0) << "no rescue in play";
    EXPECT_EQ(GameManager::setAllLineCollision, &PowerPoleGen::SetAllLineCollision);

    platform::CloudBool* flag = AchievementManager::FlagOf(StringConst::Achieve::first_drop);
    ASSERT_NE(flag, nullptr);
    // The flag has to start unset, otherwise the check after Earn would pass without the award
    // having arrived.
    EXPECT_FALSE(flag->Value());
    RunAwards::Earn(StringConst::Achieve::first_drop);
    EXPECT_TRUE(flag->Value()) << "a feat of the run reaches the scene's achievements";
}

// Every collection laid out ahead for the run is a described one (a name without a file would only be
// left to its first use), and the largest ones its build uses are among them.
TEST_F(GameSceneTest, TheRunsCollectionsLaidOutAheadAreDescribedOnesItsBuildUses)
{
    auto& sprites = eng().Service<engine::SpriteLibrary>();
    const std::vector<std::string> art = GameplayScenes::RunSceneArt();
    // These names must be in the list, while the loop below takes the opposite direction and
    // checks that every listed name is known to the library.
    for (const char* built : {GameplayScenes::WobzelArt, GameplayScenes::HillArt, "HillObjects", "Vehicles",
                              "Creatures", "GroundCreatures"}) {
        EXPECT_NE(std::find(art.begin(), art.end(), built), art.end()) << built;
    }
    for (const std::string& name : art) {
        EXPECT_TRUE(sprites.HasCollection(name)) << name;
    }
}

// Clips are requested by name, so a missing one would show up only when its animation is first
// needed. Frames are checked as well, because a clip can exist and still refer to a sprite its
// collection lacks, marked by a negative id.
TEST_F(GameSceneTest, EveryCharacterClipExists)
{
    LoadRun();
    const engine::SpriteAnimator& animator = *Wobzel::instance->anim;
    for (const char* clip :
         {"Wobzel_1", "Wobzel_2", "Wobzel_3", "Wobzel_4", "Wobzel_5", "Wobzel_6", "Wobzel_Fall",
          "Wobzel_Flop", "Wobzel_Bean", "Wobzel_Bike", "Wobzel_Flip", "Wobzel_Flatchy_Idle",
          "Wobzel_Flatchy_Flap", "Wobzel_RescueShark_Idle", "Wobzel_RescueShark_TransitionIdle",
          "Wobzel_RescueShark_TransitionRide", "Wobzel_RescueShark_Ride", "Wobzel_MonsterTruck_Ride",
          "Wobzel_MonsterTruck_Idle"}) {
        const engine::SpriteAnimationClip* found = animator.GetClipByName(clip);
        ASSERT_NE(found, nullptr) << clip;
        for (const auto& frame : found->frames) {
            EXPECT_GE(frame.spriteId, 0) << clip << " shows a sprite the art lacks";
        }
    }
    EXPECT_LE(animator.GetClipByName("Wobzel_4")->frames.size(), 13u);
    EXPECT_LE(animator.GetClipByName("Wobzel_5")->frames.size(), 13u);
}

TEST_F(GameSceneTest, CharacterStartsFreeAndSettlesOnTheGround)
{
    LoadRun();
    // Two seconds give the character time to drop onto the ground and lose its remaining speed
    // before its resting place is measured.
    driver->RunFor(2.0);
    Wobzel& w = *Wobzel::instance.Get();
    EXPECT_FALSE(w.isAttached);
    EXPECT_FALSE(w.isLaunched);
    EXPECT_TRUE(w.inputEnabled);
    engine::Vec3 p = w.transform()->position();
    EXPECT_NEAR(p.x, -25.0f, 0.2f);
    // The drawn start ripples by up to 0.12 around the flat line.
    EXPECT_NEAR(p.y, 0.5f, 0.17f) << "the body rests on the flat start";
    EXPECT_LT(w.GetBody()->velocity().Length(), 0.05f);
    // At x -25 the character is 55 units short of the slope start. The distance must read 0 there
    // and not a negative number.
    EXPECT_EQ(GameManager::instance->distanceTraveled(), 0);
}

// A unit counts as two feet, the fraction is dropped and the offset added. From x 1030.25 that is
// 1000.25 units or 2000.5 feet, and with an offset of 40 the result is 2040. At x 20 the run is 20
// feet short, so an offset of 100 leaves 80.
TEST(RunDistanceTest, FeetFromTheSlopeStartPlusTheCarriedOffset)
{
    struct Case {
        float x;
        int offset;
        int feet;
    };
    for (Case c : {Case{30.0f, 0, 0}, Case{30.4f, 0, 0}, Case{30.5f, 0, 1}, Case{35.0f, 0, 10},
                   Case{20.0f, 100, 80}, Case{1030.25f, 40, 2040}}) {
        EXPECT_EQ(RunLedger::RunDistance(c.x, 30.0f, c.offset), c.feet) << c.x << " + " << c.offset;
    }
}

TEST_F(GameSceneTest, HudKeepsTheRunDistanceRising)
{
    LoadRun();
    GameManager& run = *GameManager::instance.Get();
    engine::Rigidbody2D& body = *Wobzel::instance->GetBody();
    // A Kinematic body ignores gravity, so it stays where the test puts it while the frame runs.
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);

    // The step is needed because the distance is brought up to date during a frame, not when the
    // body is moved.
    auto distanceAt = [&](float x) {
        body.SetPosition({x, 5.0f});
        driver->Step(1);
        return run.distanceTraveled();
    };
    EXPECT_EQ(distanceAt(20.0f), 0) << "before the slope start";
    EXPECT_EQ(distanceAt(40.0f), 20);
    // The position alone would give 10 feet here; the higher value reached before is kept.
    EXPECT_EQ(distanceAt(35.0f), 20) << "the distance never falls";
    // With an offset of 100, x 20 gives -20 + 100 = 80, which is above the 20 reached so far and
    // is taken over.
    run.ledger.Restore(run.distanceTraveled(), 100);
    EXPECT_EQ(distanceAt(20.0f), 80) << "after a re-centring the carried distance counts";
    // This is the exception to the rising distance: behind the slope start and with no offset, the
    // 80 kept so far gives way to 0.
    run.ledger.Restore(run.distanceTraveled(), 0);
    EXPECT_EQ(distanceAt(10.0f), 0) << "back behind the slope start without an offset";
}

TEST_F(GameSceneTest, LaunchAtABriskPedalLandsWithinTheStartStretch)
{
    LoadRun();
    driver->RunFor(1.0);
    Wobzel& w = *Wobzel::instance.Get();
    float start = w.transform()->position().x;
    // A stump launch at 0.3 units per frame.
    float power = 0.3f * 30.0f;
    // The launch gets 9 horizontally and 5.4 vertically.
    w.LaunchWobzel(power, power * 0.6f);
    // The character rests near y 0.5, already below the landing mark of 0.8. Without this flight
    // time the wait for the landing would end at once and measure no range.
    driver->RunFor(0.3);
    EXPECT_GT(w.transform()->position().y, 1.5f) << "it leaves the ground";
    ASSERT_TRUE(driver->RunUntil([&] { return w.transform()->position().y < 0.8f; }, 3.0, "landing"));
    float range = w.transform()->position().x - start;
    EXPECT_GT(range, 5.0f);
    EXPECT_LT(range, 25.0f) << "it lands within about one view";
}

TEST_F(GameSceneTest, RunPhysicsNamesTheLayersAndSetsGravity)
{
    const engine::PhysicsWorld& world = eng().Service<engine::PhysicsWorld>();
    // Code can use the layer constants or look a layer up by name. Both must lead to the same
    // number, or collision rules would apply to the wrong objects.
    for (auto [name, layer] :
         {std::pair{"Wobzel", RunPhysics::WobzelLayer}, std::pair{"PowerLine", RunPhysics::PowerLineLayer},
          std::pair{"Slug", RunPhysics::SlugLayer},
          std::pair{"HitFollowWall", RunPhysics::HitFollowWallLayer}, std::pair{"UI", RunPhysics::UILayer}}) {
        EXPECT_EQ(world.layers().NameToLayer(name), layer) << name;
    }
    EXPECT_EQ(world.gravity(), RunPhysics::Gravity);
}

} // namespace
} // namespace tz
