// The hill's start: the values it fixes for the run from the economy and the saved upgrades, and what
// it places while its newest sample is in the start area (the start trees, the skull sign, the equipped
// start ramp and start explosive).

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "core/VehicleAvailability.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/HillHazards.h"
#include "gameplay/terrain/ProceduralTerrain.h"

namespace {

// The start explosive of a saved "tnt" value and its power from the economy table; none for 0 and values
// outside the table.
const char* StartExplosiveTemplate(int tnt, float& power)
{
    switch (tnt) {
    case 1:
        power = EconomyLoader::RampBomb3Power;
        return "TNT";
    case 2:
        power = EconomyLoader::RampBomb2Power;
        return "TNT_Half";
    case 3:
        power = EconomyLoader::RampBomb1Power;
        return "TNT_Quarter";
    case 4:
        power = EconomyLoader::RampBomb6Power;
        return "Boost_Bomb";
    case 5:
        power = EconomyLoader::RampBomb5Power;
        return "Boost_Bomb_Half";
    case 6:
        power = EconomyLoader::RampBomb4Power;
        return "Boost_Bomb_Quarter";
    default:
        return nullptr;
    }
}

// The skull sign stands this far before the slope start.
constexpr float SkullBeforeSlope = 10.0f;
// The explosive stands a little behind its ramp.
constexpr float ExplosiveDepth = 0.1f;
// Boost bombs stand higher than sticks of dynamite.
constexpr float BoostBombLift = 0.65f;

// One start ramp: its template, its spot as b + (dx, dy) from the slope start b on the ground, the
// height it is lifted by, and whether it has a body of its own.
struct StartRamp {
    int rampStyle;
    const char* templateName;
    float dx;
    float dy;
    float offset;
    bool ownBody;
};

constexpr StartRamp StartRamps[] = {
    {0, "Stump", -0.5f, 0.35f, 0.0f, false},    {1, "Trashcan", -0.5f, 0.0f, 1.0f, true},
    {2, "Ramp", -2.2f, 0.0f, 0.45f, false},     {3, "BigRamp", 2.0f, 0.0f, -1.0f, false},
    {6, "RampOven", -3.0f, 2.0f, 0.0f, false},  {7, "PortalRamp", -6.2f, 0.0f, 0.55f, false},
    {8, "TVStump", -0.85f, 0.65f, 0.0f, false}, {9, "RampStickTire", -3.25f, -0.5f, 0.45f, false},
};

const StartRamp* FindStartRamp(int rampStyle)
{
    for (const StartRamp& ramp : StartRamps) {
        if (ramp.rampStyle == rampStyle) {
            return &ramp;
        }
    }
    return nullptr;
}

// Where the explosive of a saved "tnt" stands for a ramp, from the slope start b on the ground.
engine::Vec3 ExplosivePosition(int rampStyle, engine::Vec3 b, float lift)
{
    switch (rampStyle) {
    case 0:
    case 1:
    case 8:
        return b + engine::Vec3{1.5f, -(1.0f - lift), 0.0f};
    case 2:
    case 6:
    case 9:
        return b;
    case 3:
        return b + engine::Vec3{9.75f, 1.35f + lift, 0.0f};
    default:
        return b + engine::Vec3{-1.75f, 1.25f + lift, 0.0f};
    }
}

} // namespace

void ProceduralTerrain::TakeHazardLimits()
{
    const bool hill1 = SaveManager::currentWorld == 0;
    hazardChanceMax = hill1 ? EconomyLoader::HillHazardChanceMax : EconomyLoader::HillHazardChanceMax2;
    hazardDistDiv =
        hill1 ? EconomyLoader::HillHazardDistanceDivisor : EconomyLoader::HillHazardDistanceDivisor2;
}

void ProceduralTerrain::ReadRunChoices()
{
    rampStyle = SaveManager::ramp.Value();
    isTNT = SaveManager::tnt.Value() != 0;
    trashUnlocked = SaveManager::ramp1purchased.Value();
    JellyMax =
        EconomyLoader::HillJellyMax + SaveManager::jellyfish.Value() * EconomyLoader::HillJellyMaxIncrement;
    JellyFrequency = EconomyLoader::HillJellyChance * static_cast<float>(SaveManager::jellyfish.Value() + 1);
    FlatchyFrequency =
        EconomyLoader::HillFlatchyChance * static_cast<float>(SaveManager::flatchy.Value() + 1);
    birdCannonFreq =
        EconomyLoader::HillBirdCannonChance +
        EconomyLoader::HillBirdCannonChanceAdd * static_cast<float>(SaveManager::birdcannonrate.Value());

    const float bikeWeight = EconomyLoader::HillBikeChance;
    vehicleList = {"Bike"};
    vehicleWeights = {bikeWeight / bikeWeight};
    if (VehicleAvailability::GetAvailableVehicleTruck()) {
        vehicleList.emplace_back("MonsterTruck");
        vehicleWeights.push_back(EconomyLoader::HillTruckChance / bikeWeight);
    }
    if (VehicleAvailability::GetAvailableVehicleRocketShip()) {
        vehicleList.emplace_back("RocketShip");
        vehicleWeights.push_back(EconomyLoader::HillRocketChance / bikeWeight);
    }
}

void ProceduralTerrain::PlaceStartObjects()
{
    const auto newest = static_cast<size_t>(samples - 1);
    const engine::Vec3 q = vertices[newest];
    PlaceStartTrees(GetSamplePoint(static_cast<float>(samples - 1)), false);
    if (!skullSpawned && q.x >= slopeStart - SkullBeforeSlope) {
        skullSpawned = true;
        PlaceSkull(q.y, q.z);
    }
    if (rampSpawned || q.x < slopeStart) {
        return;
    }
    rampSpawned = true;
    const engine::Vec3 b{slopeStart, q.y, q.z};
    engine::GameObject* container = objectContainer.Get();
    if (const StartRamp* ramp = FindStartRamp(rampStyle)) {
        CreateObject(ramp->templateName, container, b + engine::Vec3{ramp->dx, ramp->dy, 0.0f}, {},
                     ramp->offset, ramp->ownBody, false, false, false, false, -1, 1.0f);
    }
    if (!isTNT || rampStyle == 7) {
        return;
    }
    // The oven and the stick-and-tire ramp make room for the explosive.
    if (engine::GameObject* last = lastObjSpawned.Get()) {
        engine::Transform* t = last->transform();
        if (rampStyle == 9) {
            t->SetLocalPosition(t->localPosition() + engine::Vec3{-1.25f, 0.0f, 0.0f});
        } else if (rampStyle == 6) {
            t->SetLocalPosition(t->localPosition() + engine::Vec3{-3.0f, 0.0f, 0.0f});
        }
    }
    const int tnt = SaveManager::tnt.Value();
    float power = 1.0f;
    const char* explosive = StartExplosiveTemplate(tnt, power);
    if (explosive == nullptr) {
        return;
    }
    const float lift = tnt >= 4 && tnt <= 6 ? BoostBombLift : 0.0f;
    engine::Vec3 at = ExplosivePosition(rampStyle, b, lift);
    at.z = q.z - ExplosiveDepth;
    CreateObject(explosive, container, at, {}, 0.0f, false, false, false, false, false, -1, 1.0f);
    if (engine::GameObject* made = lastObjSpawned.Get()) {
        if (auto* charge = made->GetComponent<StartCharge>()) {
            charge->SetPowerMultiplier(power);
        }
    }
}
