// What a regular regeneration places at the newest sample: the rows of each hill, the common rows, the
// vehicle, the asteroids and the last rows (stars, ticket, punching cloud, jellyfish, flatchy and bird
// cannon). Each row tests its spawn switch first; each chance is drawn only when the parts of its
// condition before it hold, in the rows' order, so a run's draws follow from its seed.

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameManager.h"
#include "gameplay/HillRides.h"
#include "gameplay/ItemSwitches.h"
#include "gameplay/RunLedger.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/HillSpawnRules.h"
#include "gameplay/terrain/ProceduralTerrain.h"
#include "gameplay/terrain/WeightedChoice.h"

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

// Takes one value from the random stream. Adding, removing or moving a call shifts the draws that
// follow it in a seeded run.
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

// Costs one draw. A value of exactly 0.5 gives -1.
float Sign()
{
    return R() > 0.5f ? 1.0f : -1.0f;
}

Vec3 AtDepth(Vec3 p, float z)
{
    return {p.x, p.y, z};
}

namespace T = SpawnTemplate;
using Spot = SpawnPlacement::Spot;
using Lift = SpawnPlacement::Lift;
using Hill = SpawnRule::Hill;

// A chance of the economy table.
template <float* Value> float Tuned(const SpawnContext&)
{
    // The table entry is a template argument, so each use makes a plain function that fits the
    // chance field of a row. The value is read at each call, so a changed economy table counts
    // from the next row tested.
    return *Value;
}

float Hazard(const SpawnContext& c)
{
    return c.hazard;
}

// The treasure comes more often the more treasures were found.
float Lunchbox(const SpawnContext&)
{
    // The sum has no upper limit here. With an increment of 0.002, say, five found treasures add
    // 0.01 to the base chance.
    return EL::HillLunchboxTreasureChance +
           EL::WobzelLunchboxFrequencyIncrement * static_cast<float>(SaveManager::lunchboxtreasure.Value());
}

float Jelly(const SpawnContext& c)
{
    return c.jellyFrequency;
}

float FlatchyChance(const SpawnContext& c)
{
    return c.flatchyFrequency;
}

float BirdCannonChance(const SpawnContext& c)
{
    return c.birdCannonFrequency;
}

// Placements by their factory flags: along the normal (N), own body (B), turned to the ground (T).
constexpr SpawnPlacement NB(float offset)
{
    return {.offset = offset, .alongNormal = true, .ownBody = true};
}
constexpr SpawnPlacement NBT(float offset)
{
    return {.offset = offset, .alongNormal = true, .ownBody = true, .turnToGround = true};
}
constexpr SpawnPlacement NT(float offset)
{
    return {.offset = offset, .alongNormal = true, .turnToGround = true};
}

// The forks of both hills: behind the spot, sunk by a drawn depth, turned to the ground.
constexpr SpawnPlacement ForkInGround{.spot = Spot::Behind,
                                      .lift = Lift::Drawn,
                                      .offset = -0.4f,
                                      .offsetMax = -0.25f,
                                      .alongNormal = true,
                                      .turnToGround = true};

// Hill 1 before its asteroids.
const SpawnRule Hill1Rows[] = {
    {.switchOn = &ItemSwitches::bowlingBall,
     .chance = Tuned<&EL::Hill1BowlingChance>,
     .templateName = T::BowlingBall,
     .placement = NB(1.0f)},
    {.switchOn = &ItemSwitches::boulder,
     .chance = Tuned<&EL::Hill1BoulderChance>,
     .templateName = T::Boulder,
     .variants = 3,
     .placement = NB(2.0f)},
    {.switchOn = &ItemSwitches::car,
     .chance = Tuned<&EL::Hill1CarChance>,
     .templateName = T::Car,
     .placement = NBT(2.0f)},
    {.switchOn = &ItemSwitches::mailbox,
     .chance = Tuned<&EL::Hill1MailboxChance>,
     .templateName = T::Mailbox,
     .placement = NBT(1.0f)},
    {.switchOn = &ItemSwitches::spike,
     .chance = Hazard,
     .inclusive = true,
     .templateName = T::Spike,
     .placement = NT(-0.2f)},
    {.switchOn = &ItemSwitches::fork,
     .chance = Hazard,
     .inclusive = true,
     .templateName = T::Fork,
     .variants = 2,
     .placement = ForkInGround},
};

