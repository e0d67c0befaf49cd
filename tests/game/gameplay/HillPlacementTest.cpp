/*
 * Loads a run, pins spawn chances or hill fields to known values and checks what the hill places
 * at a chosen run distance. Saved upgrades go in before the load, and the hill works out its own
 * values from them and from the economy. Tests then overwrite switches, chances or hill fields and
 * regenerate the window by hand. Results are read back from the hill's object list, its containers
 * and the log. Switches and economy numbers are global, so a test turns its rows on after Start,
 * which would otherwise switch them off again.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "hill_objects/ramps/TNT.h"
#include "hill_objects/rides/Bike.h"

namespace tz {
namespace {

// The run scene with the character free at the start, every spawn switch off and every chance that no
// switch guards at 0, so each test turns on only the rows it watches. Regenerations are driven by hand
// at a run distance of the test's choosing.
class HillPlacementTest : public RunFixture {
protected:
    // The star shapes are static and outlive a test, so they are emptied at both ends: here after
    // the base fixture has set up, and in TearDown before it tears down.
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

    // Loads the run on hill `world` with the saved ramp and explosive, then quiets every row.
    void Start(int world = 0, int ramp = 0, int tnt = 0)
    {
        // The saved values must be in place before LoadRun, because the hill derives its ramp
        // style, limits and frequencies from them while the run loads.
        SaveManager::currentWorld = world;
        SaveManager::ramp.SetValue(ramp);
        SaveManager::tnt.SetValue(tnt);
        LoadRun();
        hill = ProceduralTerrain::instance.Get();
        // Each entry points at the switch itself, so writing through it turns the real flag off. A
        // test can then set a flag such as ItemSwitches::star by name.
        for (const ItemSwitches::Switch& entry : ItemSwitches::Switches()) {
            *entry.value = false;
        }
        // These chances are set to 0 one by one because clearing the switches does not stop them.
        // Objects from them would upset the exact counts in the tests.
        EconomyLoader::HillLunchboxTreasureChance = 0.0f;
        EconomyLoader::WobzelLunchboxFrequencyIncrement = 0.0f;
        EconomyLoader::HillPowerPoleChance = 0.0f;
        EconomyLoader::HillPowerPoleChance2 = 0.0f;
        EconomyLoader::HillCloudChance = 0.0f;
        // This one lives on the hill, which has already worked it out during the load, so it is
        // cleared here and not through the economy.
        hill->birdCannonFreq = 0.0f;
    }

    // One regular regeneration at run distance `d`, one unit further down the hill than the last.
    void Regen(int d)
    {
        // Sets the distance that the rows compare with their start distances, and hands the
        // current offset back unchanged. The distance is independent of regenX, so a test can ask
        // for 3000 several times running.
        GameManager::instance->ledger.Restore(d, GameManager::instance->distanceTraveledOffset());
        // The first call gives max(0 + 1, 100) = 100, later ones 101, 102 and so on, so the window
        // moves on with every call.
        regenX = std::max(regenX + 1.0f, 100.0f);
        hill->currX = hill->farthestX = regenX;
        // The character stands at the regenerated window, so the clean-up after it keeps what was placed.
        engine::Transform* character = Wobzel::instance->transform();
        character->SetPosition({regenX, character->position().y, character->position().z});
        hill->RegenChunk();
    }

    // Live objects of the hill named `name`.
    int Count(const std::string& name) const
    {
        int count = 0;
        for (const auto& entry : hill->ObjectList) {
            const engine::GameObject* object = entry.Get();
            // A list entry can outlive its object and read as null, and an object can be marked
            // for destruction before the frame ends. Neither counts as live.
            count += object != nullptr && !object->IsDestroying() && object->name() == name ? 1 : 0;
        }
        return count;
    }

    // Returns the first match in list order, or null when there is none. Unlike Count it does not
    // skip an object that is already marked for destruction, so step a frame after destroying one
    // before searching again.
    engine::GameObject* Find(const std::string& name) const
    {
        for (const auto& entry : hill->ObjectList) {
            if (engine::GameObject* object = entry.Get(); object != nullptr && object->name() == name) {
                return object;
            }
        }
        return nullptr;
    }

    // Destroys every object the hill placed and lets the frame end.
    void ClearObjects()
    {
        for (const auto& entry : hill->ObjectList) {
            if (engine::GameObject* object = entry.Get()) {
                eng().Destroy(object);
            }
        }
        // Destruction completes with the frame. Without this step the old objects would still be
        // in the scene when the next regeneration runs.
        driver->Step(1);
    }

    ProceduralTerrain* hill = nullptr;
    // Where the last Regen put the window; 0 means none yet in this test.
    float regenX = 0.0f;
};

// One start: the saved ramp and explosive, the ramp placed and its spot from the slope start on the
// ground (lift included), the explosive and its spot, and its power.
struct StartCase {
    const char* name;
    int ramp;
    int tnt;
    // Null when the saved ramp places no object. The offset after it is then left empty and not
    // read.
    const char* rampTemplate;
    engine::Vec2 rampAt;
    const char* explosive;
    engine::Vec2 explosiveAt;
    // A pointer and not a copy, so the test compares with the economy's value at the time it runs
    // and not when the table was built. Null goes with a null explosive, and it is read only when
    // an explosive is expected.
    float* power;
};

class HillStartTableTest : public HillPlacementTest, public ::testing::WithParamInterface<StartCase> {};

// Moves the window until its newest sample lies on the slope start, then compares the placed
// pieces with the table row. A second regeneration one unit further on must add nothing. The
// ramp's position is read in world space and the explosive's in local space, and both are measured
// from the same ground point.
TEST_P(HillStartTableTest, PlacesTheEquippedRampAndExplosiveOnceAtTheSlopeStart)
{
    const StartCase& c = GetParam();
    Start(0, c.ramp, c.tnt);
    EXPECT_FALSE(hill->rampSpawned);
    // The ramp comes with the first window whose newest sample reaches the slope start.
    hill->currX = hill->farthestX = hill->slopeStart - hill->chunkWidth / 2.0f;
    hill->RegenChunk();
    ASSERT_TRUE(hill->rampSpawned);
    // The top edge fills the first `samples` vertices and the bottom edge the rest, so index
    // samples - 1 is the newest point on the surface.
    const engine::Vec3 q = hill->vertices[static_cast<size_t>(hill->samples - 1)];
    ASSERT_FLOAT_EQ(q.x, hill->slopeStart);
    const engine::Vec3 b{hill->slopeStart, q.y, q.z};
    // Expected number of objects, 0 to 2: a stump with TNT gives 2, TNT without a ramp gives 1,
    // and an unknown explosive without a ramp gives 0. Comparing the whole list with it also
    // catches an object that the row does not name.
    const int pieces = (c.rampTemplate != nullptr ? 1 : 0) + (c.explosive != nullptr ? 1 : 0);
    EXPECT_EQ(hill->ObjectList.size(), static_cast<size_t>(pieces));

    if (c.rampTemplate != nullptr) {
        engine::GameObject* ramp = Find(c.rampTemplate);
        ASSERT_NE(ramp, nullptr) << c.rampTemplate;
        const engine::Vec3 at = ramp->transform()->position();
        EXPECT_NEAR(at.x, b.x + c.rampAt.x, 1e-4f);
        EXPECT_NEAR(at.y, b.y + c.rampAt.y, 1e-4f);
    }
    if (c.explosive != nullptr) {
        engine::GameObject* explosive = Find(c.explosive);
        ASSERT_NE(explosive, nullptr) << c.explosive;
        const engine::Vec3 local = explosive->transform()->localPosition();
        EXPECT_NEAR(local.x, b.x + c.explosiveAt.x, 1e-4f);
        EXPECT_NEAR(local.y, b.y + c.explosiveAt.y, 1e-4f);
        // The explosive lies 0.1 in front of the ground sample's depth.
        EXPECT_NEAR(local.z, q.z - 0.1f, 1e-4f);
        ASSERT_NE(explosive->GetComponent<TNT>(), nullptr);
        EXPECT_FLOAT_EQ(explosive->GetComponent<TNT>()->powerMultiplier, *c.power);
    }
    // The plank has to exist in both big ramp rows; only its active flag differs, on with
    // explosive 2 and off with explosive 0.
    if (c.ramp == 3) {
        const engine::Transform* plank = Find("BigRamp")->transform()->Find("Plank");
        ASSERT_NE(plank, nullptr);
        EXPECT_EQ(plank->gameObject()->activeSelf(), c.tnt != 0)
            << "the big ramp's plank shows with an explosive";
    }

    // Once per run.
    hill->currX = hill->farthestX = hill->currX + 1.0f;
    hill->RegenChunk();
    EXPECT_EQ(hill->ObjectList.size(), static_cast<size_t>(pieces));
}

// The saved explosive number does not match the number in the power's name: 1 reads
// RampBomb3Power, 2 reads RampBomb2Power, 3 reads RampBomb1Power, 4 reads RampBomb6Power, 5 reads
// RampBomb5Power and 6 reads RampBomb4Power. Offsets belong to the pair and not to one piece: on
// the stump TNT sits at -1.0 and the half boost bomb at -0.35, which is 0.65 higher. The row name
// becomes part of the test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Starts, HillStartTableTest,
    ::testing::Values(
        StartCase{
            "NoRamp4WithTNT", 4, 1, nullptr, {}, "TNT", {-1.75f, 1.25f}, &EconomyLoader::RampBomb3Power},
        StartCase{"NoRamp5WithBoostBomb",
                  5,
                  4,
                  nullptr,
                  {},
                  "Boost_Bomb",
                  {-1.75f, 1.9f},
                  &EconomyLoader::RampBomb6Power},
        StartCase{"PortalRampTakesNoExplosive", 7, 1, "PortalRamp", {-6.2f, 0.55f}, nullptr, {}, nullptr},
        StartCase{"StumpWithTNT",
                  0,
                  1,
                  "Stump",
                  {-0.5f, 0.35f},
                  "TNT",
                  {1.5f, -1.0f},
                  &EconomyLoader::RampBomb3Power},
        StartCase{"StumpWithBoostBombHalfHigher",
                  0,
                  5,
                  "Stump",
                  {-0.5f, 0.35f},
                  "Boost_Bomb_Half",
                  {1.5f, -0.35f},
                  &EconomyLoader::RampBomb5Power},
        StartCase{"TrashcanWithoutExplosive", 1, 0, "Trashcan", {-0.5f, 1.0f}, nullptr, {}, nullptr},
        StartCase{"RampWithTNTHalf",
                  2,
                  2,
                  "Ramp",
                  {-2.2f, 0.45f},
                  "TNT_Half",
                  {0.0f, 0.0f},
                  &EconomyLoader::RampBomb2Power},
        StartCase{"BigRampWithTNTHalf",
                  3,
                  2,
                  "BigRamp",
                  {2.0f, -1.0f},
                  "TNT_Half",
                  {9.75f, 1.35f},
                  &EconomyLoader::RampBomb2Power},
        StartCase{"BigRampWithoutExplosive", 3, 0, "BigRamp", {2.0f, -1.0f}, nullptr, {}, nullptr},
        StartCase{"OvenMakesRoomForTheBomb",
                  6,
                  6,
                  "RampOven",
                  {-6.0f, 2.0f},
                  "Boost_Bomb_Quarter",
                  {0.0f, 0.0f},
                  &EconomyLoader::RampBomb4Power},
        StartCase{"TVStump", 8, 0, "TVStump", {-0.85f, 0.65f}, nullptr, {}, nullptr},
        StartCase{"StickTireMakesRoomForTheTNT",
                  9,
                  3,
                  "RampStickTire",
                  {-4.5f, -0.05f},
                  "TNT_Quarter",
                  {0.0f, 0.0f},
                  &EconomyLoader::RampBomb1Power},
        StartCase{"UnknownExplosivePlacesNothing", 4, 9, nullptr, {}, nullptr, {}, nullptr}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

// Saves the upgrades first, then loads hill 1 with ramp 6 and explosive 2, and compares the fields
// that the hill worked out during the load.
TEST_F(HillPlacementTest, StartValuesComeFromTheEconomyAndTheSavedUpgrades)
{
    SaveManager::jellyfish.SetValue(2);
    SaveManager::flatchy.SetValue(1);
    SaveManager::birdcannonrate.SetValue(3);
    SaveManager::ramp1purchased.SetValue(true);
    Start(1, 6, 2);
    EXPECT_EQ(hill->rampStyle, 6);
    EXPECT_TRUE(hill->isTNT);
    EXPECT_TRUE(hill->trashUnlocked);
    // World 1 takes the economy values whose names end in 2.
    EXPECT_FLOAT_EQ(hill->hazardChanceMax, EconomyLoader::HillHazardChanceMax2);
    EXPECT_FLOAT_EQ(hill->hazardDistDiv, EconomyLoader::HillHazardDistanceDivisor2);
    // Jellyfish level 2 adds two increments to the cap and multiplies the chance by 1 + 2 = 3.
    // Flatchy level 1 multiplies its chance by 1 + 1 = 2.
    EXPECT_EQ(hill->JellyMax, EconomyLoader::HillJellyMax + 2 * EconomyLoader::HillJellyMaxIncrement);
    EXPECT_FLOAT_EQ(hill->JellyFrequency, EconomyLoader::HillJellyChance * 3.0f);
    EXPECT_FLOAT_EQ(hill->FlatchyFrequency, EconomyLoader::HillFlatchyChance * 2.0f);
    EXPECT_FLOAT_EQ(hill->birdCannonFreq, 0.0f) << "quieted by the fixture";
    // The first star group distance is drawn from a range whose lower end is included and whose
    // upper end is not.
    EXPECT_GE(hill->nextStarGroupSpawn, EconomyLoader::HillStarshapeDistance[0]);
    EXPECT_LT(hill->nextStarGroupSpawn, EconomyLoader::HillStarshapeDistance[1]);
    ASSERT_FALSE(hill->vehicleList.empty());
    EXPECT_EQ(hill->vehicleList[0], "Bike");
    EXPECT_FLOAT_EQ(hill->vehicleWeights[0], 1.0f);
    // The two lists run in parallel, a weight for each vehicle name, so they must keep the same
    // length.
    EXPECT_EQ(hill->vehicleList.size(), hill->vehicleWeights.size());
}

// Calls the distance formulas directly, then runs one regeneration to show that the hill stores
// the new limit.
TEST_F(HillPlacementTest, HazardAndLiveBodyLimitGrowWithTheRunDistance)
{
    Start();
    EXPECT_FLOAT_EQ(hill->HazardChance(0.0f), 0.01f);
    EXPECT_FLOAT_EQ(hill->HazardChance(17500.0f), 0.15f);
    EXPECT_FLOAT_EQ(hill->HazardChance(50000.0f), 0.15f) << "held at the hill's ceiling";
    Wobzel::instance->MaxBeanCount = 4;
    Wobzel::instance->BeanCount = 4;
    EXPECT_FLOAT_EQ(hill->HazardChance(0.0f), 0.01f) << "a full bean can is not above the ratio";
    // 5 beans of 4 is a ratio above 1, so the chance is multiplied. Exactly 4 of 4 was not enough.
    Wobzel::instance->BeanCount = 5;
    EXPECT_FLOAT_EQ(hill->HazardChance(0.0f), 0.01f * EconomyLoader::HillHazardExceedMult);
    Wobzel::instance->MaxBeanCount = 0;
    EXPECT_FLOAT_EQ(hill->HazardChance(0.0f), 0.01f) << "no bean can, no ratio";

    // The values fit 12 bodies plus one for every 800 of distance: 800 gives 13 and 14400 / 800 =
    // 18 gives 30. That is also the cap, so 90000 stays at 30.
    for (auto [d, limit] :
         {std::pair{0, 12}, std::pair{800, 13}, std::pair{14400, 30}, std::pair{90000, 30}}) {
        EXPECT_EQ(ProceduralTerrain::ObjectLimitAt(static_cast<float>(d)), limit) << d;
    }
    Regen(800);
    EXPECT_EQ(hill->objectLimit, 13) << "each regeneration recomputes it";
}

TEST_F(HillPlacementTest, SingleStarIsLikelierEarlyInTheRun)
{
    Start();
    ItemSwitches::star = true;
    // With the group distance at -1 and the cloud chance at 0, the stars counted below come from
    // the single star row alone.
    hill->nextStarGroupSpawn = -1;
    EconomyLoader::HillStarcloudChance = 0.0f;
    EconomyLoader::HillStarChance = 0.85f;
    for (int i = 0; i < 30; ++i) {
        Regen(100);
    }
    // The 30 stars all stay live although the body limit is about 12 at this distance, so that
    // limit does not hold stars back.
    EXPECT_EQ(Count("Star"), 30) << "0.85 + 0.15 places one every time below 500 feet";
    // Empties the hill so that the second count starts from 0.
    ClearObjects();
    for (int i = 0; i < 30; ++i) {
        // At exactly 500 the bonus is already gone and the plain 0.85 applies, about 25 stars in
        // 30 tries. The draw is random, so only the bounds 1 to 29 are checked.
        Regen(500);
    }
    EXPECT_LT(Count("Star"), 30);
    EXPECT_GT(Count("Star"), 0);
}

TEST_F(HillPlacementTest, AShowerOfKMakesKMinusOneAsteroids)
{
    Start();
    ItemSwitches::asteroid = true;
    EconomyLoader::HillAsteroidStart = 0;
    // No single asteroids, so what is counted comes from the shower alone.
    EconomyLoader::HillAsteroidChanceSingle = 0.0f;
    EconomyLoader::HillAsteroidChanceShower = 1.0f;
    for (auto [k, made] : {std::pair{1, 0}, std::pair{3, 2}}) {
        // Equal bounds pin the random shower size to k: size 1 makes none and size 3 makes 2.
        EconomyLoader::HillAsteroidShowerMin = EconomyLoader::HillAsteroidShowerMax = k;
        Regen(1000);
        EXPECT_EQ(Count("Asteroid"), made) << k;
        ClearObjects();
    }
}

// Follows the countdown through five regenerations at one distance. While it is above 0 the hill's
// own rows are skipped; the row of the cloud punch runs regardless.
TEST_F(HillPlacementTest, EyeStickCountdownHoldsTheHill2RowsWhileAGroupStarts)
{
    Start(1);
    ItemSwitches::eyeStick = true;
    ItemSwitches::cloudPunch = true;
    ItemSwitches::whaleBird = true;
    EconomyLoader::Hill2EyestickChance = 1.0f;
    EconomyLoader::Hill2EyestickStart = 0;
    EconomyLoader::Hill2WhalebirdChance = 1.0f;
    EconomyLoader::Hill2WhalebirdStart = 0;
    EconomyLoader::HillCloudpunchChance = 1.0f;
    // The upper bound is not included, so 3 to 4 can only give 3 sticks and 2 to 3 can only give 2
    // stumps. That makes the counts below exact.
    EconomyLoader::Hill2EyestickMin = 3;
    EconomyLoader::Hill2EyestickMax = 4;
    EconomyLoader::Hill2EyestickStumpMin = 2;
    EconomyLoader::Hill2EyestickStumpMax = 3;
    struct Step {
        int countdown;
        bool hillRows;
        int eyeSticks;
    };
    // Idle -> started (3) -> 2 with the group -> 1 -> 0; with sticks still standing no new group starts.
    for (Step step :
         {Step{3, false, 0}, Step{2, false, 3}, Step{1, false, 3}, Step{0, true, 3}, Step{0, true, 3}}) {
        Regen(3000);
        EXPECT_EQ(hill->eyeSticksWillSpawn, step.countdown);
        EXPECT_EQ(Count("WhaleBird"), step.hillRows ? 1 : 0) << step.countdown;
        EXPECT_EQ(Count("CloudPunch"), 1) << "the last rows run always";
        EXPECT_EQ(Count("EyeStick"), step.eyeSticks);
        EXPECT_EQ(Count("EyeStick_Stump"), step.eyeSticks > 0 ? 2 : 0);
        // Removes this round's whale bird and cloud punch so that the next count shows only what
        // the next regeneration placed. The eye sticks stay on purpose, as the last step needs
        // them standing to show that no new group starts.
        for (const char* name : {"WhaleBird", "CloudPunch"}) {
            if (engine::GameObject* object = Find(name)) {
                eng().Destroy(object);
            }
        }
        driver->Step(1);
    }
    // The group: sorted by height, each one a little nearer than the one above it.
    std::vector<engine::Vec3> spots;
    for (const auto& entry : hill->EyeStickList) {
        spots.push_back(entry->transform()->localPosition());
    }
    // Sticks and stumps share one list, 3 + 2 = 5. The depths run from -5.0 to -5.4, which leaves
    // 0.1 for each of the four gaps.
    ASSERT_EQ(spots.size(), 5u);
    for (const engine::Vec3& spot : spots) {
        EXPECT_LE(spot.z, -5.0f + 1e-4f);
        EXPECT_GE(spot.z, -5.4f - 1e-4f);
    }

    // With the switch off the countdown falls below 0 and the rows run.
    ClearObjects();
    ItemSwitches::eyeStick = false;
    ItemSwitches::whaleBird = false;
    Regen(3000);
    EXPECT_EQ(hill->eyeSticksWillSpawn, -1);
    EXPECT_EQ(Count("WhaleBird"), 0) << "a row with its switch off places nothing";
    EXPECT_EQ(Count("EyeStick"), 0);
}

// Runs three regenerations with the vehicle chance at 1: one places a bike, one is refused because
// that bike still exists, and one makes no offer because the character is riding.
TEST_F(HillPlacementTest, VehicleFallsBackToAGoldenBikeAndSaysWhichCame)
{
    Start();
    ItemSwitches::bike = true;
    EconomyLoader::HillVehicleStart = 0;
    EconomyLoader::HillVehicleChance = 1.0f;
    Regen(600);
    engine::GameObject* bike = Find("Bike");
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->transform()->parent(), hill->physicsContainer->transform());
    // A golden bike carries the same object name as a plain one, so the clip on its frame is what
    // tells them apart.
    const engine::SpriteAnimationClip* clip = bike->GetComponent<Bike>()->Frame->CurrentClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Bike_Frame_Golden");
    EXPECT_EQ(LogCount("<color=white>spawned vehicle: Bike</color>"), 1);
    Regen(600);
    EXPECT_EQ(Count("Bike"), 1) << "one vehicle at a time";
    EXPECT_EQ(LogCount("<color=white>no vehicle spawned</color>"), 1);
    Wobzel::instance->isRidingAnimal = true;
    Regen(600);
    // The search text matches both earlier messages, one for the spawn and one for the refusal. A
    // count still at 2 shows that the third regeneration logged nothing about vehicles.
    EXPECT_EQ(LogCount("vehicle"), 2) << "no vehicle is offered while the character rides a creature";
}

TEST_F(HillPlacementTest, RowsWaitForTheirStartDistance)
{
    Start();
    ItemSwitches::cloudPunch = true;
    ItemSwitches::jellyfish = true;
    EconomyLoader::HillCloudpunchChance = 1.0f;
    // Set on the hill and not in the economy, because the hill already worked out both values when
    // the run loaded.
    hill->JellyFrequency = 1.0f;
    hill->JellyMax = 0;
    // One unit short of the start distance places none, and the start distance itself is enough.
    // The cloud punch appears in the first round too, which shows that the regeneration ran and
    // only the jellyfish row waited.
    Regen(EconomyLoader::HillJellyStart - 1);
    EXPECT_EQ(Count("Jellyfish"), 0);
    EXPECT_EQ(Count("CloudPunch"), 1);
    Regen(EconomyLoader::HillJellyStart);
    EXPECT_EQ(Count("Jellyfish"), 2) << "two forced jellyfish, past the jelly cap";
}

// Looks at what the load itself placed, then moves the window to the sign's spot and one unit
// beyond to see that a single sign appears.
TEST_F(HillPlacementTest, TheStartPlacesTreesTheSkullSignAndNothingElseBeforeTheSlope)
{
    Start();
    int skulls = 0;
    int trees = 0;
    for (const auto& child : hill->objectContainer->children()) {
        skulls += child->name() == "Skull" ? 1 : 0;
    }
    for (engine::GameObject* layer : {hill->fg.Get(), hill->bg.Get(), hill->bgdark.Get()}) {
        for (const auto& child : layer->children()) {
            EXPECT_EQ(child->name(), "Tree");
            EXPECT_LE(child->transform()->localPosition().x, hill->slopeStart - 15.0f);
            const float x = child->transform()->localPosition().x;
            // Trees keep out of the 5 units on either side of the game start; a tree exactly 5
            // away is allowed.
            EXPECT_FALSE(x > hill->gameStart - 5.0f && x < hill->gameStart + 5.0f) << x;
            ++trees;
        }
    }
    // Without any tree the checks in the loop would pass without having tested anything.
    EXPECT_GT(trees, 0);
    EXPECT_EQ(skulls, 0) << "the sign waits for the slope start - 10";
    // Puts the newest sample at slopeStart - 10, half a window ahead of the centre. The second
    // regeneration would show a repeated sign as a count of 2.
    hill->currX = hill->farthestX = hill->slopeStart - 10.0f - hill->chunkWidth / 2.0f;
    hill->RegenChunk();
    hill->currX = hill->farthestX = hill->currX + 1.0f;
    hill->RegenChunk();
    for (const auto& child : hill->objectContainer->children()) {
        if (child->name() == "Skull") {
            ++skulls;
            EXPECT_FLOAT_EQ(child->transform()->localPosition().x, hill->slopeStart - 10.0f);
        }
    }
    EXPECT_EQ(skulls, 1) << "once";
    EXPECT_TRUE(hill->skullSpawned);
}

} // namespace
} // namespace tz
