/*
 * Exercises the run manager's pause and resume, frame-rate ring, power-line grace, travel
 * achievements, saving and music draw in a scene reduced to the manager and the achievement
 * service. BuildRunObject makes that scene, lets a callback add further objects during the same
 * build and returns the manager from its static instance pointer. The tests then advance frames
 * through the driver and read the manager's fields directly. SaveManager's values and the
 * manager's pause queries are static, so saved distances and the current world are set before the
 * scene is built.
 */
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "core/StringConst.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/power_lines/PowerLineGen.h"
#include "hill_objects/power_lines/PowerPoleGen.h"
#include "meta/achievements/AchievementManager.h"

namespace tz {
namespace {

using engine::RigidbodyType2D;

// A run object alone with the achievement service.
class GameManagerTest : public RunFixture {
protected:
    // The callback runs inside the build, after the manager and the achievement service exist, so
    // what it creates belongs to the same scene from the first frame. An empty function is
    // skipped, which makes the argument optional.
    GameManager* BuildRunObject(const std::function<void()>& extra = {})
    {
        Build("RunObject", [extra] {
            engine::Engine& e = engine::Engine::Current();
            e.CreateObject("GameManager")->AddComponent<GameManager>();
            e.CreateObject("AchievementManager")->AddComponent<AchievementManager>();
            if (extra) {
                extra();
            }
        });
        return GameManager::instance.Get();
    }
};

// Gravity is switched off so that a body's velocity changes only through what a test sets and
// through drag, which keeps the expected speeds easy to state.
engine::Rigidbody2D* AddBody(const std::string& name, engine::Vec2 position, RigidbodyType2D type)
{
    engine::GameObject* object = engine::Engine::Current().CreateObject(name);
    object->transform()->SetLocalPosition({position.x, position.y, 0.0f});
    object->AddComponent<engine::BoxCollider2D>();
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(type);
    body->SetGravityScale(0.0f);
    return body;
}

// The clip has three frames at 30 fps, so one pass takes 0.1 s. Whether it starts by itself is
// left to the caller through playAutomatically.
engine::SpriteAnimator* AddAnimator(const std::string& name, engine::ClipWrap wrap)
{
    auto art = engine::Engine::Current().Service<engine::SpriteLibrary>().Collection("Demo");
    engine::GameObject* object = engine::Engine::Current().CreateObject(name);
    object->AddComponent<engine::ToolkitSprite>()->SetSprite(art, "ball");
    auto* animator = object->AddComponent<engine::SpriteAnimator>();
    engine::SpriteAnimationClip clip;
    clip.name = name + "Clip";
    clip.fps = 30.0f;
    clip.wrap = wrap;
    for (const char* frame : {"ball", "crate", "star"}) {
        clip.frames.push_back({art, art->GetSpriteIdByName(frame)});
    }
    animator->clips.push_back(clip);
    return animator;
}

// One body of each type goes through a pause. Each must be held still while paused and get its own
// type back, which fails if the resume makes every body Dynamic.
TEST_F(GameManagerTest, PauseFreezesEveryBodyAndResumeRestoresTypeAndMotion)
{
    struct Case {
        const char* name;
        RigidbodyType2D type;
        engine::Vec2 velocity;
        float spin;
    };
    const std::vector<Case> cases = {
        {"Spinner", RigidbodyType2D::Dynamic, {3.0f, -2.0f}, 90.0f},
        {"Ground", RigidbodyType2D::Static, {0.0f, 0.0f}, 0.0f},
        {"Platform", RigidbodyType2D::Kinematic, {1.0f, 0.0f}, 0.0f},
    };
    // Bodies stand 5 units apart so that their colliders do not touch and push each other, which
    // would alter the speeds compared below.
    GameManager* run = BuildRunObject([&cases] {
        float x = 0.0f;
        for (const Case& c : cases) {
            AddBody(c.name, {x, 0.0f}, c.type);
            x += 5.0f;
        }
    });
    std::vector<engine::Rigidbody2D*> bodies;
    for (const Case& c : cases) {
        bodies.push_back(driver->Find(c.name)->GetComponent<engine::Rigidbody2D>());
        bodies.back()->SetVelocity(c.velocity);
        bodies.back()->SetAngularVelocity(c.spin);
    }
    driver->Step(1);

    // Motion as the pause finds it (drag has acted for one step).
    std::vector<std::pair<engine::Vec2, float>> motion;
    // The motion is read again after the step instead of reusing the case values, because it
    // serves as the exact reference for what the pause has to store.
    for (engine::Rigidbody2D* body : bodies) {
        motion.emplace_back(body->velocity(), body->angularVelocity());
    }
    run->PauseWorld();
    std::vector<engine::Vec2> frozenAt;
    // Static bodies are turned Kinematic and put to sleep like the others, so the checks make no
    // exception for the ground.
    for (engine::Rigidbody2D* body : bodies) {
        SCOPED_TRACE(body->gameObject()->name());
        EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
        EXPECT_FALSE(body->IsAwake());
        frozenAt.push_back(body->position());
    }
    // Thirty steps are half a second; a spinner still moving at about 3 units per second would be
    // some 1.5 units away by then.
    driver->Step(30);
    EXPECT_TRUE(GameManager::IsPaused());

    run->ResumeWorld();
    // No step runs between the resume and these checks, so a changed position can only stem from
    // the paused time.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(bodies[i]->position(), frozenAt[i]) << "a frozen body moved";
        EXPECT_EQ(bodies[i]->bodyType(), cases[i].type);
        // Motion is compared twice: loosely with the values set at the start, since drag has
        // worked on them for a step, and tightly with the motion read just before the pause. The
        // static body is left out because it has no motion to restore.
        if (cases[i].type != RigidbodyType2D::Static) {
            EXPECT_NEAR(bodies[i]->velocity().x, cases[i].velocity.x, 0.01f);
            EXPECT_NEAR(bodies[i]->velocity().y, cases[i].velocity.y, 0.01f);
            EXPECT_NEAR(bodies[i]->angularVelocity(), cases[i].spin, 0.1f);
            EXPECT_EQ(bodies[i]->velocity(), motion[i].first) << "the snapshot's velocity comes back exactly";
            EXPECT_NEAR(bodies[i]->angularVelocity(), motion[i].second, 1e-3f);
        }
    }
    // Restored values alone would not show that the body is simulated again; six steps at about 3
    // units per second carry it roughly 0.3 units to the right.
    driver->Step(6);
    EXPECT_GT(bodies[0]->position().x, frozenAt[0].x) << "the spinner moves on after the resume";
}

// Pauses do not nest: two pauses are ended by one resume. A second snapshot would find the body
// already Kinematic and hand that type back on resume, so the first one has to be kept.
TEST_F(GameManagerTest, SecondPauseKeepsTheFirstSnapshot)
{
    GameManager* run = BuildRunObject([] { AddBody("Spinner", {0.0f, 0.0f}, RigidbodyType2D::Dynamic); });
    auto* body = driver->Find("Spinner")->GetComponent<engine::Rigidbody2D>();
    body->SetVelocity({3.0f, -2.0f});
    driver->Step(1);

    run->PauseWorld();
    driver->Step(1);
    run->PauseWorld(); // the HUD's tutorial pause while already paused
    run->ResumeWorld();

    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, -2.0f, 1e-4f);
}

