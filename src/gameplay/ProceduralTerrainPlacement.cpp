// What a regular regeneration places at the newest sample: the rows of each hill, the common rows, the
// vehicle, the asteroids and the last rows (stars, ticket, punching cloud, jellyfish, flatchy and bird
// cannon). Each row tests its spawn switch first; each chance is drawn only when the parts of its
// condition before it hold, in the rows' order, so a run's draws follow from its seed.

#include <algorithm>
#include <cmath>

#include "core/EconomyLoader.h"
#include "core/ManagerUtilities.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameManager.h"
#include "gameplay/ItemSwitches.h"
#include "gameplay/ProceduralTerrain.h"
#include "gameplay/RunLedger.h"
#include "gameplay/Wobzel.h"
#include "hill_objects/Bike.h"

namespace {

using engine::Vec3;
using EL = EconomyLoader;

// Below this length the ground has no direction and the normal is zero.
constexpr float NormalMinLength = 0.00001f;
// The flat test: the last five ground points within this height of each other.
constexpr int FlatSamples = 4;
constexpr float FlatThreshold = 0.5f;
// The hazard chance: 1 % at the start, 1 % more per divisor of feet.
constexpr float HazardBase = 0.01f;
// The live-body limit: 12, 1.25 more per 1000 feet, at most 30.
constexpr int ObjectLimitBase = 12;
// The product is cut to a whole number: 1000 feet adds 1, 3200 feet adds 4 for a limit of 16, and
// the cap of 30 is reached at 14400 feet.
constexpr float ObjectLimitPerThousand = 1.25f;
constexpr int ObjectLimitMax = 30;
// Depth of the props that stand behind the ground line (forks, feet, worms).
constexpr float BackPropDepth = 2.8f;
// Asteroids come only while the character is below this height above the ground.
constexpr float AsteroidMaxGroundDistance = 225.0f;
// The single star is likelier this early in the run (feet).
constexpr int EarlyStarDistance = 500;
constexpr float EarlyStarBonus = 0.15f;

constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
constexpr Vec3 Right{1.0f, 0.0f, 0.0f};

float R()
{
    return engine::Random::Value();
}

float Drawn(float a, float b)
{
    return engine::Random::Range(a, b);
}

// A whole number from a to b, both ends included.
int Whole(int a, int b)
{
    return engine::Random::RangeIntInclusive(a, b);
}

// Uses up one random draw; exactly 0.5 counts as negative.
float Sign()
{
    return R() > 0.5f ? 1.0f : -1.0f;
}

Vec3 AtDepth(Vec3 p, float z)
{
    return {p.x, p.y, z};
}

} // namespace

float ProceduralTerrain::HazardChance(float d) const
{
    // The cap applies to the distance part only. The bean factor below is multiplied in afterwards
    // and the result is not capped again.
    float hazard = std::min(d / hazardDistDiv * HazardBase + HazardBase, hazardChanceMax);
    if (const Wobzel* wobzel = Wobzel::instance.Get(); wobzel != nullptr && wobzel->MaxBeanCount > 0) {
        // Both counts become floats first, since dividing whole numbers would drop the fraction.
        // The test for a maximum above zero keeps this from dividing by zero.
        const float ratio = static_cast<float>(wobzel->BeanCount) / static_cast<float>(wobzel->MaxBeanCount);
        if (ratio > EL::HillHazardMaxBeanRatio) {
            hazard *= EL::HillHazardExceedMult;
        }
    }
    return hazard;
}

int ProceduralTerrain::ObjectLimitAt(float d)
{
    return std::min(ObjectLimitBase + static_cast<int>(d / 1000.0f * ObjectLimitPerThousand), ObjectLimitMax);
}

void ProceduralTerrain::PlaceObjects(bool startArea)
{
    // The normal at the newest sample needs the sample before it, so a single point is not enough
    // to place anything.
    if (samples < 2) {
        return;
    }
    if (startArea) {
        PlaceStartObjects();
    } else {
        PlaceRegularObjects();
    }
}

