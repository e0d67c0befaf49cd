// The hill's object factory: every hill object comes into the run through CreateObject, under the
// live-body limit, the per-kind caps and the spacing test, from the pools where they hold one.

#include <algorithm>
#include <cmath>

#include "core/AnalyticsEvents.h"
#include "core/EconomyLoader.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/DecorationStats.h"
#include "gameplay/GameManager.h"
#include "gameplay/HillHazards.h"
#include "gameplay/HillPickups.h"
#include "gameplay/HillRides.h"
#include "gameplay/ObjectStats.h"
#include "gameplay/terrain/ProceduralTerrain.h"

// Shared by all terrains and filled by GenerateDictionary. Until that has run, CreateObject finds
// no type here and refuses every request.
std::map<std::string, HillTemplate> ProceduralTerrain::TemplateListing;

// The key is the layer of the object to be placed, the value what it ignores among those already
// standing. "Self" means every layer but its own, "All" means everything, and otherwise the value
// lists layer names. The rules work one way: a new "Default" object ignores "Trees", and a new
// tree ignores "Default" under its own entry.
const std::map<std::string, std::string> ProceduralTerrain::IgnoredSamplerLayers = {
    {"Trees", "Self"},
    {"BGTrees", "Self"},
    {"FGTrees", "Self"},
    {"Rocks", "All"},
    {"Clouds", "Self"},
    {"Skull", "Self"},
    {"Default", "Trees,BGTrees,Rocks,Clouds,Skull"},
};

namespace {

using ObjectHandles = std::vector<engine::Handle<engine::GameObject>>;

// Comparing a std::string with each name compares the text, not the pointers.
bool IsOneOf(const std::string& type, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return type == name; });
}

// Objects that never count against the live-body limit.
bool IsBodyLimitExempt(const std::string& type)
{
    return IsOneOf(type, {"Star", "Ticket", "Bike", "RocketShip", "MonsterTruck"});
}

// Calls `visit` on `object` and every descendant active in the hierarchy.
template <class Visit> void ForActiveTree(const engine::GameObject& object, const Visit& visit)
{
    // An inactive object ends the walk for its whole subtree, so parked objects and their children
    // are not visited.
    if (!object.activeInHierarchy()) {
        return;
    }
    visit(object);
    for (const auto& child : object.children()) {
        ForActiveTree(*child, visit);
    }
}

std::string NameOrNull(const engine::GameObject* object)
{
    return object != nullptr ? object->name() : std::string("NULL");
}

} // namespace