// The resume goes through a snapshot taken while both bodies lived. It has to pass over the entry
// whose body is gone and still restore the ones after it.
TEST_F(GameManagerTest, ResumeSkipsBodiesDestroyedDuringThePause)
{
    GameManager* run = BuildRunObject([] {
        AddBody("Doomed", {0.0f, 0.0f}, RigidbodyType2D::Dynamic);
        AddBody("Survivor", {5.0f, 0.0f}, RigidbodyType2D::Dynamic);
    });
    driver->Step(1);
    run->PauseWorld();
    eng().Destroy(driver->Find("Doomed"));
    // This frame lets the destruction take effect, so the resume meets an entry without a body and
    // not one that is merely marked.
    driver->Step(1);

    run->ResumeWorld();
    EXPECT_EQ(driver->Find("Survivor")->GetComponent<engine::Rigidbody2D>()->bodyType(),
              RigidbodyType2D::Dynamic);
}

TEST_F(GameManagerTest, ResumeRestartsOnlyAnimatorsThatWerePlaying)
{
    // Both animators start on their own; they differ only in the wrap, so by the time of the pause
    // one has stopped and the other has not.
    GameManager* run = BuildRunObject([] {
        AddAnimator("Looping", engine::ClipWrap::Loop)->playAutomatically = true;
        AddAnimator("Finished", engine::ClipWrap::Once)->playAutomatically = true;
    });
    auto* looping = driver->Find("Looping")->GetComponent<engine::SpriteAnimator>();
    auto* finished = driver->Find("Finished")->GetComponent<engine::SpriteAnimator>();
    // Ten steps are about 0.167 s. The once-clip needs 0.1 s and has ended, while the loop is in
    // its second pass, near frame index 2.
    driver->Step(10); // the once-clip has played out; the loop is past its first frame
    ASSERT_FALSE(finished->Playing());
    ASSERT_TRUE(looping->Playing());

    run->PauseWorld();
    EXPECT_FALSE(looping->Playing());
    driver->Step(5);
    run->ResumeWorld();

    // The loop starts over at frame 0 instead of going on from where it was halted. The finished
    // clip must stay stopped, since playing every animator on resume would show it a second time.
    EXPECT_TRUE(looping->Playing());
    EXPECT_EQ(looping->CurrentFrame(), 0);
    EXPECT_FALSE(finished->Playing());
}