// Hill 1 after its asteroids, on flat ground only.
const SpawnRule Hill1FlatRows[] = {
    {.switchOn = &ItemSwitches::droolDude,
     .needsFlat = true,
     .chance = Tuned<&EL::Hill1DroolChance>,
     .startFeet = &EL::Hill1DroolStart,
     .templateName = T::DroolDude,
     .placement = NT(1.0f)},
    {.switchOn = &ItemSwitches::manBear,
     .needsFlat = true,
     .chance = Tuned<&EL::Hill1ManbearChance>,
     .startFeet = &EL::Hill1ManbearStart,
     .templateName = T::ManBear,
     .placement = NT(1.0f)},
};

// The common rows of both hills before the vehicle.
const SpawnRule CommonRows[] = {
    {.switchOn = &ItemSwitches::eye,
     .chance = Tuned<&EL::HillEyeChance>,
     .templateName = T::Eye,
     .placement = NB(1.0f)},
    {.switchOn = &ItemSwitches::tire,
     .chance = Tuned<&EL::HillTireChance>,
     .templateName = T::Tire,
     .placement = NB(1.0f)},
    {.switchOn = &ItemSwitches::board,
     .chance = Tuned<&EL::HillBoardChance>,
     .templateName = T::Board,
     .placement = NBT(1.0f)},
    {.switchOn = &ItemSwitches::bomb,
     .chance = Tuned<&EL::HillBombChance>,
     .startFeet = &EL::HillBombStart,
     .templateName = T::Bomb,
     .placement = NB(1.0f)},
    {.switchOn = &ItemSwitches::bone,
     .chance = Tuned<&EL::HillBoneChance>,
     .templateName = T::Bone,
     .placement = {.lift = Lift::Drawn,
                   .offset = 5.0f,
                   .offsetMax = 10.0f,
                   .alongNormal = true,
                   .ownBody = true,
                   .turnToGround = true,
                   .randomSpin = true}},
    {.switchOn = &ItemSwitches::shoppingCart,
     .chance = Tuned<&EL::HillCartChance>,
     .startFeet = &EL::HillCartStart,
     .templateName = T::ShoppingCart,
     .placement = NBT(2.0f)},
    {.chance = Lunchbox,
     .startFeet = &EL::HillLunchboxTreasureStart,
     .templateName = T::LunchboxTreasure,
     .placement = NBT(1.0f)},
};

// The common rows of both hills after the vehicle.
const SpawnRule CommonRowsAfterVehicle[] = {
    {.hill = Hill::First,
     .chance = Tuned<&EL::HillPowerPoleChance>,
     .startFeet = &EL::HillPowerPoleStart,
     .startBeforeDraw = true,
     .templateName = T::PowerPoleGenerator,
     .placement = {.spot = Spot::Nearer}},
    {.hill = Hill::Other,
     .chance = Tuned<&EL::HillPowerPoleChance2>,
     .startFeet = &EL::HillPowerPoleStart2,
     .startBeforeDraw = true,
     .templateName = T::PowerPoleGenerator,
     .placement = {.spot = Spot::Nearer}},
    {.switchOn = &ItemSwitches::foot,
     .chance = Tuned<&EL::HillFootChance>,
     .startFeet = &EL::HillFootStart,
     .templateName = T::Foot,
     .placement = {.spot = Spot::Behind, .offset = 0.25f, .alongNormal = true, .turnToGround = true}},
    {.switchOn = &ItemSwitches::worm,
     .needsFlat = true,
     .chance = Tuned<&EL::HillWormChance>,
     .startFeet = &EL::HillWormStart,
     .templateName = T::Worm,
     .placement = {.spot = Spot::Behind, .offset = 1.25f, .alongNormal = true}},
    {.switchOn = &ItemSwitches::eyeballDude,
     .needsFlat = true,
     .chance = Tuned<&EL::HillEyedudeChance>,
     .startFeet = &EL::HillEyedudeStart,
     .templateName = T::EyeballDude,
     .placement = NT(1.0f)},
    {.switchOn = &ItemSwitches::trashCanHill,
     .needsFlat = true,
     .needsTrashUnlocked = true,
     .chance = Tuned<&EL::HillTrashChance>,
     .templateName = T::TrashcanHill,
     .placement = NBT(0.7f)},
};

