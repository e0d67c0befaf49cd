// The hill's clean-up after each regeneration: what is far behind or ahead is parked in a pool or
// deleted, and bodies that fell below the ground are removed. Also the delete operations the end of a
// run uses, and the memory purge.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/DecorationStats.h"
#include "gameplay/HillHazards.h"
#include "gameplay/HillPickups.h"
#include "gameplay/HillRides.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"

namespace {

// The bounds reach this many windows behind and ahead of the character.
constexpr float BoundsBehind = 0.75f;
// Worked example: with chunkWidth 40 and the character at x 100, the range runs from 100 - 30 = 70
// to 100 + 70 = 170, so more is kept ahead than behind.
constexpr float BoundsAhead = 1.75f;
// A fallen asteroid stays from this far behind the character to this far ahead (both exclusive).
constexpr float FallenAsteroidBehind = 100.0f;
constexpr float FallenAsteroidAhead = 1500.0f;
// Where parked objects wait.
const engine::Vec3 ParkedPosition{-100.0f, -100.0f, -100.0f};
// Templates whose art may be released once nothing is left to draw.
constexpr const char* PurgedArtTemplates[] = {"Asteroid", "WhaleBird"};

bool IsUnder(const engine::GameObject& object, const engine::GameObject* container)
{
    // The walk starts at the parent, so a container does not count as being under itself.
    for (const engine::Transform* t = object.transform()->parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject() == container) {
            return true;
        }
    }
    return false;
}

// Looks one level up and no further: a component two levels above the object is not found.
template <class T> bool HasOnSelfOrParent(const engine::GameObject& object)
{
    if (object.GetComponent<T>() != nullptr) {
        return true;
    }
    const engine::Transform* parent = object.transform()->parent();
    return parent != nullptr && parent->gameObject()->GetComponent<T>() != nullptr;
}

// The vehicles and the asteroids.
bool IsVehicleOrAsteroid(const engine::GameObject& object)
{
    // LeftBehindBody is the mark looked for, on the collider's own object or on its direct parent.
    return HasOnSelfOrParent<LeftBehindBody>(object);
}

// Appends every T on `object` and its descendants active in the hierarchy, depth first (the order
// of GetComponentsInChildren, without its lists).
template <class T>
void CollectActiveInChildren(const engine::GameObject& object, std::vector<engine::Handle<T>>& out)
{
    // An inactive object ends the descent, so its whole subtree is left out, even children that
    // are active themselves. Objects parked by RecycleObject are therefore not gathered.
    if (!object.activeInHierarchy()) {
        return;
    }
    object.ForEachComponent([&out](engine::Component* component) {
        if (T* typed = engine::ComponentCast<T>(component)) {
            // Stored as handles because the clean-up deletes objects while it goes through the
            // list; it can then ask whether an entry still exists.
            out.emplace_back(typed);
        }
    });
    for (const auto& child : object.children()) {
        CollectActiveInChildren(*child, out);
    }
}

// Lends a kept list to one clean-up: it is taken out of its slot (a nested clean-up finds the slot
// empty and grows a fresh one) and put back, cleared, with its capacity when the clean-up ends.
template <class List> class BorrowedList {
public:
    // Clearing drops the old entries but keeps the allocated capacity, which is the point of
    // lending the list out.
    explicit BorrowedList(List& slot) : slot(slot), list(std::move(slot)) { list.clear(); }
    ~BorrowedList()
    {
        list.clear();
        // A nested clean-up has already put its own list back by now; this assignment replaces it
        // with the outer one.
        slot = std::move(list);
    }
    // A copy would give its list back to the same slot a second time, so copying is ruled out.
    BorrowedList(const BorrowedList&) = delete;
    BorrowedList& operator=(const BorrowedList&) = delete;
    List& operator*() { return list; }

private:
    List& slot;
    List list;
};

} // namespace

void ProceduralTerrain::CleanUp(bool forced)
{
    CleanupObjects(forced);
}