// Runs the refusal tests first and touches the pools last, so a refused request takes nothing out
// of them. forceSpawn skips the body limit, the cap and the spacing test, but not the template
// lookups. The outcome is left in lastObjSpawned: the new object, or null after any refusal.
void ProceduralTerrain::CreateObject(const std::string& type, engine::GameObject* p, engine::Vec3 pos,
                                     engine::Vec3 normal, float offset, bool isPhysics, bool useNormal,
                                     bool rotateTowards, bool randomRotate, bool forceSpawn, int forceRotate,
                                     float scale)
{
    auto refuse = [this]() { lastObjSpawned = nullptr; };
    int cap = 0;
    ObjectHandles* kindList = KindList(type, &cap);
    if (!forceSpawn) {
        if (!IsBodyLimitExempt(type) && CountLiveBodies() >= objectLimit) {
            refuse();
            return;
        }
        if (kindList != nullptr && cap >= 0) {
            // Handles of destroyed objects would still count towards the cap, so they go first. A
            // cap of 0 refuses every spawn that is not forced, since an empty list already reaches
            // it.
            ListCleaner(*kindList);
            if (static_cast<int>(kindList->size()) >= cap) {
                refuse();
                return;
            }
        }
    }

    engine::Engine& eng = engine::Engine::Current();
    const auto entry = TemplateListing.find(type);
    if (entry == TemplateListing.end()) {
        AnalyticsEvents::LogErrorToFirebase("CREATEOBJECT ERROR: No type " + type +
                                             " exists in prefab listing");
        refuse();
        return;
    }
    const HillTemplate& hillTemplate = entry->second;
    if (!eng.HasTemplate(hillTemplate.name)) {
        AnalyticsEvents::LogErrorToFirebase("CREATEOBJECT ERROR: No prefab of type " + type +
                                             " exists under listing");
        refuse();
        return;
    }
    // Templates without ObjectStats on their root have no width to test and are placed without a
    // spacing check.
    if (!forceSpawn && hillTemplate.hasStats && !ObjectWidthSampler(pos, hillTemplate)) {
        refuse();
        return;
    }

    // TakeFromPools sets this to true but never back to false, so it has to start as false.
    bool fromManBearPool = false;
    engine::GameObject* object = TakeFromPools(type, &fromManBearPool);
    if (object == nullptr) {
        object = eng.Instantiate(hillTemplate.name, p);
        if (object == nullptr) {
            const GameManager* run = GameManager::instance.Get();
            // The report names the previous spawn, so it has to be written before refuse() clears
            // lastObjSpawned.
            AnalyticsEvents::LogErrorToFirebase(
                "CREATEOBJECT ERROR: Could not instantiate object of type " + type,
                AnalyticsEvents::Parameters{{"Distance", run != nullptr
                                                              ? std::to_string(run->distanceTraveled())
                                                              : std::string("NULL")},
                                             {"Last Spawned", NameOrNull(lastObjSpawned.Get())}});
            refuse();
            return;
        }
        object->SetName(hillTemplate.name);
    }
    if (IsOneOf(type, {"Spike", "SpikeFence"})) {
        if (auto* spike = object->GetComponent<SpikeHazard>()) {
            // Runs for pooled and new spikes alike, so a recycled one gets a fresh pick as well.
            spike->SetRandomSpike();
        }
    }

    engine::Transform* t = object->transform();
    t->SetParent(p != nullptr ? p->transform() : nullptr, false);
    t->SetLocalScale({scale, scale, scale});
    if (type == "BigRamp" && isTNT) {
        if (engine::Transform* plank = t->Find("Plank")) {
            plank->gameObject()->SetActive(true);
        }
    }

    // Forced spawns are listed too, so a kind list can grow past its cap and then blocks unforced
    // spawns until enough of its objects are destroyed.
    ObjectList.emplace_back(object);
    if (kindList != nullptr) {
        kindList->emplace_back(object);
    }

    const engine::Vec3 u = useNormal ? normal : engine::Vec3{0.0f, 1.0f, 0.0f};
    // The offset runs along the surface normal, or straight up when useNormal is false.
    t->SetLocalPosition(pos + u * offset);
    float angle = 0.0f;
    if (rotateTowards) {
        // An upright normal (0, 1) gives 90 - 90 = 0 degrees; one leaning left, (-1, 1), gives 135
        // - 90 = 45. Without useNormal the result is 0.
        angle = engine::Atan2Deg(u.y, u.x) - 90.0f;
    }
    // Later choices override earlier ones: a forced angle beats the normal, and a random angle
    // beats both. -1 stands for no forced angle, so a turn of -1 degree has to be passed as 359.
    if (forceRotate != -1) {
        angle = static_cast<float>(forceRotate);
    }
    if (randomRotate) {
        angle = static_cast<float>(engine::Random::RangeInt(0, 360));
    }
    t->SetLocalEulerAngles({0.0f, 0.0f, angle});

    if (isPhysics) {
        if (engine::GameObject* physics = physicsContainer.Get()) {
            // The position was set relative to `p`, so the move keeps the world placement. Then z
            // is set to 0 in the container's own space, which puts physics objects on one plane
            // whatever the depth of `p`.
            t->SetParent(physics->transform(), true);
            engine::Vec3 local = t->localPosition();
            local.z = 0.0f;
            t->SetLocalPosition(local);
        }
    }
    // Called once the object has its final parent and position, and only for a recycled one.
    if (fromManBearPool) {
        if (auto* manBear = object->GetComponent<ManBearHazard>()) {
            manBear->SetHeadStart();
        }
    }
    lastObjSpawned = object;
}