// The last rows of both hills, after the stars.
const SpawnRule LastRows[] = {
    {.switchOn = &ItemSwitches::ticket,
     .needsNoTicket = true,
     .chance = Tuned<&EL::HillTicketChance>,
     .templateName = T::Ticket,
     .placement = {.spot = Spot::StarEffect,
                   .lift = Lift::Drawn,
                   .offset = 2.0f,
                   .offsetMax = 10.0f,
                   .alongNormal = true}},
    {.switchOn = &ItemSwitches::cloudPunch,
     .chance = Tuned<&EL::HillCloudpunchChance>,
     .templateName = T::CloudPunch,
     .placement = {.lift = Lift::Drawn, .offset = 20.0f, .offsetMax = 30.0f}},
    {.switchOn = &ItemSwitches::jellyfish,
     .chance = Jelly,
     .inclusive = true,
     .startFeet = &EL::HillJellyStart,
     .templateName = T::Jellyfish,
     .placement = {.lift = Lift::Whole, .offset = 25.0f, .offsetMax = 59.0f, .forced = true}},
    {.switchOn = &ItemSwitches::jellyfish,
     .chance = Jelly,
     .inclusive = true,
     .startFeet = &EL::HillJellyStart,
     .templateName = T::Jellyfish,
     .placement = {.lift = Lift::Whole, .offset = 115.0f, .offsetMax = 164.0f, .forced = true}},
    {.switchOn = &ItemSwitches::flatchy,
     .chance = FlatchyChance,
     .inclusive = true,
     .startFeet = &EL::HillFlatchyStart,
     .templateName = T::Flatchy,
     .placement = {.lift = Lift::Whole, .offset = 15.0f, .offsetMax = 59.0f, .ownBody = true}},
    {.chance = BirdCannonChance,
     .inclusive = true,
     .startFeet = &EL::HillBirdCannonStart,
     .templateName = T::BirdCannon,
     .placement = {.spot = Spot::BirdCannon,
                   .lift = Lift::Drawn,
                   .offset = 75.0f,
                   .offsetMax = 90.0f,
                   .alongNormal = true}},
};

// Hill 2's whale bird, after its pipes, spike balls and cloud hooks.
const SpawnRule Hill2WhaleRows[] = {
    {.switchOn = &ItemSwitches::whaleBird,
     .chance = Tuned<&EL::Hill2WhalebirdChance>,
     .startFeet = &EL::Hill2WhalebirdStart,
     .templateName = T::WhaleBird,
     .placement = {.offset = -6.0f}},
};

// Hill 2's rows that come only when no pipe was tried.
const SpawnRule Hill2RowsBesidePipes[] = {
    {.switchOn = &ItemSwitches::toaster,
     .chance = Tuned<&EL::Hill2ToasterChance>,
     .startFeet = &EL::Hill2ToasterStart,
     .templateName = T::Toaster,
     .placement = NB(0.1f)},
    {.switchOn = &ItemSwitches::umbrella,
     .chance = Tuned<&EL::Hill2UmbrellaChance>,
     .startFeet = &EL::Hill2UmbrellaStart,
     .templateName = T::Umbrella,
     .placement = NBT(0.05f)},
    {.switchOn = &ItemSwitches::carDrive,
     .chance = Tuned<&EL::Hill2CardriveChance>,
     .startFeet = &EL::Hill2CardriveStart,
     .templateName = T::CarDrive,
     .placement = {.offset = 1.75f, .ownBody = true, .scale = 0.75f}},
    {.switchOn = &ItemSwitches::spike,
     .chance = Hazard,
     .inclusive = true,
     .templateName = T::SpikeFence,
     .placement = NT(-0.2f)},
    {.switchOn = &ItemSwitches::fork,
     .chance = Hazard,
     .inclusive = true,
     .templateName = T::Spork,
     .variants = 2,
     .placement = ForkInGround},
};