// The recent-pause state outlasts the pause itself: code running later in the same frame as the
// resume still sees true, and the manager's next step clears it.
TEST_F(GameManagerTest, RecentlyPausedUntilTheNextRunStep)
{
    GameManager* run = BuildRunObject();
    EXPECT_FALSE(GameManager::IsRecentlyPaused());
    run->PauseWorld();
    EXPECT_TRUE(GameManager::IsRecentlyPaused());
    run->ResumeWorld();
    EXPECT_FALSE(GameManager::IsPaused());
    EXPECT_TRUE(GameManager::IsRecentlyPaused());
    driver->Step(1);
    EXPECT_FALSE(GameManager::IsRecentlyPaused());

    // Outside a run nothing is paused.
    Build("Empty", [] {});
    // Both queries are static and can be asked without a manager, so they have to answer false in
    // a scene that has none.
    EXPECT_FALSE(GameManager::IsPaused());
    EXPECT_FALSE(GameManager::IsRecentlyPaused());
}

TEST_F(GameManagerTest, PausedFramesStillSampleButHoldTheAchievementTimer)
{
    GameManager* run = BuildRunObject();
    driver->Step(1);
    // Both fields are read after one step, so the manager has already run a normal frame before
    // the pause begins.
    float timer = run->nextAchievementCheck;
    int slot = run->nextSampleIndex;
    run->PauseWorld();
    driver->Step(3);
    EXPECT_EQ(run->nextAchievementCheck, timer);
    // The sample index wraps around the ring, hence the remainder: from the last slot, three
    // paused frames lead to index 2.
    EXPECT_EQ(run->nextSampleIndex, (slot + 3) % GameManager::fpsSampleCount);
}

