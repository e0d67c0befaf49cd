/*
 * Checks which achievements a run reports, by reading the saved flags. A test loads a run on a
 * hill, clears the flags, sets counters or places objects near the character, and then triggers a
 * check by hand or lets the run do it. Comparing the whole set of earned flags also catches
 * reports that should not have been made. The current hill decides which achievements can be
 * earned, and a test scene must report none.
 */
#include <functional>
#include <set>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Transform.h"
#include "hill_objects/rescue/RescueHamsterShell.h"
#include "meta/MetaTemplates.h"
#include "meta/achievements/AchievementManager.h"

namespace tz {
namespace {

// The achievement flags that are set (every achievement's first report sets its flag).
std::set<std::string> Earned()
{
    std::set<std::string> ids;
    for (const SaveManager::CloudKey& row : SaveManager::CloudKeys()) {
        // The rows hold pointers to variables of several types. get_if gives null for a row of
        // another type and otherwise a pointer to the stored pointer, hence the double
        // dereference.
        if (auto* const* flag = std::get_if<platform::CloudBool*>(&row.variable)) {
            const std::string key((*flag)->Key());
            // With a start position of 0, rfind can match only at the very beginning, so this asks
            // whether the key starts with the prefix.
            if (key.rfind("achievement_", 0) == 0 && (*flag)->Value()) {
                ids.insert(key);
            }
        }
    }
    return ids;
}

void ForgetAchievements()
{
    // Clears the achievement flags alone; other saved values, such as the lifetime counters, stay
    // as they are.
    for (const SaveManager::CloudKey& row : SaveManager::CloudKeys()) {
        if (auto* const* flag = std::get_if<platform::CloudBool*>(&row.variable)) {
            if (std::string((*flag)->Key()).rfind("achievement_", 0) == 0) {
                (*flag)->SetValue(false);
            }
        }
    }
}

class WobzelAchievementsTest : public RunFixture {
protected:
    Wobzel& W() { return *Wobzel::instance.Get(); }

    // A run on `hill` with nothing earned yet.
    void Run(int hill)
    {
        // The hill has to be chosen before the run is loaded. The flags are cleared last, so that
        // anything reported during loading is forgotten too.
        SaveManager::currentWorld = hill;
        LoadRun();
        ForgetAchievements();
    }

    // A hill object of that name at `offset` from the character, on the hill's object list.
    void HillObject(const std::string& name, engine::Vec3 offset)
    {
        // The object gets no components: its name, its position and its place in the list are what
        // the death checks have to work with.
        engine::GameObject* object = eng().CreateObject(name);
        object->transform()->SetPosition(W().transform()->position() + offset);
        ProceduralTerrain::instance->ObjectList.emplace_back(object);
    }
};

// The hill counts from 0, so 1 means hill 2. `earned` is the complete set expected, and an empty
// one means that nothing may be reported.
struct CounterCase {
    const char* name;
    int hill;
    std::function<void(Wobzel&)> set;
    std::set<std::string> earned;
};

class WobzelCounterTest : public WobzelAchievementsTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(WobzelCounterTest, ReportsWhatTheHillsThresholdsAllow)
{
    const CounterCase& c = GetParam();
    Run(c.hill);
    // Runs after loading, so that the values set here are not lost when the run starts.
    c.set(W());
    W().CheckAchievements();
    EXPECT_EQ(Earned(), c.earned);
}

// A threshold counts as reached when it is met exactly: 50 stars earn the first one and 49 earn
// nothing. One check reports the lower steps along with the highest, so 400 stars on hill 2 bring
// a, b and c together. The same counter can lead to other achievements on the other hill: 20 beans
// bring three on hill 1 and two on hill 2.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, WobzelCounterTest,
    ::testing::Values(
        CounterCase{"Hill1FiftyStars", 0, [](Wobzel& w) { w.StarCount = 50; }, {"achievement_stars_a"}},
        CounterCase{"Hill1FortyNineStars", 0, [](Wobzel& w) { w.StarCount = 49; }, {}},
        CounterCase{"Hill2FiftyStars", 1, [](Wobzel& w) { w.StarCount = 50; }, {"achievement_stars2_a"}},
        CounterCase{"Hill2FourHundredStars",
                    1,
                    [](Wobzel& w) { w.StarCount = 400; },
                    {"achievement_stars2_a", "achievement_stars2_b", "achievement_stars2_c"}},
        CounterCase{"Hill1ThreeForks", 0, [](Wobzel& w) { w.forkLand = 3; }, {"achievement_fork_land"}},
        CounterCase{"Hill2ThreeForksAndFree", 1, [](Wobzel& w) { w.forkLand = 3; }, {"achievement_poseidon"}},
        CounterCase{"Hill2ThreeForksStillImpaled",
                    1,
                    [](Wobzel& w) {
                        w.forkLand = 3;
                        // Three forks would be enough, but a character still stuck on one earns
                        // nothing.
                        w.isSpike = true;
                    },
                    {}},
        CounterCase{"Hill2TwoForks", 1, [](Wobzel& w) { w.forkLand = 2; }, {}},
        CounterCase{"Hill1Beans",
                    0,
                    [](Wobzel& w) { w.beanBoost = 20; },
                    {"achievement_bean_a", "achievement_bean_b", "achievement_bean_c"}},
        CounterCase{"Hill2Beans",
                    1,
                    [](Wobzel& w) { w.beanBoost = 20; },
                    {"achievement_bean2_a", "achievement_bean2_b"}},
        CounterCase{"Hill1CartTime",
                    0,
                    [](Wobzel& w) { w.rideCartTimer = 5.0f; },
                    {"achievement_cart_a", "achievement_cart_b"}},
        CounterCase{"Hill2SavedCanHits",
                    1,
                    [](Wobzel&) { SaveManager::lifetimeW2_FlamingCanHit.SetValue(10); },
                    {"achievement_trashcan_a", "achievement_trashcan_b"}},
        CounterCase{"Hill1IgnoresSavedHill2Counters",
                    0,
                    [](Wobzel&) { SaveManager::lifetimeW2_FootKick.SetValue(10); },
                    {}},
        CounterCase{"JellyOnTheFlyOnEitherHill",
                    0,
                    [](Wobzel& w) { w.jellyHitOnFly = 3; },
                    {"achievement_fly_jelly_hit"}},
        CounterCase{"CartsOnTheSlugOnHill2",
                    1,
                    [](Wobzel& w) { w.cartHitOnSlug = 2; },
                    {"achievement_slug_cart_hit"}},
        CounterCase{"Hill1Flags",
                    0,
                    [](Wobzel& w) {
                        // Three separate flags, reported together by a single check.
                        w.droolEscape = true;
                        w.sharkRideCart = true;
                        w.trashHillHit = true;
                    },
                    {"achievement_brain_escape", "achievement_shark_ride_cart", "achievement_trash_hit"}},
        CounterCase{"Hill2Hooks",
                    1,
                    [](Wobzel& w) {
                        w.hookHit = 2;
                        w.trampolineHit = 2;
                    },
                    {"achievement_hook_a", "achievement_hook_b", "achievement_trampolines"}}),
    [](const ::testing::TestParamInfo<CounterCase>& param) { return std::string(param.param.name); });

// The run checks by itself four times a second.
TEST_F(WobzelAchievementsTest, TheRunChecksByItself)
{
    Run(0);
    W().bearDecapitate = 1;
    // A little more than one interval of 0.25 s, so at least one check falls within it.
    driver->RunFor(0.3);
    EXPECT_EQ(Earned(), std::set<std::string>{"achievement_bear_head"});
}

TEST_F(WobzelAchievementsTest, GrubsAtDeathNeedThreeWithinThreeUnits)
{
    Run(0);
    HillObject("Grub", {1.0f, 0.5f, 0.0f});
    HillObject("Grub", {-2.0f, 1.0f, 3.0f});
    HillObject("Grub", {2.5f, 2.5f, 0.0f}) /* too far: 3.5 away */;
    // The name must match in full. If this one or the far one counted as well, there could be
    // three grubs and the achievement would be reported.
    HillObject("Grubby", {0.5f, 0.0f, 0.0f});
    W().CheckEnd();
    EXPECT_EQ(Earned().count("achievement_worm_die"), 0u) << "two grubs are not enough";

    // Loads a fresh run, since the first character has already met its end and its grubs must not
    // be counted again.
    Run(0);
    // The distances are about 1.1, 0.5 and 1.1, well within the three units.
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        HillObject("Grub", {x, 0.5f, 0.0f});
    }
    W().isRidingCart = true;
    W().CheckEnd();
    EXPECT_EQ(Earned().count("achievement_worm_die"), 1u);
    EXPECT_EQ(Earned().count("achievement_cart_die"), 1u);
    EXPECT_EQ(Earned().count("achievement_cart2_die"), 0u) << "hill 2's";
}