// The row's condition, drawing its chance only when the tests before it hold.
bool RowPasses(const SpawnRule& rule, const SpawnContext& c)
{
    // A row without a switch, such as the lunchbox treasure or the bird cannon, can't be turned
    // off this way and goes on to the next tests.
    if (rule.switchOn != nullptr && !*rule.switchOn) {
        return false;
    }
    // Only First and Other restrict a row. Other means each world but the first, not just the
    // second.
    if ((rule.hill == Hill::First && !c.hill1) || (rule.hill == Hill::Other && c.hill1)) {
        return false;
    }
    // These tests cost no draw. A row that needs flat ground leaves the random stream untouched on
    // a slope, so the shape of the ground also decides which draws come later.
    if ((rule.needsFlat && !c.flat) || (rule.needsTrashUnlocked && !c.trashUnlocked) ||
        (rule.needsNoAnimal && c.ridingAnimal) || (rule.needsNoTicket && c.hasTicket)) {
        return false;
    }
    // No start distance means the row can come from the beginning of the run. The result is kept
    // here, because most rows use it only after their draw.
    const bool started = rule.startFeet == nullptr || c.d >= static_cast<float>(*rule.startFeet);
    // The power pole rows stop here before their start and draw nothing. The other rows draw even
    // then and are turned down at the end, so moving this test for them would change the order of
    // draws of a run.
    if (rule.startBeforeDraw && !started) {
        return false;
    }
    const float r = R();
    const float chance = rule.chance(c);
    // An inclusive row also accepts a draw equal to its chance, a strict one doesn't. Both tests
    // are written as a negated comparison, so a chance that is not a number rejects the row.
    if (rule.inclusive ? !(r <= chance) : !(r < chance)) {
        return false;
    }
    return started;
}

} // namespace

// Turns a row that has passed into one CreateObject call. The variant number is drawn before the
// height, and that order must stay for a seed to give the same hill.
void ProceduralTerrain::PlaceRow(const SpawnRule& rule, Vec3 p, Vec3 n)
{
    std::string type = rule.templateName;
    // Variants are numbered from 1: a row with three gets the suffix 1, 2 or 3. With zero variants
    // the name is used as it is and nothing is drawn.
    if (rule.variants > 0) {
        type += std::to_string(Whole(1, rule.variants));
    }
    const SpawnPlacement& at = rule.placement;
    // A fixed lift uses the offset alone and ignores offsetMax. The two other lifts treat the pair
    // as a range and cost one draw each.
    float offset = at.offset;
    if (at.lift == Lift::Drawn) {
        offset = Drawn(at.offset, at.offsetMax);
    } else if (at.lift == Lift::Whole) {
        // Both ends can come up: the lower jellyfish row gives one of the whole heights 25, 26 and
        // so on up to 59. The casts cut off any fraction in the limits of a row.
        offset = static_cast<float>(Whole(static_cast<int>(at.offset), static_cast<int>(at.offsetMax)));
    }
    Vec3 pos = p;
    switch (at.spot) {
    case Spot::Ground:
        break;
    case Spot::Behind:
        // Replaces the depth of the sample with a fixed one, while the next case adds to the depth
        // that the sample already has.
        pos = AtDepth(p, BackPropDepth);
        break;
    case Spot::Nearer:
        pos = {p.x, p.y, p.z + 4.0f};
        break;
    case Spot::StarEffect:
        pos = p + starEffectOffset;
        break;
    case Spot::BirdCannon:
        pos = p + birdCannonOffset;
        break;
    }
    CreateObject(type, objectContainer.Get(), pos, n, offset, at.ownBody, at.alongNormal, at.turnToGround,
                 at.randomSpin, at.forced, -1, at.scale);
}

// Tests and places row by row, so the draws for the name and height of a placed row come before
// the chance of the next row. Testing all rows first and placing them afterwards would change the
// draws.
void ProceduralTerrain::PlaceRows(std::span<const SpawnRule> rules, const SpawnContext& context, Vec3 p,
                                  Vec3 n)
{
    for (const SpawnRule& rule : rules) {
        if (RowPasses(rule, context)) {
            PlaceRow(rule, p, n);
        }
    }
}

