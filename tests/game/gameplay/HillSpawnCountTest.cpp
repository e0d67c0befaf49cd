#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace tz {
namespace {

// What the hill placed over one stretch of regular regenerations: every object (stars too) by template
// name, and how many random draws the stretch took.
struct SpawnTally {
    std::map<std::string, int> objects;
    std::uint64_t draws = 0;
};

std::string Describe(const SpawnTally& tally)
{
    std::ostringstream out;
    for (const auto& [name, count] : tally.objects) {
        out << "{\"" << name << "\", " << count << "}, ";
    }
    out << "draws " << tally.draws;
    return out.str();
}

// The hill and the character (all the placement reads) with every spawn switch on and the default
// economy; the hill regenerates by hand at run distances 0, 50, 100 ... up to a fixed distance, the
// character standing at each new window, and what each regeneration placed is counted and destroyed at
// once, so no frame runs between regenerations and only the placement draws.
class HillSpawnCountTest : public RunFixture {
protected:
    // The star shapes outlive scenes and other tests load their own; each run loads the game's.
    void SetUp() override
    {
        RunFixture::SetUp();
        ProceduralTerrain::StarFormShapes.clear();
    }

    void TearDown() override
    {
        ProceduralTerrain::StarFormShapes.clear();
        RunFixture::TearDown();
    }

    SpawnTally Tally(int world, std::uint64_t seed)
    {
        SaveManager::currentWorld = world;
        LoadHillAndCharacter();
        ProceduralTerrain* hill = ProceduralTerrain::instance.Get();
        engine::Random::Source().Seed(seed);
        const std::uint64_t drawsBefore = engine::Random::Source().DrawCount();
        SpawnTally tally;
        float x = 100.0f;
        for (int d = 0; d <= StretchFeet; d += StepFeet) {
            GameManager::instance->ledger.Restore(d, GameManager::instance->distanceTraveledOffset());
            x += 1.0f;
            hill->currX = hill->farthestX = x;
            engine::Transform* character = Wobzel::instance->transform();
            character->SetPosition({x, character->position().y, character->position().z});
            const size_t placedBefore = hill->ObjectList.size();
            hill->RegenChunk();
            for (size_t i = placedBefore; i < hill->ObjectList.size(); ++i) {
                if (engine::GameObject* object = hill->ObjectList[i].Get()) {
                    ++tally.objects[object->name()];
                    eng().DestroyImmediate(object);
                }
            }
            FlushBroadPhase();
            tally.draws = engine::Random::Source().DrawCount() - drawsBefore;
        }
        return tally;
    }

    // Box2D keeps every shape made since its last step in a queue that each removal searches, so two
    // hundred regenerations with no step between grow slower and slower. A Box2D step of no time empties
    // it and moves nothing; the engine's own step, which syncs bodies and delivers contact events, does
    // not run.
    static void FlushBroadPhase() { engine::PhysicsWorld::Get().world().Step(0.0f, 0, 0); }

    static constexpr int StretchFeet = 10000;
    static constexpr int StepFeet = 50;
};

// One hill: what seeds 1 to 10 together place on it, as recorded from the rows as they stand.
struct SpawnCase {
    const char* name;
    int world;
    std::map<std::string, int> objects;
    std::uint64_t draws;
};

void PrintTo(const SpawnCase& c, std::ostream* out)
{
    *out << c.name;
}

class HillSpawnCountTableTest : public HillSpawnCountTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(HillSpawnCountTableTest, SeedsOneToTenPlaceTheRecordedKindsInTheRecordedDraws)
{
    const SpawnCase& c = GetParam();
    SpawnTally total;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        // Each seed its own run, as a player's runs are.
        if (seed > 1) {
            TearDown();
            SetUp();
        }
        const SpawnTally tally = Tally(c.world, seed);
        for (const auto& [name, count] : tally.objects) {
            total.objects[name] += count;
        }
        total.draws += tally.draws;
    }
    EXPECT_EQ(total.objects, c.objects) << Describe(total);
    EXPECT_EQ(total.draws, c.draws) << Describe(total);
}

INSTANTIATE_TEST_SUITE_P(
    Hills, HillSpawnCountTableTest,
    ::testing::Values(SpawnCase{"Hill1",
                                0,
                                {{"Asteroid", 80},     {"Bike", 16},      {"BirdCannon", 20},
                                 {"Board", 64},        {"Bomb", 49},      {"Bone", 153},
                                 {"Boulder1", 12},     {"Boulder2", 13},  {"Boulder3", 9},
                                 {"BowlingBall", 15},  {"Car", 60},       {"CloudPunch", 126},
                                 {"DroolDude", 16},    {"Eye", 71},       {"EyeballDude", 15},
                                 {"Flatchy", 31},      {"Foot", 34},      {"Fork1", 23},
                                 {"Fork2", 34},        {"Jellyfish", 61}, {"LunchboxTreasure", 29},
                                 {"Mailbox", 49},      {"ManBear", 16},   {"PowerPoleGenerator", 2},
                                 {"ShoppingCart", 48}, {"Spike", 82},     {"Star", 6493},
                                 {"Ticket", 26},       {"Tire", 41},      {"Worm", 18}},
                                65845ull},
                      SpawnCase{"Hill2",
                                1,
                                {{"AsteroidTrash", 85},
                                 {"Bike", 17},
                                 {"BirdCannon", 21},
                                 {"Board", 75},
                                 {"Bomb", 61},
                                 {"Bone", 157},
                                 {"CarDrive", 8},
                                 {"CloudHook", 6},
                                 {"CloudPunch", 125},
                                 {"Eye", 61},
                                 {"EyeStick", 48},
                                 {"EyeStick_Stump", 11},
                                 {"EyeballDude", 15},
                                 {"Flatchy", 23},
                                 {"Foot", 35},
                                 {"Jellyfish", 63},
                                 {"LunchboxTreasure", 27},
                                 {"PipeTall", 14},
                                 {"PipeWide", 7},
                                 {"PipeWideToaster", 9},
                                 {"PowerPoleGenerator", 16},
                                 {"ShoppingCart", 51},
                                 {"SpikeBall", 152},
                                 {"SpikeFence", 59},
                                 {"Spork1", 28},
                                 {"Spork2", 22},
                                 {"Star", 6568},
                                 {"Ticket", 36},
                                 {"Tire", 52},
                                 {"Toaster_Dud", 3},
                                 {"Trampoline", 33},
                                 {"Umbrella", 18},
                                 {"Worm", 20}},
                                73305ull}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace tz