// Judges by x alone, with both ends included; height plays no part. Without a character everything
// counts as in bounds, so nothing is removed for its distance.
bool ProceduralTerrain::IsInBounds(const engine::GameObject& objTrans) const
{
    const Wobzel* wobzel = Wobzel::instance.Get();
    if (wobzel == nullptr) {
        return true;
    }
    const float x = objTrans.transform()->position().x;
    const float characterX = wobzel->transform()->position().x;
    return x >= characterX - BoundsBehind * chunkWidth && x <= characterX + BoundsAhead * chunkWidth;
}

// Takes the object out of ObjectList before destroying it, so the list keeps no entry for a
// destroyed object. Null is accepted and ignored, which lets callers pass the result of an expired
// handle directly.
void ProceduralTerrain::DeleteObject(engine::GameObject* obj)
{
    if (obj == nullptr) {
        return;
    }
    const auto listed =
        std::find_if(ObjectList.begin(), ObjectList.end(),
                     [obj](const engine::Handle<engine::GameObject>& h) { return h.Get() == obj; });
    if (listed != ObjectList.end()) {
        ObjectList.erase(listed);
    }
    engine::Engine::Current().Destroy(obj);
}

// Parks an object but does not record it in a pool: the caller adds it to the matching storage
// queue itself. Leaving that out would lose the object for reuse, since it is also dropped from
// ObjectList here.
void ProceduralTerrain::RecycleObject(engine::GameObject* obj)
{
    if (obj == nullptr) {
        return;
    }
    engine::Transform* t = obj->transform();
    t->SetParent(obstacleStorage.Get() != nullptr ? obstacleStorage->transform() : nullptr, true);
    // Set after the change of parent, so the parking place is the last position the object is
    // given.
    t->SetPosition(ParkedPosition);
    obj->SetActive(false);
    const auto listed =
        std::find_if(ObjectList.begin(), ObjectList.end(),
                     [obj](const engine::Handle<engine::GameObject>& h) { return h.Get() == obj; });
    if (listed != ObjectList.end()) {
        ObjectList.erase(listed);
    }
}

// Deletes only objects that are active and in ObjectList, so a collider on anything else in the
// area is left alone. The victims are gathered first and deleted afterwards, which keeps the
// searches of ObjectList apart from the erasing.
void ProceduralTerrain::DeleteObjectsInColliderArray(const std::vector<engine::Collider2D*>& colliders)
{
    std::vector<engine::Handle<engine::GameObject>> doomed;
    for (engine::Collider2D* collider : colliders) {
        engine::GameObject* object = collider != nullptr ? collider->gameObject() : nullptr;
        if (object == nullptr || !object->activeInHierarchy()) {
            continue;
        }
        const bool listed =
            std::any_of(ObjectList.begin(), ObjectList.end(),
                        [object](const engine::Handle<engine::GameObject>& h) { return h.Get() == object; });
        if (listed) {
            // An object with two colliders in the area is entered twice; DeleteObject copes with
            // the second entry if its handle has become null.
            doomed.emplace_back(object);
        }
    }
    for (const auto& object : doomed) {
        DeleteObject(object.Get());
    }
}

void ProceduralTerrain::DeleteObjectsInArea(engine::Vec2 worldPos, float radius)
{
    DeleteObjectsInColliderArray(
        engine::Engine::Current().Service<engine::PhysicsWorld>().OverlapCircleAll(worldPos, radius));
}

void ProceduralTerrain::DeleteObjectsInArea(engine::Vec2 worldPos, float width, float height)
{
    DeleteObjectsInColliderArray(engine::Engine::Current().Service<engine::PhysicsWorld>().OverlapBoxAll(
        worldPos, {width, height}, 0.0f));
}