// Runs the rows for the newest sample: first those of the current hill, then the common ones, then
// the last rows. Other worlds than 0 and 1 skip the first part. The order of the rows and of the
// tests inside them decides how many random numbers are used, so moving either changes what a
// given seed places later on.
void ProceduralTerrain::PlaceRegularObjects()
{
    const auto newest = static_cast<size_t>(samples - 1);
    const Vec3 p = vertices[newest];
    const Vec3 along = p - vertices[newest - 1];
    const float length = along.Length();
    // Turns the direction of the ground a quarter turn to the left and scales it to length 1. On
    // the slope, a step of (4, -3) has length 5 and gives the normal (0.6, 0.8), pointing up and
    // out of the hill.
    const Vec3 n = length < NormalMinLength ? Vec3{} : Vec3{-along.y, along.x, 0.0f} / length;
    const bool flat = HeightSampler(vertices, samples - 1, FlatSamples, FlatThreshold);
    const int distance = RunLedger::CurrentDistance();
    const auto d = static_cast<float>(distance);
    const float hazard = HazardChance(d);
    // Refreshed before the rows run, so they all place under the limit for the present distance.
    objectLimit = ObjectLimitAt(d);
    // Holds for this call only: the hill 2 rows set it when they place a pipe, and the common
    // ground rows are then left out.
    pipeSpawned = false;

    const Wobzel* wobzel = Wobzel::instance.Get();
    engine::GameObject* c = objectContainer.Get();
    // The factory call of a row: N along the normal, B own body, T turned to it, S a random spin,
    // F forced.
    auto place = [&](const std::string& type, Vec3 pos, float offset, bool N, bool B, bool T, bool S = false,
                     bool F = false,
                     float scale = 1.0f) { CreateObject(type, c, pos, n, offset, B, N, T, S, F, -1, scale); };
    const bool hill1 = SaveManager::currentWorld == 0;
    const bool hill2 = SaveManager::currentWorld == 1;

    // Asteroids and showers of asteroids ahead of the character.
    auto asteroids = [&](const char* type) {
        if (!ItemSwitches::asteroid || d < static_cast<float>(EL::HillAsteroidStart)) {
            return;
        }
        // The draw comes before the height test, so a character high above the ground uses up the
        // same number but gets no asteroid. Without a character there is no draw.
        if (wobzel != nullptr && R() < EL::HillAsteroidChanceSingle &&
            groundDistance < AsteroidMaxGroundDistance) {
            // Half a chunk width to the right of the character, unlike the shower below, which is
            // set around the newest sample.
            const Vec3 at = wobzel->transform()->position() + Right * (chunkWidth / 2.0f) + asteroidOffset;
            const float scale = hill1 ? Drawn(1.0f, 2.0f) : Drawn(0.95f, 1.75f);
            place(type, at, 15.0f, true, true, false, false, false, scale);
        }
        if (R() < EL::HillAsteroidChanceShower && groundDistance < AsteroidMaxGroundDistance) {
            const int k = Whole(EL::HillAsteroidShowerMin, EL::HillAsteroidShowerMax);
            // The index is also the distance from the centre, so it starts at 1 and a draw of k
            // gives k - 1 asteroids: 5 gives four. With two independent signs, the third lies 3
            // units left or right and 3 units up or down.
            for (int i = 1; i < k; ++i) {
                const float s = Sign();
                const float sUp = Sign();
                const auto fi = static_cast<float>(i);
                const Vec3 at = p + asteroidOffset + Right * (fi * s) + Up * (fi * sUp);
                place(type, at, 30.0f, true, true, false, false, false, Drawn(0.5f, 1.0f));
            }
        }
    };

    if (hill1) {
        PlaceRegularTrees();
        if (ItemSwitches::bowlingBall && R() < EL::Hill1BowlingChance) {
            place("BowlingBall", p, 1.0f, true, true, false);
        }
        if (ItemSwitches::boulder && R() < EL::Hill1BoulderChance) {
            place("Boulder" + std::to_string(Whole(1, 3)), p, 2.0f, true, true, false);
        }
        if (ItemSwitches::car && R() < EL::Hill1CarChance) {
            place("Car", p, 2.0f, true, true, true);
        }
        if (ItemSwitches::mailbox && R() < EL::Hill1MailboxChance) {
            place("Mailbox", p, 1.0f, true, true, true);
        }
        if (ItemSwitches::spike && R() <= hazard) {
            place("Spike", p, -0.2f, true, false, true);
        }
        if (ItemSwitches::fork && R() <= hazard) {
            const std::string fork = "Fork" + std::to_string(Whole(1, 2));
            place(fork, AtDepth(p, BackPropDepth), Drawn(-0.4f, -0.25f), true, false, true);
        }
        asteroids("Asteroid");
        if (flat) {
            // The chance is drawn before the distance is tested, so this row uses a random number
            // on flat ground even before its start distance.
            if (ItemSwitches::droolDude && R() < EL::Hill1DroolChance &&
                d >= static_cast<float>(EL::Hill1DroolStart)) {
                place("DroolDude", p, 1.0f, true, false, true);
            }
            if (ItemSwitches::manBear && R() < EL::Hill1ManbearChance &&
                d >= static_cast<float>(EL::Hill1ManbearStart)) {
                place("ManBear", p, 1.0f, true, false, true);
            }
        }
    } else if (hill2) {
        PlaceRegularTrees();
        // A count at or below zero means no eye stick group is pending. A successful draw sets it
        // to its start value, but only when no earlier group is left in the list. It then falls by
        // one per call, the group is placed when it reaches the spawn mark, and the other hill 2
        // rows stay out until it is back at zero. With a start of 10 and a mark of 5, the group
        // would come five calls later and the rows ten calls later.
        bool groupStarted = false;
        if (eyeSticksWillSpawn <= 0) {
            if (ItemSwitches::eyeStick && R() < EL::Hill2EyestickChance &&
                d >= static_cast<float>(EL::Hill2EyestickStart)) {
                // Cleaned before the empty test, so that entries whose objects are gone do not
                // hold back a new group.
                ListCleaner(EyeStickList);
                if (EyeStickList.empty()) {
                    eyeSticksWillSpawn = eyeSticksStartAt;
                    groupStarted = true;
                }
            } else {
                --eyeSticksWillSpawn;
            }
        } else {
            --eyeSticksWillSpawn;
        }
        // The call that starts a group places none of these rows, whatever the start value is.
        if (!groupStarted && eyeSticksWillSpawn <= 0) {
            PlaceHill2Rows(p, n, flat, d, hazard);
            asteroids("AsteroidTrash");
        }
        if (!groupStarted && eyeSticksWillSpawn == eyeSticksSpawnAt) {
            PlaceEyeStickGroup(n);
        }
    }

    // Common rows of both hills.
    PlaceCloud();
    // Keeps these props off the stretch reserved for eye sticks and off a fresh pipe. The cloud
    // above and the last rows below are outside this gate.
    if (eyeSticksWillSpawn < 1 && !pipeSpawned) {
        if (ItemSwitches::eye && R() < EL::HillEyeChance) {
            place("Eye", p, 1.0f, true, true, false);
        }
        if (ItemSwitches::tire && R() < EL::HillTireChance) {
            place("Tire", p, 1.0f, true, true, false);
        }
        if (ItemSwitches::board && R() < EL::HillBoardChance) {
            place("Board", p, 1.0f, true, true, true);
        }
        if (ItemSwitches::bomb && R() < EL::HillBombChance && d >= static_cast<float>(EL::HillBombStart)) {
            place("Bomb", p, 1.0f, true, true, false);
        }
        if (ItemSwitches::bone && R() < EL::HillBoneChance) {
            place("Bone", p, Drawn(5.0f, 10.0f), true, true, true, true);
        }
        if (ItemSwitches::shoppingCart && R() < EL::HillCartChance &&
            d >= static_cast<float>(EL::HillCartStart)) {
            place("ShoppingCart", p, 2.0f, true, true, true);
        }
        // The chance grows in a straight line with the saved value: a value of 3 adds three
        // increments to the base chance.
        const float lunchbox =
            EL::HillLunchboxTreasureChance +
            EL::WobzelLunchboxFrequencyIncrement * static_cast<float>(SaveManager::lunchboxtreasure.Value());
        if (R() < lunchbox && d >= static_cast<float>(EL::HillLunchboxTreasureStart)) {
            place("LunchboxTreasure", p, 1.0f, true, true, true);
        }
        const bool ridingAnimal = wobzel != nullptr && wobzel->isRidingAnimal;
        // Here the distance is tested before the draw, so no random number is used until vehicles
        // can appear. The same holds for the power poles below.
        if (ItemSwitches::bike && !ridingAnimal && d >= static_cast<float>(EL::HillVehicleStart) &&
            R() < EL::HillVehicleChance) {
            PlaceVehicle(p, n);
        }
        // World 0 has its own start and chance, and any other world uses the second pair. At most
        // one number is drawn either way.
        const bool pole =
            hill1 ? d >= static_cast<float>(EL::HillPowerPoleStart) && R() < EL::HillPowerPoleChance
                  : d >= static_cast<float>(EL::HillPowerPoleStart2) && R() < EL::HillPowerPoleChance2;
        if (pole) {
            place("PowerPoleGenerator", {p.x, p.y, p.z + 4.0f}, 0.0f, false, false, false);
        }
        if (ItemSwitches::foot && R() < EL::HillFootChance && d >= static_cast<float>(EL::HillFootStart)) {
            place("Foot", AtDepth(p, BackPropDepth), 0.25f, true, false, true);
        }
        if (ItemSwitches::worm && flat && R() < EL::HillWormChance &&
            d >= static_cast<float>(EL::HillWormStart)) {
            place("Worm", AtDepth(p, BackPropDepth), 1.25f, true, false, false);
        }
        if (ItemSwitches::eyeballDude && flat && R() < EL::HillEyedudeChance &&
            d >= static_cast<float>(EL::HillEyedudeStart)) {
            place("EyeballDude", p, 1.0f, true, false, true);
        }
        if (ItemSwitches::trashCanHill && flat && trashUnlocked && R() < EL::HillTrashChance) {
            place("TrashcanHill", p, 0.7f, true, true, true);
        }
    }

    // Last rows, always.
    if (ItemSwitches::star) {
        // The bonus applies below 500 feet and is gone at exactly 500.
        const float starChance = EL::HillStarChance + (distance < EarlyStarDistance ? EarlyStarBonus : 0.0f);
        if (R() <= starChance) {
            CreateStar(p, n, 2.0f, true, false);
        }
        if (GetGroundHeightRelativeWobzel() >= EL::HillStarcloudWobzelMinHeight &&
            R() < EL::HillStarcloudChance) {
            CreateStar(p, n, Drawn(EL::HillStarcloudMinHeight, EL::HillStarcloudMaxHeight), false, false);
        }
        // A negative mark switches star groups off.
        if (nextStarGroupSpawn >= 0 && distance >= nextStarGroupSpawn) {
            PlaceStarGroup(p, n, distance);
        }
    }
    // A character who already holds a ticket stops the row before its draw.
    if (ItemSwitches::ticket && !(wobzel != nullptr && wobzel->hasTicket) && R() < EL::HillTicketChance) {
        place("Ticket", p + starEffectOffset, Drawn(2.0f, 10.0f), true, false, false);
    }
    if (ItemSwitches::cloudPunch && R() < EL::HillCloudpunchChance) {
        place("CloudPunch", p, Drawn(20.0f, 30.0f), false, false, false);
    }
    // The two jellyfish rows draw separately, one for 25 to 59 above the ground and one for 115 to
    // 164, so a single call can place both. Both are forced.
    if (ItemSwitches::jellyfish && R() <= JellyFrequency && d >= static_cast<float>(EL::HillJellyStart)) {
        place("Jellyfish", p, static_cast<float>(Whole(25, 59)), false, false, false, false, true);
    }
    if (ItemSwitches::jellyfish && R() <= JellyFrequency && d >= static_cast<float>(EL::HillJellyStart)) {
        place("Jellyfish", p, static_cast<float>(Whole(115, 164)), false, false, false, false, true);
    }
    if (ItemSwitches::flatchy && R() <= FlatchyFrequency && d >= static_cast<float>(EL::HillFlatchyStart)) {
        place("Flatchy", p, static_cast<float>(Whole(15, 59)), false, true, false);
    }
    // The draw comes first, so each call uses one number here whatever the distance.
    if (R() <= birdCannonFreq && d >= static_cast<float>(EL::HillBirdCannonStart)) {
        place("BirdCannon", p + birdCannonOffset, Drawn(75.0f, 90.0f), true, false, false);
    }
}