float ProceduralTerrain::HazardChance(float d) const
{
    float hazard = std::min(d / hazardDistDiv * HazardBase + HazardBase, hazardChanceMax);
    // Without a character, or with a bean maximum of zero, the bean part is skipped, which also
    // keeps the division below from dividing by zero.
    if (const Wobzel* wobzel = Wobzel::instance.Get(); wobzel != nullptr && wobzel->MaxBeanCount > 0) {
        const float ratio = static_cast<float>(wobzel->BeanCount) / static_cast<float>(wobzel->MaxBeanCount);
        if (ratio > EL::HillHazardMaxBeanRatio) {
            // The multiplier comes after the cap, so a character with many beans can push the
            // chance above hazardChanceMax if the multiplier is greater than one.
            hazard *= EL::HillHazardExceedMult;
        }
    }
    return hazard;
}

int ProceduralTerrain::ObjectLimitAt(float d)
{
    // The cast drops the fraction, so the limit rises in whole steps: 1000 feet add 1.25, cut to
    // 1, for a limit of 13, and 4000 feet add 5 for 17. At 20000 feet the sum would be 37 and the
    // cap holds it at 30.
    return std::min(ObjectLimitBase + static_cast<int>(d / 1000.0f * ObjectLimitPerThousand), ObjectLimitMax);
}

void ProceduralTerrain::PlaceObjects(bool startArea)
{
    // The regular placement takes the direction of the ground from the two newest points, so with
    // fewer than two it would read before the start of the vertices.
    if (samples < 2) {
        return;
    }
    if (startArea) {
        PlaceStartObjects();
    } else {
        PlaceRegularObjects();
    }
}