// Runs in a fixed order: hazards, then what is drawn, then physical bodies. Hazards come first so
// that those parked are already inactive when the drawn objects are gathered. With forceDelete,
// out-of-range hazards and drawn objects are deleted instead of pooled; the pass over bodies
// ignores the flag.
void ProceduralTerrain::CleanupObjects(bool forceDelete)
{
    // A hill that never started holds nothing to clean.
    if (chunk.Get() == nullptr) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    const Wobzel* wobzel = Wobzel::instance.Get();
    // The fallback of 0 matters only to the tests on fallen bodies, because without a character
    // IsInBounds accepts everything.
    const float characterX = wobzel != nullptr ? wobzel->transform()->position().x : 0.0f;
    engine::GameObject* objects = objectContainer.Get();

    BorrowedList renderers(cleanupRenderers);
    BorrowedList colliders(cleanupColliders);

    // Hazards with pools of their own, then the eye sticks.
    for (SpikeHazard* spike : eng.FindObjectsOfType<SpikeHazard>()) {
        engine::GameObject* object = spike->gameObject();
        // Spikes must also lie under the objects container; worms and man-bears below are judged
        // by range alone.
        if (objects == nullptr || !IsUnder(*object, objects) || IsInBounds(*object)) {
            continue;
        }
        if (forceDelete) {
            DeleteObject(object);
            continue;
        }
        // Switched off before parking, so a spike waits in the queue with its collider disabled.
        if (engine::Collider2D* collider = spike->SpikeCollider()) {
            collider->SetEnabled(false);
        }
        spikeStorageQueue.emplace_back(object);
        RecycleObject(object);
    }
    for (WormHazard* worm : eng.FindObjectsOfType<WormHazard>()) {
        engine::GameObject* object = worm->gameObject();
        if (IsInBounds(*object)) {
            continue;
        }
        if (forceDelete) {
            DeleteObject(object);
            continue;
        }
        wormStorageQueue.emplace_back(object);
        RecycleObject(object);
    }
    for (ManBearHazard* manBear : eng.FindObjectsOfType<ManBearHazard>()) {
        engine::GameObject* object = manBear->gameObject();
        if (IsInBounds(*object)) {
            continue;
        }
        if (forceDelete) {
            DeleteObject(object);
        } else if (manBear->IsTriggered()) {
            // A triggered one is reset and stays where it is for this pass; a later pass can park
            // it once it no longer reports being triggered.
            manBear->Untrigger();
        } else {
            manBearStorageQueue.emplace_back(object);
            RecycleObject(object);
        }
    }
    for (EyeStickHazard* eyeStick : eng.FindObjectsOfType<EyeStickHazard>()) {
        if (!IsInBounds(*eyeStick->gameObject())) {
            // Eye sticks have no pool here, so they are deleted whether or not the clean-up is
            // forced.
            DeleteObject(eyeStick->gameObject());
        }
    }

    // Everything drawn under "Objects".
    bool hillDrawn = false;
    // A renderer on the hill itself or on any ancestor sets this, and an unforced pass then leaves
    // the drawn objects alone.
    for (const engine::Transform* t = transform(); t != nullptr; t = t->parent()) {
        hillDrawn = hillDrawn || t->gameObject()->GetComponent<engine::Renderer>() != nullptr;
    }
    if (objects != nullptr) {
        CollectActiveInChildren(*objects, *renderers);
        for (const auto& handle : *renderers) {
            engine::Renderer* renderer = handle.Get();
            // An earlier turn of this loop may have destroyed or parked this object or one of its
            // ancestors.
            if (renderer == nullptr || !renderer->gameObject()->activeInHierarchy()) {
                continue;
            }
            engine::GameObject* object = renderer->gameObject();
            if (IsInBounds(*object)) {
                continue;
            }
            if (forceDelete) {
                DeleteObject(object);
                continue;
            }
            if (hillDrawn) {
                continue;
            }
            const engine::Transform* parent = object->transform()->parent();
            const engine::Transform* grandParent = parent != nullptr ? parent->parent() : nullptr;
            if (object->GetComponent<DecorationStats>() != nullptr) {
                decorationStorageQueue.emplace_back(object);
                RecycleObject(object);
            } else if (object->GetComponent<StarPickup>() != nullptr &&
                       object->GetComponent<engine::Rigidbody2D>() == nullptr) {
                // Only stars without a rigid body are pooled; one with a body goes on to the
                // branches below.
                starStorageQueue.emplace_back(object);
                RecycleObject(object);
            } else if ((parent != nullptr &&
                        (parent->gameObject()->GetComponent<ManBearHazard>() != nullptr ||
                         parent->gameObject()->GetComponent<WormHazard>() != nullptr)) ||
                       (grandParent != nullptr &&
                        grandParent->gameObject()->GetComponent<SpikeHazard>() != nullptr)) {
                // These renderers are parts of a hazard that the passes above handle as a whole.
                // Deleting them here would strip the art from a man-bear that was merely
                // untriggered.
                continue;
            } else {
                DeleteObject(object);
            }
        }
    }

    // Bodies under "Physics".
    engine::GameObject* physics = physicsContainer.Get();
    if (physics == nullptr) {
        return;
    }
    // Starting at 0 means the limit never lies above 0: points at 5 and 3 give 0, points at 5 and
    // -12 give -12. UploadGround refreshes the points before the clean-up that follows a
    // regeneration.
    float lowest = 0.0f;
    for (const engine::Vec2& point : edgePoints) {
        lowest = std::min(lowest, point.y);
    }
    CollectActiveInChildren(*physics, *colliders);
    for (const auto& handle : *colliders) {
        engine::Collider2D* collider = handle.Get();
        if (collider == nullptr || !collider->gameObject()->activeInHierarchy()) {
            continue;
        }
        engine::GameObject* object = collider->gameObject();
        const engine::Vec3 centre = collider->bounds().center;
        const float x = object->transform()->position().x;
        if (centre.y < lowest) {
            // The character is never removed for having fallen.
            if (object->name() == "Wobzel") {
                continue;
            }
            // With the character at x 200, a fallen asteroid stays while its x is between 100 and
            // 1700; outside that it is deleted below.
            if (object->GetComponent<HillAsteroid>() != nullptr && x > characterX - FallenAsteroidBehind &&
                x < characterX + FallenAsteroidAhead) {
                continue;
            }
            engine::Transform* parent = object->transform()->parent();
            if (object->name().find("Wheel") != std::string::npos && parent != nullptr &&
                parent->gameObject()->name().find("Bike") != std::string::npos) {
                // A fallen wheel is not deleted alone: the whole bike goes if the wheel is behind
                // the character, otherwise both stay.
                if (x < characterX) {
                    DeleteObject(parent->gameObject());
                }
                continue;
            }
            DeleteObject(object);
            continue;
        }
        // Bodies that have not fallen go only if they are marked, out of bounds and behind the
        // character. With chunkWidth 40 and the character at 100, one at 60 is deleted, while one
        // at 180 is kept although it is out of bounds.
        if (IsInBounds(*object) || !IsVehicleOrAsteroid(*object) || x >= characterX) {
            continue;
        }
        DeleteObject(object);
    }
}