// Expects pipeSpawned to be cleared by the caller and sets it when a pipe is placed. The caller
// reads it again for the common rows.
void ProceduralTerrain::PlaceHill2Rows(Vec3 p, Vec3 n, bool flat, float d, float hazard)
{
    engine::GameObject* c = objectContainer.Get();
    // Takes the flags as normal, body, turn, while CreateObject wants the body before the normal.
    // Swapping them would still compile, as all are bools.
    auto place = [&](const std::string& type, Vec3 pos, float offset, bool N, bool B, bool T,
                     float scale = 1.0f) {
        CreateObject(type, c, pos, n, offset, B, N, T, false, false, -1, scale);
    };
    if (ItemSwitches::pipes && flat && R() < EL::Hill2PipeChance &&
        d >= static_cast<float>(EL::Hill2PipeStart)) {
        static const char* const pipes[] = {"PipeWide", "PipeTall", "PipeWideToaster"};
        // The upper end of RangeInt is left out, so the index is 0, 1 or 2 and stays inside the
        // three names.
        place(pipes[engine::Random::RangeInt(0, 3)], p - Right * 0.75f, -0.45f, true, false, false);
        pipeSpawned = true;
    }
    const auto s = static_cast<float>(EL::Hill2SpikeballStart);
    // The chance starts at its base value and rises by up to 0.12, reached s + 1000 feet after the
    // start. If s were 1000, then at 2000 feet the term is 0.12 * 1000 / 2000 = 0.06. Before the
    // start the term is negative, and the last test rejects the row anyway.
    if (ItemSwitches::spikeBall &&
        R() + 0.12f * std::min((d - s) / (s + 1000.0f), 1.0f) > 1.0f - EL::Hill2SpikeballChance && d >= s) {
        place("SpikeBall", p, Drawn(5.0f, 275.0f), false, false, false);
    }
    // Lowers the chance to the hazard less 0.03: a hazard of 0.05 leaves 0.02, and one below 0.03
    // never places a hook.
    if (ItemSwitches::cloudHook && R() + 0.03f <= hazard &&
        d >= static_cast<float>(EL::Hill2CloudhookStart)) {
        place("CloudHook", {p.x, p.y, p.z - 1.0f}, Drawn(20.0f, 60.0f), false, false, false);
    }
    if (ItemSwitches::whaleBird && R() < EL::Hill2WhalebirdChance &&
        d >= static_cast<float>(EL::Hill2WhalebirdStart)) {
        place("WhaleBird", p, -6.0f, false, false, false);
    }
    // A pipe takes up the ground here, so only the rows above can share its sample.
    if (pipeSpawned) {
        return;
    }
    if (ItemSwitches::toaster && R() < EL::Hill2ToasterChance &&
        d >= static_cast<float>(EL::Hill2ToasterStart)) {
        place("Toaster_Dud", p, 0.1f, true, true, false);
    }
    if (ItemSwitches::umbrella && R() < EL::Hill2UmbrellaChance &&
        d >= static_cast<float>(EL::Hill2UmbrellaStart)) {
        place("Umbrella", p, 0.05f, true, true, true);
    }
    if (ItemSwitches::carDrive && R() < EL::Hill2CardriveChance &&
        d >= static_cast<float>(EL::Hill2CardriveStart)) {
        place("CarDrive", p, 1.75f, false, true, false, 0.75f);
    }
    if (ItemSwitches::spike && R() <= hazard) {
        place("SpikeFence", p, -0.2f, true, false, true);
    }
    if (ItemSwitches::fork && R() <= hazard) {
        const std::string spork = "Spork" + std::to_string(Whole(1, 2));
        place(spork, AtDepth(p, BackPropDepth), Drawn(-0.4f, -0.25f), true, false, true);
    }
    if (ItemSwitches::trampoline && R() < EL::Hill2TrampChance &&
        d >= static_cast<float>(EL::Hill2TrampStart)) {
        place("Trampoline", p, 0.5f, false, true, false);
        if (engine::GameObject* trampoline = lastObjSpawned.Get();
            trampoline != nullptr && R() < EL::Hill2TrampChanceFlip) {
            trampoline->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
        }
    }
}