// The average is kept for the rest of a frame once computed. Clearing fpsAverageCalcThisFrame
// before each read forces a new calculation from the samples just written.
TEST_F(GameManagerTest, FramesPerSecondOverTheRing)
{
    GameManager* run = BuildRunObject();
    run->fpsSamples.fill(0.0f);
    run->fpsAverageCalcThisFrame = false;
    // With all samples zero the summed time is zero as well; the result must be 0 and not the
    // outcome of a division by zero.
    EXPECT_EQ(run->GetFPSAverage(), 0.0f);

    run->fpsSamples[0] = 0.02f;
    run->fpsAverageCalcThisFrame = false;
    // The rate is the number of slots divided by the summed frame times, and empty slots count
    // too: ten slots over 0.02 s give 500. With every slot at 0.02 s the sum is 0.2 s and the rate
    // 50.
    EXPECT_NEAR(run->GetFPSAverage(), 500.0f, 1e-2f);

    run->fpsSamples.fill(0.02f);
    run->fpsAverageCalcThisFrame = false;
    EXPECT_NEAR(run->GetFPSAverage(), 50.0f, 1e-3f);

    // One full turn of the ring replaces every sample written by hand with a real step of 1/60 s.
    // The flag is not cleared here, so the frames themselves must make the average fresh.
    driver->Step(GameManager::fpsSampleCount);
    EXPECT_NEAR(run->GetFPSAverage(), 60.0f, 1e-2f);
}

// Each grace keeps its own end. A later, longer one does not extend an earlier one, so the lines
// come back on at 1 s although the second grace runs until 2 s.
TEST_F(GameManagerTest, OverlappingPowerLineGracesEachSwitchTheLinesBackOn)
{
    GameManager* run = BuildRunObject([] {
        engine::Engine& eng = engine::Engine::Current();
        engine::GameObject* poles = eng.CreateObject("PowerPoles");
        engine::GameObject* line = eng.CreateObject("PowerLine", poles);
        auto* gen = line->AddComponent<PowerLineGen>();
        // The lists of colliders, poles and lines are filled by hand, so the row holds exactly one
        // collider whose state can be watched.
        gen->lineColliders.push_back(line->AddComponent<engine::EdgeCollider2D>());
        auto* row = poles->AddComponent<PowerPoleGen>();
        row->poles.push_back(eng.CreateObject("Pole", poles));
        row->poles.push_back(eng.CreateObject("Pole", poles));
        row->lines.push_back(gen);
    });
    auto* line = driver->Find("PowerLine")->GetComponent<engine::EdgeCollider2D>();

    run->TempDisablePowerLineCollision(1.0f);
    EXPECT_FALSE(line->enabled());
    driver->RunFor(0.5);
    // This call comes at 0.5 s and lasts 1.5 s, so it ends at 2 s. The checks around the first end
    // fall at 0.95 s and 1.05 s.
    run->TempDisablePowerLineCollision(1.5f);
    driver->RunFor(0.45);
    EXPECT_FALSE(line->enabled());
    driver->RunFor(0.1);
    EXPECT_TRUE(line->enabled()) << "the first grace ends 1 s after its call";

    // The first grace has already switched the collider on. It is switched off by hand so that the
    // second end, watched at 1.95 s and 2.05 s, has a visible effect.
    line->SetEnabled(false);
    driver->RunFor(0.9);
    EXPECT_FALSE(line->enabled());
    driver->RunFor(0.1);
    EXPECT_TRUE(line->enabled()) << "the second grace switches the lines on again at 2 s";
}

// World 0 takes its saved lifetime from distance and world 1 from distance_w2. The ids in both
// lists must be keys of existing cloud flags, as an unknown id fails the test.
struct TravelCase {
    const char* name;
    int world;
    int savedLifetime;
    int runDistance;
    std::vector<std::string> earned;
    std::vector<std::string> notEarned;
};

// The fixture already brings the test base class, so only the parameter interface is added to it.
class TravelAchievementTest : public GameManagerTest, public ::testing::WithParamInterface<TravelCase> {};