TEST_F(WobzelAchievementsTest, EyeSticksAtDeathOnHill2AndTheBrokenBall)
{
    Run(1);
    // Two of the sticks stand 4 units away, farther than a grub may be, so eye sticks have a wider
    // reach.
    for (float x : {-4.0f, 0.0f, 4.0f}) {
        HillObject("EyeStick", {x, 0.0f, 0.0f});
    }
    engine::GameObject* half = eng().CreateObject("half-ball-back");
    half->transform()->SetPosition(W().transform()->position() + engine::Vec3{1.0f, 0.0f, 0.0f});
    half->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* shell = half->AddComponent<RescueHamsterShell>();
    driver->Step(1);
    // Set after the step, so that the component's start cannot change it. Being close to the
    // ball's half is not enough: the flag must say that the character was in the shell.
    shell->shellWobzel = false;
    // Called directly and not through CheckEnd, so that the same character can be checked twice
    // with a different flag.
    W().CheckDeathAchievements();
    EXPECT_EQ(Earned(), std::set<std::string>{"achievement_eye_cluster"});
    shell->shellWobzel = true;
    W().CheckDeathAchievements();
    EXPECT_EQ(Earned(), (std::set<std::string>{"achievement_eye_cluster", "achievement_hamster_shell_die"}));
}

TEST_F(WobzelAchievementsTest, ATestSceneReportsNothing)
{
    Build("AchievementTest", [] {
        engine::Engine& e = engine::Engine::Current();
        engine::GameObject* run = e.CreateObject("GameManager");
        run->AddComponent<GameManager>();
        GameplayScenes::BuildWobzel(run, 0.0f);
        // The manager is in place, so an empty result cannot be put down to nobody taking the
        // reports.
        MetaTemplates::PlaceAchievementManager(nullptr);
    });
    ForgetAchievements();
    // The test proves nothing unless the run really counts as a test scene.
    ASSERT_TRUE(W().inDebugScene());
    // More stars than the highest count used above, and a cart ride that would earn an achievement
    // at death on a real hill.
    W().StarCount = 500;
    W().isRidingCart = true;
    // Long enough for two of the run's own checks, before the check at death is made by hand.
    driver->RunFor(0.6);
    W().CheckEnd();
    EXPECT_TRUE(Earned().empty());
}

} // namespace
} // namespace tz