// Makes one spot per stick and stump near the newest samples, orders them in depth, then hands
// them out at random so that the two kinds mix. All of them use the normal of the newest sample,
// even those standing on an earlier one.
void ProceduralTerrain::PlaceEyeStickGroup(Vec3 n)
{
    // The maximum itself is never drawn: limits of 3 and 6 would give 3 to 5.
    const int sticks = engine::Random::RangeInt(EL::Hill2EyestickMin, EL::Hill2EyestickMax);
    const int stumps = engine::Random::RangeInt(EL::Hill2EyestickStumpMin, EL::Hill2EyestickStumpMax);
    std::vector<Vec3> spots;
    for (int i = 0; i < sticks + stumps; ++i) {
        const int k = Whole(0, 2);
        // Picks the newest sample or the one 2 or 4 places before it. Early on that could fall
        // below the first sample, so it is held at 0: with 2 samples and k = 2, 1 - 4 = -3 becomes
        // 0.
        Vec3 spot = vertices[static_cast<size_t>(std::max(samples - 1 - 2 * k, 0))];
        spot.y += Drawn(-0.5f, 0.5f);
        spot.x += Drawn(-3.2f, -0.2f);
        spots.push_back(spot);
    }
    // The higher ones stand farther back, each nearer one a little nearer the viewer.
    std::sort(spots.begin(), spots.end(), [](const Vec3& a, const Vec3& b) { return a.y > b.y; });
    for (size_t i = 0; i < spots.size(); ++i) {
        // Smaller z is nearer the viewer: the highest spot moves by -5.0, the next by -5.1, the
        // eleventh by -6.0. The distinct steps keep overlapping sticks in a fixed order.
        spots[i].z -= 5.0f + 0.1f * static_cast<float>(i);
    }
    engine::GameObject* c = objectContainer.Get();
    // Removes the spot it returns, so no two objects share one. The list must not be empty, which
    // both loops below check first.
    auto takeSpot = [&spots]() {
        const int index = engine::Random::RangeInt(0, static_cast<int>(spots.size()));
        const Vec3 spot = spots[static_cast<size_t>(index)];
        spots.erase(spots.begin() + index);
        return spot;
    };
    for (int i = 0; i < sticks && !spots.empty(); ++i) {
        CreateObject("EyeStick", c, takeSpot(), n, -0.5f, false, true, false, false, false, -1, 1.0f);
    }
    for (int i = 0; i < stumps && !spots.empty(); ++i) {
        // Taken in a statement of its own because the scale in the call also draws a random
        // number, and C++ does not fix the order in which arguments are evaluated. Inside the
        // call, the same seed could give different groups.
        const Vec3 spot = takeSpot();
        CreateObject("EyeStick_Stump", c, spot, n, -0.5f, false, true, false, false, false, -1,
                     Drawn(1.2f, 2.8f));
    }
}