// Deletes the renderers no camera sees, and releases the listed art only if none was visible.
// Nothing is pooled here.
void ProceduralTerrain::CheckForPurgeMemory()
{
    engine::GameObject* objects = objectContainer.Get();
    if (objects == nullptr) {
        return;
    }
    std::vector<engine::Handle<engine::GameObject>> unseen;
    bool anyLeft = false;
    for (engine::Renderer* renderer : objects->GetComponentsInChildren<engine::Renderer>()) {
        if (renderer->IsVisibleToAnyCamera()) {
            anyLeft = true;
        } else {
            // Kept for after the loop, so the hierarchy does not change while its renderers are
            // being checked.
            unseen.emplace_back(renderer->gameObject());
        }
    }
    for (const auto& object : unseen) {
        DeleteObject(object.Get());
    }
    if (anyLeft) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    for (const char* name : PurgedArtTemplates) {
        if (TemplateListing.count(name) == 0 || !eng.HasTemplate(name)) {
            continue;
        }
        // The art is the collection the template's sprite draws from; one copy out of play finds it.
        engine::GameObject* holder = eng.CreateObject("PurgeProbe");
        // Done before the copy is made, so the copy is never active in the hierarchy.
        holder->SetActive(false);
        if (engine::GameObject* copy = eng.Instantiate(name, holder)) {
            // The argument includes inactive objects; without it the sprite under the inactive
            // holder would be missed.
            if (auto* sprite = copy->GetComponentInChildren<engine::ToolkitSprite>(true)) {
                if (const auto& art = sprite->collection()) {
                    art->UnloadTextures();
                }
            }
        }
        // The copy is a child of the holder and goes with it.
        eng.Destroy(holder);
    }
}