// Returns an object already switched on and taken out of its queue, or null when the type has no
// pool or the pool holds nothing alive; the caller then builds a new one. Each object is activated
// before its own restart method is called.
engine::GameObject* ProceduralTerrain::TakeFromPools(const std::string& type, bool* fromManBearPool)
{
    // The oldest parked object that still exists; destroyed entries are dropped on the way.
    auto takeOldest = [](std::deque<engine::Handle<engine::GameObject>>& pool) -> engine::GameObject* {
        while (!pool.empty()) {
            engine::GameObject* object = pool.front().Get();
            pool.pop_front();
            if (object != nullptr) {
                return object;
            }
        }
        return nullptr;
    };
    engine::GameObject* object = nullptr;
    if (type == "Star") {
        object = takeOldest(starStorageQueue);
        if (object != nullptr) {
            object->SetActive(true);
            if (auto* star = object->GetComponent<StarPickup>()) {
                star->TurnOn();
            }
        }
    } else if (IsOneOf(type, {"Spike", "SpikeFence"})) {
        // Both spike types share this pool, so the oldest parked object comes back whichever of
        // the two was asked for.
        object = takeOldest(spikeStorageQueue);
        if (object != nullptr) {
            object->SetActive(true);
        }
    } else if (type == "Worm") {
        object = takeOldest(wormStorageQueue);
        if (object != nullptr) {
            object->SetActive(true);
            if (auto* worm = object->GetComponent<WormHazard>()) {
                worm->InitWorm();
            }
        }
    } else if (type == "ManBear") {
        object = takeOldest(manBearStorageQueue);
        if (object != nullptr) {
            object->SetActive(true);
            *fromManBearPool = true;
        }
    }
    return object;
}

// Finds the list that tracks a type and the cap for it; a cap of -1 means no limit. Types that
// share a list share its cap: while a Bike is listed, a RocketShip is refused too. The returned
// pointer refers to a member list, and null means the type is not tracked.
ObjectHandles* ProceduralTerrain::KindList(const std::string& type, int* cap)
{
    *cap = -1;
    if (IsOneOf(type, {"Bike", "RocketShip", "MonsterTruck"})) {
        *cap = 1;
        return &BikeList;
    }
    if (type == "Ticket") {
        *cap = 1;
        return &TicketList;
    }
    if (IsOneOf(type, {"PowerPole", "PowerPoleGenerator"})) {
        *cap = 1;
        return &PowerPoleList;
    }
    if (type == "Flatchy") {
        *cap = EconomyLoader::HillFlatchyMax;
        return &FlatchyList;
    }
    if (IsOneOf(type, {"PipeWide", "PipeTall", "PipeWideToaster"})) {
        *cap = EconomyLoader::Hill2PipeMax;
        return &PipeList;
    }
    if (type == "Jellyfish") {
        *cap = JellyMax;
        return &JellyfishList;
    }
    if (type == "CarDrive") {
        *cap = EconomyLoader::Hill2CardriveMax;
        return &CarDriveList;
    }
    if (type == "BirdCannon") {
        *cap = EconomyLoader::HillBirdCannonMax;
        return &BirdCannonList;
    }
    if (IsOneOf(type, {"EyeStick", "EyeStick_Stump"})) {
        // Tracked without a cap: the list is filled, but CreateObject neither counts nor cleans
        // it.
        return &EyeStickList;
    }
    return nullptr;
}

// Counts enabled colliders, not bodies: an active object with a Rigidbody2D and three enabled
// colliders adds 3. Colliders on a child without a Rigidbody2D of its own add nothing.
int ProceduralTerrain::CountLiveBodies() const
{
    int count = 0;
    if (const engine::GameObject* physics = physicsContainer.Get()) {
        ForActiveTree(*physics, [&count](const engine::GameObject& object) {
            if (object.GetComponent<engine::Rigidbody2D>() == nullptr) {
                return;
            }
            object.ForEachComponent([&count](engine::Component* component) {
                if (const auto* collider = engine::ComponentCast<engine::Collider2D>(component);
                    collider != nullptr && collider->enabled()) {
                    ++count;
                }
            });
        });
    }
    if (RescueRide::liveBodyAllowance != nullptr) {
        // Taken off the total, so the result can fall below the number of colliders found and even
        // below zero.
        count -= RescueRide::liveBodyAllowance();
    }
    return count;
}