// Tries a weighted pick from the vehicle list first and falls back to a bike when that leaves no
// object.
void ProceduralTerrain::PlaceVehicle(Vec3 p, Vec3 n)
{
    engine::GameObject* c = objectContainer.Get();
    // Cleared so that the tests below tell whether this call placed something, and not an earlier
    // row.
    lastObjSpawned = nullptr;
    // Each weight belongs to the vehicle at the same index, so lists of different lengths are not
    // used. With fewer than two entries there is nothing to choose and the bike is placed
    // directly.
    if (vehicleList.size() >= 2 && vehicleWeights.size() == vehicleList.size()) {
        const std::string& pick = ManagerUtilities::WeightedRandomArray(vehicleList, vehicleWeights);
        if (pick == "MonsterTruck") {
            CreateObject(pick, c, p + Right * 1.5f, n, 3.75f, true, false, true, false, false, -1, 1.0f);
        } else if (pick == "RocketShip") {
            CreateObject(pick, c, p, n, Drawn(45.0f, 85.0f), true, false, true, false, false, -1, 1.0f);
        }
    }
    // Also reached when the pick is a name other than the two handled above, so such an entry in
    // the list ends up as a bike.
    if (lastObjSpawned.Get() == nullptr) {
        CreateObject("Bike", c, p, n, 0.75f, true, true, true, false, false, -1, 1.0f);
        if (engine::GameObject* bike = lastObjSpawned.Get()) {
            if (auto* component = bike->GetComponent<Bike>()) {
                component->MakeGold();
            }
        }
    }
    if (const engine::GameObject* vehicle = lastObjSpawned.Get()) {
        engine::Log::Info("<color=white>spawned vehicle: " + vehicle->name() + "</color>");
    } else {
        engine::Log::Info("<color=white>no vehicle spawned</color>");
    }
}
