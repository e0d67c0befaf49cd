// The run's achievements: the counters checked four times a second against each hill's thresholds, and
// the few tested once at the moment of death. The achievement service acts only on the first report, so
// every rule that holds is simply reported again.

#include <string>

#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/HillRides.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"

namespace {

using W1 = StringConst::Achieve::W1;
using W2 = StringConst::Achieve::W2;
using Both = StringConst::Achieve;

// An achievement earned while a run value reaches a threshold.
struct AchievementRule {
    double (*value)(const Wobzel&);
    double atLeast;
    const char* id;
};

double Stars(const Wobzel& w)
{
    return w.StarCount;
}
double DroolLand(const Wobzel& w)
{
    return w.droolLand;
}
// Turns the flag into 1 or 0, so a threshold of 1 in the tables means that it is set. The shark
// and trash readers below do the same.
double DroolEscape(const Wobzel& w)
{
    return w.droolEscape ? 1 : 0;
}
double CartTime(const Wobzel& w)
{
    return w.rideCartTimer;
}
double FootKick(const Wobzel& w)
{
    return w.footKick;
}
double FlatchyRides(const Wobzel& w)
{
    return w.flatchyRides;
}
double BearHead(const Wobzel& w)
{
    return w.bearDecapitate;
}
double BikeRides(const Wobzel& w)
{
    return w.bikeRides;
}
double ForkLand(const Wobzel& w)
{
    return w.forkLand;
}
double SpikeLand(const Wobzel& w)
{
    return w.spikeLand;
}
double BeanBoost(const Wobzel& w)
{
    return w.beanBoost;
}
double SharkCar(const Wobzel& w)
{
    return w.sharkRideCar ? 1 : 0;
}
double SharkCart(const Wobzel& w)
{
    return w.sharkRideCart ? 1 : 0;
}
double TrashHit(const Wobzel& w)
{
    return w.trashHillHit ? 1 : 0;
}
// Three forks on hill 2, and the character got off the last one.
double ForkLandFree(const Wobzel& w)
{
    // Reads 0 while isSpike is set, so a forkLand of 3 earns nothing until that flag clears;
    // UseBean is one place that clears it. The next check then reads 3 and meets the threshold.
    return w.isSpike ? 0 : w.forkLand;
}
// This reader and the three after it ignore the character and take their value from SaveManager's
// static lifetime counters, hence the unnamed parameter.
double CanHits(const Wobzel&)
{
    return SaveManager::lifetimeW2_FlamingCanHit.Value();
}
double WhaleEscapes(const Wobzel&)
{
    return SaveManager::lifetimeW2_WhaleBirdEscape.Value();
}
double LifetimeKicks(const Wobzel&)
{
    return SaveManager::lifetimeW2_FootKick.Value();
}
double LifetimeCartRides(const Wobzel&)
{
    return SaveManager::lifetimeW2_CartRide.Value();
}
double SpikeBallHit(const Wobzel& w)
{
    return w.spikeBallHit;
}
double CarHit(const Wobzel& w)
{
    return w.carHit;
}
double TrampolineHit(const Wobzel& w)
{
    return w.trampolineHit;
}
double HookHit(const Wobzel& w)
{
    return w.hookHit;
}
double JellyOnFly(const Wobzel& w)
{
    return w.jellyHitOnFly;
}
double CartOnSlug(const Wobzel& w)
{
    return w.cartHitOnSlug;
}

// Rows that share a reader form steps, but each row is tested on its own: a StarCount of 260
// reports stars_a and stars_b in the same pass. The order of the rows therefore decides only the
// order of the reports.
const AchievementRule Hill1Rules[] = {
    {Stars, 50, W1::stars_a},           {Stars, 250, W1::stars_b},
    {Stars, 500, W1::stars_c},          {DroolLand, 1, W1::brain_a},
    {DroolLand, 2, W1::brain_b},        {DroolLand, 3, W1::brain_c},
    {DroolEscape, 1, W1::brain_escape}, {CartTime, 3, W1::cart_a},
    {CartTime, 5, W1::cart_b},          {CartTime, 10, W1::cart_c},
    {FootKick, 1, W1::kick_a},          {FootKick, 2, W1::kick_b},
    {FootKick, 3, W1::kick_c},          {FlatchyRides, 1, W1::flatchy_a},
    {FlatchyRides, 2, W1::flatchy_b},   {FlatchyRides, 3, W1::flatchy_c},
    {BearHead, 1, W1::bear_head},       {BikeRides, 1, W1::bike_a},
    {BikeRides, 2, W1::bike_b},         {BikeRides, 3, W1::bike_c},
    {ForkLand, 1, W1::fork_land},       {SpikeLand, 1, W1::spike_land},
    {BeanBoost, 5, W1::bean_a},         {BeanBoost, 10, W1::bean_b},
    {BeanBoost, 20, W1::bean_c},        {BeanBoost, 40, W1::bean_d},
    {SharkCar, 1, W1::shark_ride_car},  {SharkCart, 1, W1::shark_ride_cart},
    {TrashHit, 1, W1::trash_hit},
};

// Ids and thresholds are separate from hill 1 even where the reader is shared: a beanBoost of 10
// earns bean2_a here, but bean_a and bean_b there.
const AchievementRule Hill2Rules[] = {
    {ForkLandFree, 3, W2::poseidon},
    {FootKick, 1, W2::kick2_a},
    {FootKick, 2, W2::kick2_b},
    {CanHits, 5, W2::trashcan_a},
    {CanHits, 10, W2::trashcan_b},
    {CanHits, 20, W2::trashcan_c},
    {WhaleEscapes, 1, W2::whale_a},
    {WhaleEscapes, 2, W2::whale_b},
    {WhaleEscapes, 3, W2::whale_c},
    {SpikeBallHit, 1, W2::spikeball_a},
    {SpikeBallHit, 2, W2::spikeball_b},
    {SpikeBallHit, 3, W2::spikeball_c},
    {CarHit, 1, W2::car_hit_a},
    {CarHit, 2, W2::car_hit_b},
    {CarHit, 3, W2::car_hit_c},
    {TrampolineHit, 2, W2::trampolines},
    {BikeRides, 2, W2::bikerides},
    {LifetimeKicks, 10, W2::footkicks},
    {LifetimeCartRides, 5, W2::cartrides},
    {Stars, 50, W2::stars2_a},
    {Stars, 200, W2::stars2_b},
    {Stars, 400, W2::stars2_c},
    {FlatchyRides, 1, W2::flatchy2_a},
    {FlatchyRides, 2, W2::flatchy2_b},
    {BeanBoost, 10, W2::bean2_a},
    {BeanBoost, 20, W2::bean2_b},
    {BeanBoost, 35, W2::bean2_c},
    {BeanBoost, 50, W2::bean2_d},
    {HookHit, 1, W2::hook_a},
    {HookHit, 2, W2::hook_b},
    {HookHit, 3, W2::hook_c},
};

const AchievementRule EitherHillRules[] = {
    {JellyOnFly, 3, Both::fly_jelly_hit},
    {CartOnSlug, 2, Both::slug_cart_hit},
};

// Death achievements: more than this many creatures of a kind around the character.
constexpr int CrowdAtDeath = 2;
// This reach and the next are compared strictly with the distance between positions, so an object
// exactly 3.0 away isn't counted.
constexpr float GrubReach = 3.0f;
constexpr float EyeStickReach = 5.0f;
// Used differently from the two above: it is the radius of a physics query for colliders, not a
// limit on a measured distance between positions.
constexpr float ShellReach = 5.0f;

} // namespace