void ProceduralTerrain::GenerateDictionary()
{
    // The listing outlives a single terrain, so it is built once; a later call returns here unless
    // the first found no template at all.
    if (!TemplateListing.empty()) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    // Each template is built once, out of play under an inactive holder, to read the spacing data of
    // its root; the holder goes at the end of the frame.
    engine::GameObject* holder = eng.CreateObject("TemplateListing");
    // The holder must be inactive before the copies are made, so that none of them becomes active
    // in the hierarchy.
    holder->SetActive(false);
    for (const std::string& name : Templates) {
        // Repeated names and names without a template are skipped; a skipped name later fails the
        // lookup in CreateObject.
        if (TemplateListing.count(name) != 0 || !eng.HasTemplate(name)) {
            continue;
        }
        HillTemplate entry;
        entry.name = name;
        if (engine::GameObject* copy = eng.Instantiate(name, holder)) {
            if (const auto* stats = copy->GetComponent<ObjectStats>()) {
                entry.hasStats = true;
                entry.Width = stats->Width;
                entry.Layer = stats->Layer;
            }
            entry.scaleX = copy->transform()->localScale().x;
        }
        TemplateListing.emplace(name, entry);
    }
    eng.Destroy(holder);
    engine::Log::Info("hill template listing: " + std::to_string(TemplateListing.size()) + " of " +
                      std::to_string(Templates.size()) + " templates");
}

// The absolute value keeps a mirrored template from giving a negative width: width 3 at x scale
// -1.5 reaches 4.5 to each side.
bool ProceduralTerrain::ObjectWidthSampler(engine::Vec3 pos, const HillTemplate& os) const
{
    const float w = os.Width * std::fabs(os.scaleX);
    return SpanIsFree(pos.x - w, pos.x + w, os.Layer);
}

// Tests a span against every active object under the chunk that carries spacing data, except on
// layers the new object ignores. Without a chunk there is nothing to collide with, and the span
// counts as free.
bool ProceduralTerrain::SpanIsFree(float left, float right, const std::string& layer) const
{
    const engine::GameObject* ground = chunk.Get();
    if (ground == nullptr) {
        return true;
    }
    bool free = true;
    ForActiveTree(*ground, [&](const engine::GameObject& object) {
        // The walk itself cannot be stopped, so after the first overlap the remaining visits
        // return at once and the result stays false.
        if (!free) {
            return;
        }
        const engine::Transform* t = object.transform();
        const float scaleX = std::fabs(t->localScale().x);
        if (const auto* stats = object.GetComponent<ObjectStats>();
            stats != nullptr && stats->enabled() && !IgnoreWidthLayer(layer, stats->Layer)) {
            const float x = t->position().x;
            const float w = stats->Width * scaleX;
            free = PassWidthCheck(left, right, x - w, x + w);
        }
        if (const auto* stats = object.GetComponent<DecorationStats>();
            free && stats != nullptr && stats->enabled() && !IgnoreWidthLayer(layer, stats->Layer)) {
            // Local x, because CreateDecoration gets and tests positions in the space of the
            // parent layer; world x would mix in whatever shift that parent has.
            const float x = t->localPosition().x;
            const float w = stats->FindWidth("") * scaleX;
            free = PassWidthCheck(left, right, x - w, x + w);
        }
    });
    return free;
}

// A layer without an entry ignores nothing. Listed names are matched as substrings of the rule, so
// a new layer name contained in a listed one is ignored as well.
bool ProceduralTerrain::IgnoreWidthLayer(const std::string& objLayer, const std::string& statLayer)
{
    const auto rule = IgnoredSamplerLayers.find(objLayer);
    if (rule == IgnoredSamplerLayers.end()) {
        return false;
    }
    return rule->second.find(statLayer) != std::string::npos || rule->second == "All" ||
           (rule->second == "Self" && statLayer != objLayer);
}

bool ProceduralTerrain::PassWidthCheck(float lX, float rX, float leftX, float rightX)
{
    // Both comparisons are strict, so touching spans count as overlapping: 0 to 4 against 4 to 8
    // fails, 0 to 3.9 passes.
    return rX < leftX || lX > rightX;
}

// Removes only handles whose object is gone. Inactive objects still exist, so they stay listed and
// keep counting towards the cap.
void ProceduralTerrain::ListCleaner(ObjectHandles& objList)
{
    objList.erase(std::remove_if(
                      objList.begin(), objList.end(),
                      [](const engine::Handle<engine::GameObject>& entry) { return entry.Get() == nullptr; }),
                  objList.end());
}

// Puts an object made outside CreateObject on the common list, with no limit or spacing test and
// no entry in a kind list.
void ProceduralTerrain::AddObject(engine::GameObject& object)
{
    ObjectList.emplace_back(&object);
}