// Runs one pass for the newest sample: it works out the ground and the chances, places the rows of
// the current hill, then the common rows, then the stars and last rows. The hill part must come
// first, because the pipe flag and the eye stick counter it sets decide whether the common rows
// run.
void ProceduralTerrain::PlaceRegularObjects()
{
    const auto newest = static_cast<size_t>(samples - 1);
    const Vec3 p = vertices[newest];
    const Vec3 along = p - vertices[newest - 1];
    const float length = along.Length();
    // Turns the ground direction a quarter turn to the left and scales it to length one. Ground
    // going right by 3 and up by 4 has length 5 and gives (-0.8, 0.6, 0). Two points in the same
    // place would divide by zero, hence the zero normal.
    const Vec3 n = length < NormalMinLength ? Vec3{} : Vec3{-along.y, along.x, 0.0f} / length;
    const bool flat = HeightSampler(vertices, samples - 1, FlatSamples, FlatThreshold);
    const int distance = RunLedger::CurrentDistance();
    const auto d = static_cast<float>(distance);
    const float hazard = HazardChance(d);
    objectLimit = ObjectLimitAt(d);
    // Cleared on each pass, since only PlaceHill2Rows sets it. Without this, one pipe would keep
    // the common rows away from later samples, on the first hill too.
    pipeSpawned = false;

    const Wobzel* wobzel = Wobzel::instance.Get();
    engine::GameObject* c = objectContainer.Get();
    const bool hill1 = SaveManager::currentWorld == 0;
    const bool hill2 = SaveManager::currentWorld == 1;
    SpawnContext context;
    context.d = d;
    context.hazard = hazard;
    context.flat = flat;
    context.hill1 = hill1;
    context.trashUnlocked = trashUnlocked;
    // Without a character both flags are false, so the tests for animal and ticket don't hold a
    // row back.
    context.ridingAnimal = wobzel != nullptr && wobzel->isRidingAnimal;
    context.hasTicket = wobzel != nullptr && wobzel->hasTicket;
    context.jellyFrequency = JellyFrequency;
    context.flatchyFrequency = FlatchyFrequency;
    context.birdCannonFrequency = birdCannonFreq;

    // Asteroids and showers of asteroids ahead of the character.
    auto asteroids = [&](const char* type) {
        // Before the start distance the asteroids cost no draw at all, unlike most rows, which
        // draw first.
        if (!ItemSwitches::asteroid || d < static_cast<float>(EL::HillAsteroidStart)) {
            return;
        }
        // The single asteroid is placed from the character, half a chunk to the right, and not
        // from the newest sample. Its chance is drawn before the height is tested, so a character
        // high above the ground still uses up the draw.
        if (wobzel != nullptr && R() < EL::HillAsteroidChanceSingle &&
            groundDistance < AsteroidMaxGroundDistance) {
            const Vec3 at = wobzel->transform()->position() + Right * (chunkWidth / 2.0f) + asteroidOffset;
            const float scale = hill1 ? Drawn(1.0f, 2.0f) : Drawn(0.95f, 1.75f);
            CreateObject(type, c, at, n, 15.0f, true, true, false, false, false, -1, scale);
        }
        if (R() < EL::HillAsteroidChanceShower && groundDistance < AsteroidMaxGroundDistance) {
            const int k = Whole(EL::HillAsteroidShowerMin, EL::HillAsteroidShowerMax);
            // Counting from 1 to below k makes one asteroid fewer than drawn: k = 5 gives four,
            // and k = 1 gives none.
            for (int i = 1; i < k; ++i) {
                // The two signs are drawn in statements of their own, which fixes their order;
                // inside one expression the compiler could choose it. They send each asteroid
                // along one of four diagonals, i steps out: i = 3 with signs 1 and -1 lands 3 to
                // the right and 3 down.
                const float s = Sign();
                const float sUp = Sign();
                const auto fi = static_cast<float>(i);
                const Vec3 at = p + asteroidOffset + Right * (fi * s) + Up * (fi * sUp);
                CreateObject(type, c, at, n, 30.0f, true, true, false, false, false, -1, Drawn(0.5f, 1.0f));
            }
        }
    };

    // Worlds other than the first two get no rows of their own here, just the common and last
    // rows.
    if (hill1) {
        PlaceRegularTrees();
        PlaceRows(Hill1Rows, context, p, n);
        asteroids(T::Asteroid);
        PlaceRows(Hill1FlatRows, context, p, n);
    } else if (hill2) {
        PlaceRegularTrees();
        bool groupStarted = false;
        // The counter keeps the ground clear around an eye stick group. With a start of 6 and a
        // spawn mark of 3, say, the next three passes count 5, 4, 3 and the third places the
        // group; three more reach 0 and the normal rows return. Without a group it may sink below
        // zero, which counts as zero in the tests for clear ground.
        if (eyeSticksWillSpawn <= 0) {
            if (ItemSwitches::eyeStick && R() < EL::Hill2EyestickChance &&
                d >= static_cast<float>(EL::Hill2EyestickStart)) {
                ListCleaner(EyeStickList);
                // A new group starts only when no eye stick is left in the cleaned list. If some
                // remain, the counter stays as it is and this sample gets the normal rows.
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
        // The pass that starts a group places neither the normal rows nor the group itself; the
        // countdown begins with the next pass.
        if (!groupStarted && eyeSticksWillSpawn <= 0) {
            PlaceHill2Rows(p, n, flat, d, hazard);
            asteroids(T::AsteroidTrash);
        }
        if (!groupStarted && eyeSticksWillSpawn == eyeSticksSpawnAt) {
            PlaceEyeStickGroup(n);
        }
    }

    // Common rows of both hills.
    PlaceCloud();
    // The common rows stay away from the space kept for eye sticks and from a sample where a pipe
    // was tried. Clouds, stars and last rows don't depend on either.
    if (eyeSticksWillSpawn < 1 && !pipeSpawned) {
        PlaceRows(CommonRows, context, p, n);
        // Unlike most rows, the vehicle tests its start distance before the draw, so nothing is
        // drawn before that distance or while an animal is ridden.
        if (ItemSwitches::bike && !context.ridingAnimal && d >= static_cast<float>(EL::HillVehicleStart) &&
            R() < EL::HillVehicleChance) {
            PlaceVehicle(p, n);
        }
        PlaceRows(CommonRowsAfterVehicle, context, p, n);
    }

    // Last rows, always.
    if (ItemSwitches::star) {
        // The bonus ends at exactly 500 feet. With a table chance of 0.1, say, the star has 0.25
        // at 499 feet and 0.1 from 500 on.
        const float starChance = EL::HillStarChance + (distance < EarlyStarDistance ? EarlyStarBonus : 0.0f);
        if (R() <= starChance) {
            CreateStar(p, n, 2.0f, true, false);
        }
        // This star is drawn apart from the one above, so a sample can get both. Its chance costs
        // a draw only while the character is high enough.
        if (GetGroundHeightRelativeWobzel() >= EL::HillStarcloudWobzelMinHeight &&
            R() < EL::HillStarcloudChance) {
            CreateStar(p, n, Drawn(EL::HillStarcloudMinHeight, EL::HillStarcloudMaxHeight), false, false);
        }
        // A negative value means that no groups come. PlaceStarGroup sets the next distance;
        // without that step a group would come at each later sample.
        if (nextStarGroupSpawn >= 0 && distance >= nextStarGroupSpawn) {
            PlaceStarGroup(p, n, distance);
        }
    }
    // The two jellyfish rows draw separately, so one sample can get a low one and a high one.
    PlaceRows(LastRows, context, p, n);
}

// Places the second hill's own rows in three steps: the pipe, then what may come beside a pipe,
// then what may not. The caller skips it while eye sticks are counted down.
void ProceduralTerrain::PlaceHill2Rows(Vec3 p, Vec3 n, bool flat, float d, float hazard)
{
    engine::GameObject* c = objectContainer.Get();
    // The rows whose chance or name is not a plain draw place through this.
    auto place = [&](const std::string& type, Vec3 pos, float offset, const SpawnPlacement& at) {
        CreateObject(type, c, pos, n, offset, at.ownBody, at.alongNormal, at.turnToGround, at.randomSpin,
                     at.forced, -1, at.scale);
    };
    // Only distance, hazard and flatness are filled in, as the rows placed here test nothing about
    // hill, trash, animal or ticket. A new row with such a condition needs its field set here
    // first.
    SpawnContext context;
    context.d = d;
    context.hazard = hazard;
    context.flat = flat;
    if (ItemSwitches::pipes && flat && R() < EL::Hill2PipeChance &&
        d >= static_cast<float>(EL::Hill2PipeStart)) {
        static const char* const pipes[] = {T::PipeWide, T::PipeTall, T::PipeWideToaster};
        place(pipes[engine::Random::RangeInt(0, 3)], p - Right * 0.75f, -0.45f, {.alongNormal = true});
        // Set as soon as the pipe is tried, without looking at what CreateObject made. It ends
        // this method early and also holds back the common rows in the caller.
        pipeSpawned = true;
    }
    // The spike ball grows likelier over the first stretch after its start.
    const auto s = static_cast<float>(EL::Hill2SpikeballStart);
    // The bonus adds to the table chance, from nothing at the start distance s up to 0.12. With s
    // = 1000 it is 0.12 * 1000 / 2000 = 0.06 at 2000 feet and reaches 0.12 at 3000. The distance
    // is tested last, so the draw is used up before the start too.
    if (ItemSwitches::spikeBall &&
        R() + 0.12f * std::min((d - s) / (s + 1000.0f), 1.0f) > 1.0f - EL::Hill2SpikeballChance && d >= s) {
        place(T::SpikeBall, p, Drawn(5.0f, 275.0f), {});
    }
    // Adding 0.03 to the draw makes the hook rarer than the other hazards: a hazard of 0.05 leaves
    // draws up to 0.02, and one below 0.03 leaves none.
    if (ItemSwitches::cloudHook && R() + 0.03f <= hazard &&
        d >= static_cast<float>(EL::Hill2CloudhookStart)) {
        place(T::CloudHook, {p.x, p.y, p.z - 1.0f}, Drawn(20.0f, 60.0f), {});
    }
    PlaceRows(Hill2WhaleRows, context, p, n);
    if (pipeSpawned) {
        return;
    }
    PlaceRows(Hill2RowsBesidePipes, context, p, n);
    if (ItemSwitches::trampoline && R() < EL::Hill2TrampChance &&
        d >= static_cast<float>(EL::Hill2TrampStart)) {
        place(T::Trampoline, p, 0.5f, {.ownBody = true});
        // The flip has a chance of its own, drawn only when there is an object to turn.
        if (engine::GameObject* trampoline = lastObjSpawned.Get();
            trampoline != nullptr && R() < EL::Hill2TrampChanceFlip) {
            trampoline->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
        }
    }
}

// Collects one spot for each stick and stump, gives the spots their depth by height, then deals
// them out at random. The depth must be set before the dealing, so that it follows the height and
// not the kind of object.
void ProceduralTerrain::PlaceEyeStickGroup(Vec3 n)
{
    const int sticks = engine::Random::RangeInt(EL::Hill2EyestickMin, EL::Hill2EyestickMax);
    const int stumps = engine::Random::RangeInt(EL::Hill2EyestickStumpMin, EL::Hill2EyestickStumpMax);
    std::vector<Vec3> spots;
    for (int i = 0; i < sticks + stumps; ++i) {
        const int k = Whole(0, 2);
        // Picks the newest point or the one two or four before it. Early in a run that could fall
        // below zero, as with three samples and k = 2, which gives -2, so the index stops at the
        // first point.
        Vec3 spot = vertices[static_cast<size_t>(std::max(samples - 1 - 2 * k, 0))];
        spot.y += Drawn(-0.5f, 0.5f);
        spot.x += Drawn(-3.2f, -0.2f);
        spots.push_back(spot);
    }
    // The higher ones stand farther back, each nearer one a little nearer the viewer.
    std::sort(spots.begin(), spots.end(), [](const Vec3& a, const Vec3& b) { return a.y > b.y; });
    for (size_t i = 0; i < spots.size(); ++i) {
        // The steps also keep the spots at different depths when heights are equal: the first
        // moves by 5.0, the second by 5.1, the third by 5.2.
        spots[i].z -= 5.0f + 0.1f * static_cast<float>(i);
    }
    engine::GameObject* c = objectContainer.Get();
    // Removes the spot it returns, so no two objects share one. It must not be called on an empty
    // list, which both loops below check first.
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
        // Taking the spot in its own statement draws it before the scale. As two arguments of one
        // call, the order of the draws would be up to the compiler.
        const Vec3 spot = takeSpot();
        CreateObject("EyeStick_Stump", c, spot, n, -0.5f, false, true, false, false, false, -1,
                     Drawn(1.2f, 2.8f));
    }
}

// Tries a weighted pick from the vehicle list and falls back to a golden bike, using
// lastObjSpawned to learn whether the pick produced anything.
void ProceduralTerrain::PlaceVehicle(Vec3 p, Vec3 n)
{
    engine::GameObject* c = objectContainer.Get();
    // Cleared first, so that an object from an earlier placement isn't taken for the vehicle.
    lastObjSpawned = nullptr;
    // A list with fewer than two names, or with weights that don't match it one to one, is not
    // drawn from, and the bike comes instead.
    if (vehicleList.size() >= 2 && vehicleWeights.size() == vehicleList.size()) {
        const std::string& pick = WeightedChoice::WeightedRandomArray(vehicleList, vehicleWeights);
        if (pick == "MonsterTruck") {
            CreateObject(pick, c, p + Right * 1.5f, n, 3.75f, true, false, true, false, false, -1, 1.0f);
        } else if (pick == "RocketShip") {
            CreateObject(pick, c, p, n, Drawn(45.0f, 85.0f), true, false, true, false, false, -1, 1.0f);
        }
    }
    // Covers three cases: no pick was made, the pick was a name without a branch above, or the
    // attempt left no object behind.
    if (lastObjSpawned.Get() == nullptr) {
        CreateObject("Bike", c, p, n, 0.75f, true, true, true, false, false, -1, 1.0f);
        if (engine::GameObject* bike = lastObjSpawned.Get()) {
            if (auto* component = bike->GetComponent<BikeControl>()) {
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