TEST_P(TravelAchievementTest, EarnsByLifetimeAndRunDistance)
{
    const TravelCase& c = GetParam();
    // World and saved lifetime have to be in place before the build, because the manager takes its
    // lifetime total from them when it is created, as the check right after the build shows.
    SaveManager::currentWorld = c.world;
    (c.world == 0 ? SaveManager::distance : SaveManager::distance_w2).SetValue(c.savedLifetime);
    GameManager* run = BuildRunObject();
    EXPECT_EQ(run->totalDistanceTraveled, c.savedLifetime);
    // Puts the run distance straight into the ledger and keeps the current offset, so no character
    // has to travel. The time that follows lets the timed achievement check come due.
    run->ledger.Restore(c.runDistance, run->distanceTraveledOffset());
    driver->RunFor(0.3);

    // Cloud rows hold variables of several types, and get_if passes over those that are not flags.
    // A missing id is reported as a failure, since a plain false would let a misspelt id pass in
    // the notEarned list.
    auto earned = [](const std::string& id) {
        for (const SaveManager::CloudKey& row : SaveManager::CloudKeys()) {
            if (auto* const* flag = std::get_if<platform::CloudBool*>(&row.variable);
                flag && (*flag)->Key() == id) {
                return (*flag)->Value();
            }
        }
        ADD_FAILURE() << "no flag " << id;
        return false;
    };
    for (const std::string& id : c.earned) {
        EXPECT_TRUE(earned(id)) << id;
    }
    for (const std::string& id : c.notEarned) {
        EXPECT_FALSE(earned(id)) << id;
    }
}

// The cases sit on the edges of the thresholds. On world 0, 9990 + 10 reaches 10000 and earns the
// first travel achievement, while 9990 + 9 does not. World 1 has thresholds of its own: 10000 +
// 9999 stays one short of 20000 and must not earn the world 0 achievement either. The names become
// part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Hills, TravelAchievementTest,
    ::testing::Values(
        TravelCase{"Hill1At9990Plus10", 0, 9990, 10, {"achievement_travel_a"}, {"achievement_travel_b"}},
        TravelCase{"Hill1At9990Plus9", 0, 9990, 9, {}, {"achievement_travel_a"}},
        TravelCase{"Hill1AllThree",
                   0,
                   39000,
                   1000,
                   {"achievement_travel_a", "achievement_travel_b", "achievement_travel_c"},
                   {}},
        TravelCase{"Hill2NeedsTwentyThousand",
                   1,
                   10000,
                   9999,
                   {},
                   {"achievement_travel2_a", "achievement_travel_a"}},
        TravelCase{"Hill2At20000", 1, 19990, 10, {"achievement_travel2_a"}, {"achievement_travel2_b"}},
        TravelCase{"FirstVideoOnHill1", 0, 0, 3000, {"achievement_first_video"}, {"achievement_travel_a"}},
        TravelCase{"NoFirstVideoOnHill2", 1, 0, 3000, {}, {"achievement_first_video"}}),
    [](const ::testing::TestParamInfo<TravelCase>& param) { return std::string(param.param.name); });

TEST_F(GameManagerTest, SaveGameWritesTheCurrentHillsLifetimeDistance)
{
    SaveManager::currentWorld = 1;
    SaveManager::distance.SetValue(500);
    SaveManager::distance_w2.SetValue(1200);
    GameManager* run = BuildRunObject();
    // The save adds the run's 300 to the 1200 stored for world 1, giving 1500. The other world's
    // 500 must stay as it was.
    run->ledger.Restore(300, run->distanceTraveledOffset());
    run->SaveGame();
    EXPECT_EQ(SaveManager::distance_w2.Value(), 1500);
    EXPECT_EQ(SaveManager::distance.Value(), 500);
}

TEST_F(GameManagerTest, MusicDrawIsOneOrTwo)
{
    GameManager* run = BuildRunObject();
    std::set<int> seen;
    // Comparing the whole set catches both a value outside 1 and 2 and a draw stuck on one of
    // them. With even odds, 64 draws practically never miss a value.
    for (int i = 0; i < 64; ++i) {
        run->ChooseMusic();
        seen.insert(run->chosenMusic);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

} // namespace
} // namespace tz