void Wobzel::CheckAchievements()
{
    // Taking the table by reference to its own array type keeps its length, which the range loop
    // needs; as a pointer it would be lost.
    auto report = [this](const auto& rules) {
        for (const AchievementRule& rule : rules) {
            if (rule.value(*this) >= rule.atLeast) {
                Earn(rule.id);
            }
        }
    };
    // A world other than 0 or 1 gets just the shared rules.
    if (SaveManager::currentWorld == 0) {
        report(Hill1Rules);
    } else if (SaveManager::currentWorld == 1) {
        report(Hill2Rules);
    }
    report(EitherHillRules);
}

// Walks the terrain's ObjectList and counts the entries whose name passes the test and that lie
// within reach. The test is a plain function pointer, so a lambda given here can't capture
// anything.
int Wobzel::CountHillObjectsNear(float reach, bool (*matches)(const std::string&)) const
{
    const ProceduralTerrain* hill = ProceduralTerrain::instance.Get();
    // Without a terrain the answer is 0, which can't exceed CrowdAtDeath, so no crowd achievement
    // is earned.
    if (hill == nullptr) {
        return 0;
    }
    const engine::Vec3 self = transform()->position();
    int count = 0;
    for (const engine::Handle<engine::GameObject>& handle : hill->ObjectList) {
        const engine::GameObject* object = handle.Get();
        if (object == nullptr || !matches(object->name())) {
            continue;
        }
        const engine::Vec3 at = object->transform()->position();
        // Depth is left out: an offset of 3 by 4 gives a length of 5 whatever the z values, and
        // with a reach of 5 it is just outside.
        if (engine::Vec2{at.x - self.x, at.y - self.y}.Length() < reach) {
            ++count;
        }
    }
    return count;
}

// Reads isRidingCart and the current position, so it has to run while both still describe the
// moment of death.
void Wobzel::CheckDeathAchievements()
{
    if (SaveManager::currentWorld == 0) {
        if (isRidingCart) {
            Earn(W1::cart_die);
        }
        // Strictly more than 2, so the third Grub within reach earns it. The name must match
        // exactly.
        if (CountHillObjectsNear(GrubReach, [](const std::string& name) { return name == "Grub"; }) >
            CrowdAtDeath) {
            Earn(W1::worm_die);
        }
    } else if (SaveManager::currentWorld == 1) {
        if (isRidingCart) {
            Earn(W2::cart2_die);
        }
        // Accepts a name that merely contains EyeStick, such as EyeStick_Eye, so differently named
        // parts each add to the count if the terrain lists them.
        if (CountHillObjectsNear(EyeStickReach, [](const std::string& name) {
                return name.find("EyeStick") != std::string::npos;
            }) > CrowdAtDeath) {
            Earn(W2::eye_cluster);
        }
    }
    // From here on the world doesn't matter: the shell achievement can be earned on any hill.
    const engine::Vec3 at = transform()->position();
    const auto near =
        engine::Engine::Current().Service<engine::PhysicsWorld>().OverlapCircleAll({at.x, at.y}, ShellReach);
    for (engine::Collider2D* collider : near) {
        engine::GameObject* object = collider->gameObject();
        if (object->name().find("half-ball") == std::string::npos) {
            continue;
        }
        const auto* shell = object->GetComponent<HamsterShellHalf>();
        if (shell != nullptr && shell->HoldsCharacter()) {
            Earn(Both::hamster_shell_die);
            break;
        }
    }
}
