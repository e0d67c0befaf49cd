// Engine: objects, destruction, templates and copies.

#include "engine/scene/Engine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/EngineCallbacks.h"
#include "engine/scene/Transform.h"

namespace engine {

using scene_detail::CollectSubtree;
using scene_detail::Guarded;

// Ordering for the standard heap functions, which keep the greatest element in front. Calling the
// later request the lesser one puts the soonest in front, which is where Flush reads it. Equal due
// times fall back on the request number: of two requests due at 12.5 with orders 3 and 7, order 3
// comes out first.
bool Engine::LaterDue(const TimedDestroy& a, const TimedDestroy& b)
{
    return a.dueTime != b.dueTime ? a.dueTime > b.dueTime : a.order > b.order;
}

// Name index ---------------------------------------------------------------------------------

void Engine::IndexName(GameObject* object)
{
    // The object remembers its place in the list, so removal needs no search even when many
    // objects share a name. nameSlot must therefore be kept right whenever an entry moves.
    std::vector<GameObject*>& list = objectsByName[object->objectName];
    object->nameIndex = this;
    object->nameSlot = list.size();
    list.push_back(object);
}

// Finds the list through the object's current name, so it must run before objectName changes.
// Clearing nameIndex first makes a second call return at once.
void Engine::UnindexName(GameObject* object)
{
    if (object->nameIndex != this) {
        return;
    }
    object->nameIndex = nullptr;
    auto it = objectsByName.find(object->objectName);
    if (it == objectsByName.end()) {
        return;
    }
    std::vector<GameObject*>& list = it->second;
    const size_t slot = object->nameSlot;
    if (slot >= list.size() || list[slot] != object) {
        return;
    }
    // Swap and pop: the list has no order (lookups restore scene order where it matters).
    list[slot] = list.back();
    // With [A, B, C] and A leaving, C moves to slot 0 and must learn its new place. When the
    // object is itself the last entry, both assignments change nothing and the pop removes it.
    list[slot]->nameSlot = slot;
    list.pop_back();
    if (list.empty()) {
        objectsByName.erase(it);
    }
}

void Engine::RenameObject(GameObject* object, std::string name)
{
    // The order matters: the old name is needed to find the old list, and the new one to choose
    // the list to join.
    UnindexName(object);
    object->objectName = std::move(name);
    IndexName(object);
}

// Type registries ------------------------------------------------------------------------------

const std::vector<Engine::Member>& Engine::TypeRegistry(std::type_index type,
                                                        bool (*test)(const Component*)) const
{
    // A registry is built on the first request for its type by scanning the live components; later
    // calls return the same list. The list may hold entries whose component is null, left by
    // Remove, so callers have to skip those.
    auto [it, created] = typeRegistries.try_emplace(type);
    if (created) {
        // The cached answers per class were worked out without this registry. Kept, they would
        // make Unlist pass it over and leave dead components in it.
        registriesByClass.clear();
        it->second.test = test;
        for (const Member& m : liveComponents.members) {
            if (m.component != nullptr && !m.component->destroyed && test(m.component)) {
                // Copying in live-list order keeps the new list sorted by order, which the binary
                // search in Remove depends on.
                it->second.list.members.push_back(m);
            }
        }
    }
    return it->second.list.members;
}

// Blanks the entry instead of erasing it, so no other entry shifts. The entry keeps its order
// number, so the list stays sorted for the search: removing 5 from orders 3, 5, 9 leaves 3, 5
// (null), 9. A component that is not in the list, or was already removed, changes nothing and is
// not counted as a gap.
void Engine::MemberList::Remove(const Component* c)
{
    auto it = std::lower_bound(members.begin(), members.end(), c->addOrder,
                               [](const Member& m, uint64_t order) { return m.order < order; });
    if (it != members.end() && it->component == c) {
        it->component = nullptr;
        ++gaps;
    }
}

void Engine::MemberList::CompactIfSparse()
{
    // Compacts only when at least half the entries are gaps, so the cost of moving entries is
    // spread over many removals. Of 10 entries, 4 gaps are left alone and 5 are cleared out. The
    // survivors keep their order.
    if (gaps > 0 && gaps * 2 >= members.size()) {
        std::erase_if(members, [](const Member& m) { return m.component == nullptr; });
        gaps = 0;
    }
}

void Engine::Unlist(Component* component)
{
    if (component->addOrder == 0) {
        return; // a transform, or never attached
    }
    liveComponents.Remove(component);
    fixedUpdates.Remove(component);
    updates.Remove(component);
    lateUpdates.Remove(component);
    // The three update lists are tried blindly, as Remove ignores a component it does not find,
    // while the registries are narrowed down by class first.
    for (TypeEntry* entry : RegistriesOf(component)) {
        entry->list.Remove(component);
    }
}

// Caches, per concrete class, which registries accept it. The first component of a class answers
// for all later ones, so a registry's test may depend on the class alone and not on a component's
// state. The cache holds pointers into typeRegistries and is emptied when a registry is added.
const std::vector<Engine::TypeEntry*>& Engine::RegistriesOf(const Component* component)
{
    auto [it, created] = registriesByClass.try_emplace(std::type_index(typeid(*component)));
    if (created) {
        for (auto& [type, entry] : typeRegistries) {
            if (entry.test(component)) {
                it->second.push_back(&entry);
            }
        }
    }
    return it->second;
}

// Objects ------------------------------------------------------------------------------------

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent)
{
    // A child starts in its parent's scene, a root in the active one. The raw pointer is taken
    // because ownership moves into the parent's child list or the scene's roots below.
    auto object = std::make_unique<GameObject>(name, parent ? parent->scene() : activeScene);
    GameObject* raw = object.get();
    IndexName(raw);
    if (parent != nullptr) {
        raw->parentObject = parent;
        parent->childObjects.PushBack(std::move(object));
        raw->RefreshHierarchyActive();
    } else {
        AttachRoot(std::move(object), activeScene);
    }
    return raw;
}

void Engine::AttachRoot(std::unique_ptr<GameObject> object, Scene* scene)
{
    if (scene == nullptr) {
        scene = activeScene;
    }
    object->owningScene = scene;
    object->parentObject = nullptr;
    if (object->hasPhysicsBelow()) {
        GameObject::NoteStructureEdit();
    }
    object->RefreshHierarchyActive();
    scene->roots.PushBack(std::move(object));
}

void Engine::Destroy(GameObject* object, float delay)
{
    if (object == nullptr || object->destroyed) {
        return;
    }
    // A delayed request neither marks the object nor keeps it alive; it only holds a handle. At
    // game time 10 a delay of 2.5 is due at 12.5, when Flush passes the object to Destroy again.
    // Several timed requests for one object may be pending together.
    if (delay > 0.0f) {
        timedDestroys.push_back(
            {Handle<GameObject>(object), clockState.gameTime + delay, timedDestroyOrder++});
        std::push_heap(timedDestroys.begin(), timedDestroys.end(), LaterDue);
        return;
    }
    // Tested after the delay branch, so that an object is queued only once.
    if (object->destroying) {
        return;
    }
    // Only the object is marked; its subtree is taken at the flush, so a child moved out before then
    // survives (and can be destroyed on its own later) and one moved in goes with it.
    object->destroying = true;
    destroyQueue.emplace_back(object);
}

void Engine::Destroy(Component* component)
{
    if (component == nullptr || component->destroyed || component->destroying) {
        return;
    }
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Warning("A transform cannot be removed from its object");
        return;
    }
    // The mark keeps a second request out of the queue. FlushDestroys takes queued components
    // before queued objects.
    component->destroying = true;
    componentDestroyQueue.emplace_back(component);
}

// Hooks run inside this call, but the memory stays in the graveyard until Flush clears it. An
// object that is merely queued is still accepted, since only destroyed is tested.
void Engine::DestroyImmediate(GameObject* object)
{
    if (object == nullptr || object->destroyed) {
        return;
    }
    DestroyNow(object);
}

void Engine::DestroyImmediate(Component* component)
{
    if (component == nullptr || component->destroyed) {
        return;
    }
    DestroyComponentNow(component);
}

// Works in passes over the whole subtree, parents first: every OnDisable, then OnDestroy, then the
// services, and only then the dead marks. Hooks and services thus still meet objects that are not
// yet marked destroyed. Ownership is untouched; DestroyNow detaches the object afterwards.
void Engine::CallDisableAndDestroy(GameObject* object)
{
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        for (auto& c : o->components) {
            if (!c->destroyed && c->enabledCalled) {
                // Cleared before the hook runs, so that a destroy started from inside OnDisable
                // does not call it again.
                c->enabledCalled = false;
                Component* raw = c.get();
                Guarded(raw, "OnDisable", [raw] { raw->OnDisable(); });
            }
        }
    }
    for (GameObject* o : subtree) {
        // Indexing reads the size anew on each turn, so a component appended by an OnDestroy hook
        // is visited too.
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            if (c->destroyed) {
                continue;
            }
            scheduler->StopAllOf(c);
            // A component that never woke gets no OnDestroy, yet its routines are stopped and the
            // services are told about it.
            if (c->awoken) {
                Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
            for (size_t s = 0; s < services.size(); ++s) {
                services[s]->OnComponentDestroyed(*c);
            }
        }
    }
    for (GameObject* o : subtree) {
        for (size_t s = 0; s < services.size(); ++s) {
            services[s]->OnObjectDestroyed(*o);
        }
    }
    // Tells Flush that the lists have gaps to compact and that pendingStart may hold destroyed
    // components.
    componentsDied = true;
    if (object->hasPhysicsBelow()) {
        GameObject::NoteStructureEdit();
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components) {
            if (!c->destroyed) {
                Unlist(c.get());
            }
            c->destroyed = true;
            c->MarkDead();
        }
        o->destroyed = true;
        o->destroying = true;
        o->MarkDead();
        UnindexName(o);
        // bodyWrites holds raw pointers, so a listed transform has to leave it before the
        // graveyard is cleared.
        if (Transform* t = o->transform(); t != nullptr && t->bodyWriteListed) {
            t->bodyWriteListed = false;
            std::erase(bodyWrites, t);
        }
    }
}

// Sets bodyWriteListed without testing it; the caller must check it first, or the transform is
// listed twice. The flag is true exactly while the transform is in bodyWrites.
void Engine::NoteBodyWrite(Transform* transform)
{
    transform->bodyWriteListed = true;
    bodyWrites.push_back(transform);
}

void Engine::TakeBodyWrites(std::vector<Transform*>& into)
{
    into.clear();
    // The swap hands over the pending list and leaves the caller's emptied buffer in its place, so
    // its capacity is reused. With the flags cleared, a transform can be listed again while the
    // caller works through this batch.
    into.swap(bodyWrites);
    for (Transform* t : into) {
        t->bodyWriteListed = false;
    }
}

void Engine::DestroyNow(GameObject* object)
{
    CallDisableAndDestroy(object);
    std::unique_ptr<GameObject> owned = Detach(object);
    if (owned) {
        // Kept until the end of Flush, because the object may be destroyed from one of its own
        // hooks, with its code still on the call stack.
        graveyard.push_back(std::move(owned));
    }
}

// The same sequence as CallDisableAndDestroy, for one component whose object lives on: disable,
// stop routines, OnDestroy, services, unlist, mark dead.
void Engine::DestroyComponentNow(Component* component)
{
    if (component->enabledCalled) {
        component->enabledCalled = false;
        Guarded(component, "OnDisable", [component] { component->OnDisable(); });
    }
    scheduler->StopAllOf(component);
    if (component->awoken) {
        Guarded(component, "OnDestroy", [component] { component->OnDestroy(); });
    }
    for (size_t s = 0; s < services.size(); ++s) {
        services[s]->OnComponentDestroyed(*component);
    }
    Unlist(component);
    component->destroyed = true;
    component->MarkDead();
    componentsDied = true;
    GameObject* owner = component->owner;
    if (owner->hasPhysicsBelow()) {
        GameObject::NoteStructureEdit();
    }
    // Looked up only now, since the hooks may have changed the owner's component list.
    auto it = std::find_if(owner->components.begin(), owner->components.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != owner->components.end()) {
        // Ownership moves to the graveyard before the emptied slot is erased; erasing alone would
        // free a component whose hook may still be running.
        componentGraveyard.push_back(std::move(*it));
        owner->components.erase(it);
    }
}

// Hands ownership to the caller. The parent is asked first, because a child has an owning scene
// too but is not among its roots. The object's own parent and scene pointers are left as they
// were.
std::unique_ptr<GameObject> Engine::Detach(GameObject* object)
{
    if (object->parentObject != nullptr) {
        return object->parentObject->childObjects.Take(object);
    }
    if (object->owningScene != nullptr) {
        return object->owningScene->roots.Take(object);
    }
    return nullptr;
}

void Engine::ShiftOrigin(Vec2 delta)
{
    // Roots move without counting as code writes: the physics world shifts its bodies itself, so
    // nothing is teleported or woken and every body keeps its exact relative pose.
    const Vec3 step(delta, 0.0f);
    auto shiftRoots = [&step](const ObjectList& roots) {
        for (const auto& root : roots) {
            // Only roots are changed, as children store their pose relative to the parent and
            // follow. Writing localPos directly bypasses SetPosition, so PoseChanged has to be
            // called by hand.
            root->transform()->localPos += step;
            root->transform()->PoseChanged();
        }
    };
    for (const auto& scene : scenes) {
        shiftRoots(scene->roots);
    }
    // The persistent scene is not among scenes and needs its own pass. Services hear of the shift
    // once every root has moved.
    shiftRoots(persistentScene->roots);
    for (size_t i = 0; i < services.size(); ++i) {
        services[i]->OnShiftOrigin(delta);
    }
}

void Engine::DontDestroyOnLoad(GameObject* object)
{
    if (object == nullptr || object->owningScene == persistentScene.get()) {
        return;
    }
    if (object->parentObject != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object->name());
        return;
    }
    std::unique_ptr<GameObject> owned = Detach(object);
    if (!owned) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Each descendant stores its own scene pointer, so the whole subtree is updated. A Single load
    // unloads only what is in scenes, which is why objects held here outlive it.
    for (GameObject* o : subtree) {
        o->owningScene = persistentScene.get();
    }
    persistentScene->roots.PushBack(std::move(owned));
}

// Templates ----------------------------------------------------------------------------------

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder)
{
    templateBuilders[name] = std::move(builder);
}

bool Engine::HasTemplate(const std::string& name) const
{
    return templateBuilders.count(name) > 0;
}

std::vector<std::string> Engine::TemplateNames() const
{
    std::vector<std::string> names;
    names.reserve(templateBuilders.size());
    for (const auto& entry : templateBuilders) {
        names.push_back(entry.first);
    }
    return names;
}

GameObject* Engine::Instantiate(const std::string& templateName, GameObject* parent)
{
    InstantiateOptions options;
    options.parent = parent;
    return Instantiate(templateName, options);
}

GameObject* Engine::Instantiate(const std::string& templateName, Vec3 position, Quat rotation,
                                GameObject* parent)
{
    InstantiateOptions options;
    options.parent = parent;
    options.position = position;
    options.rotation = rotation;
    return Instantiate(templateName, options);
}

GameObject* Engine::Instantiate(GameObject& original, GameObject* parent, bool keepWorldPose)
{
    InstantiateOptions options;
    options.parent = parent;
    options.keepWorldPose = keepWorldPose;
    return Instantiate(original, options);
}

// Settles the pose in layers. Without keepWorldPose the local pose stays as built or copied; with
// it, the given world pose is restored under the new parent. An explicit position or rotation is
// applied last and wins either way.
void Engine::Place(GameObject& root, const InstantiateOptions& options, Vec3 worldPos, Quat worldRot,
                   Vec3 worldScale)
{
    Transform* t = root.transform();
    if (options.keepWorldPose) {
        t->SetPosition(worldPos);
        t->SetRotation(worldRot);
        const Vec3 ps = options.parent ? options.parent->transform()->lossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local scale 3. A parent axis of zero gives
        // 0 instead of an infinite or undefined scale.
        auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        t->SetLocalScale(
            {divide(worldScale.x, ps.x), divide(worldScale.y, ps.y), divide(worldScale.z, ps.z)});
    }
    if (options.position) {
        t->SetPosition(*options.position);
    }
    if (options.rotation) {
        t->SetRotation(*options.rotation);
    }
}

GameObject* Engine::Instantiate(const std::string& templateName, const InstantiateOptions& options)
{
    auto it = templateBuilders.find(templateName);
    if (it == templateBuilders.end()) {
        Log::Error("Unknown template: " + templateName);
        return nullptr;
    }
    std::vector<Component*> built;
    std::vector<Component*>* outer = buildList;
    // Only the outermost build installs a list and completes it. If a builder instantiates another
    // template, the inner call finds buildList set and leaves completion to the outer one, so
    // nothing is completed while the outer tree is half built.
    if (outer == nullptr) {
        buildList = &built;
    }
    ++buildDepth;
    GameObject* root = CreateObject(templateName, options.parent);
    TemplateBuilder builder = it->second; // the builder may register templates
    // A builder that throws a standard exception does not undo the object: what was built so far
    // is still named, stripped, placed and returned.
    try {
        builder(*root);
    } catch (const std::exception& e) {
        Log::Error("Template " + templateName + " failed to build: " + e.what());
    }
    // Restores the template's name in case the builder renamed the root.
    root->SetName(templateName);
    // Stripping comes before CompleteBuild, so that unwanted components are gone by then.
    if (options.strip) {
        StripBuilt(*root, options.strip);
    }
    // The pose the builder gave is local to the parent, or read as a world pose.
    const Transform* t = root->transform();
    Place(*root, options, t->localPos, t->localRot, t->localScl);
    --buildDepth;
    if (outer == nullptr) {
        buildList = nullptr;
        CompleteBuild(built);
    }
    return root;
}

// Removes the components the filter accepts, at any depth, but never a transform. They are
// gathered first because removal erases from the list being walked.
void Engine::StripBuilt(GameObject& root, const std::function<bool(const Component&)>& strip)
{
    std::vector<GameObject*> subtree;
    CollectSubtree(&root, subtree);
    for (GameObject* o : subtree) {
        std::vector<Component*> doomed;
        for (const auto& c : o->components) {
            if (!c->destroyed && dynamic_cast<Transform*>(c.get()) == nullptr && strip(*c)) {
                doomed.push_back(c.get());
            }
        }
        for (Component* c : doomed) {
            if (c->awoken) {
                DestroyComponentNow(c); // woke inside the builder: its hooks run
                continue;
            }
            // This component never woke, so it goes without hooks, stopped routines or word to the
            // services. It still has to leave the lists and be marked dead.
            Unlist(c);
            c->destroyed = true;
            c->MarkDead();
            componentsDied = true;
            auto owned = std::find_if(o->components.begin(), o->components.end(),
                                      [c](const auto& held) { return held.get() == c; });
            componentGraveyard.push_back(std::move(*owned));
            o->components.erase(owned);
        }
    }
}

// Copies an object, its components and then its children, noting each original and its copy in
// remap. Handles inside the copies are not repointed here, since their targets may not have been
// copied yet. Destroyed components and children are left out.
GameObject* Engine::CloneTree(GameObject& original, GameObject* parent, ObjectRemap& remap,
                              const std::function<bool(const Component&)>& strip)
{
    GameObject* copy = CreateObject(original.name(), parent);
    copy->selfActive = original.selfActive;
    copy->objectLayer = original.objectLayer;
    copy->RefreshHierarchyActive();
    Transform* t = copy->transform();
    // The local pose is copied as it is, so the copy may stand elsewhere in the world under a
    // different parent; Place corrects that if asked.
    t->localPos = original.transform()->localPos;
    t->localRot = original.transform()->localRot;
    t->localScl = original.transform()->localScl;
    t->PoseChanged();
    remap.Add(&original, copy);
    remap.Add(original.transform(), copy->transform());
    for (const auto& c : original.components) {
        if (c->destroyed || dynamic_cast<Transform*>(c.get()) != nullptr) {
            continue;
        }
        if (strip && strip(*c)) {
            // Recorded with null, so that remap knows the component was left out on purpose. One
            // that cannot be copied gets no entry at all.
            remap.Add(c.get(), nullptr);
            continue;
        }
        std::unique_ptr<Component> clone = remap.CopyOf(*c);
        if (!clone) {
            Log::Warning("Component " + c->ClassName() + " of " + original.name() + " cannot be copied");
            continue;
        }
        Component* raw = clone.get();
        copy->Attach(std::move(clone));
        remap.Add(c.get(), raw);
    }
    for (const auto& child : original.childObjects) {
        if (!child->destroyed) {
            CloneTree(*child, copy, remap, strip);
        }
    }
    return copy;
}

GameObject* Engine::Instantiate(GameObject& original, const InstantiateOptions& options)
{
    std::vector<Component*> built;
    std::vector<Component*>* outer = buildList;
    if (outer == nullptr) {
        buildList = &built;
    }
    ++buildDepth;
    ObjectRemap remap;
    const Transform* from = original.transform();
    // World values are read before cloning, for Place to use with keepWorldPose. Take an
    // unrotated, unscaled case: local x 1 under a parent at x 5 is world x 6. Copied to the root,
    // it lands at 6 with keepWorldPose and at 1 without.
    const Vec3 worldPos = from->position();
    const Quat worldRot = from->rotation();
    const Vec3 worldScale = from->lossyScale();
    GameObject* copy = CloneTree(original, options.parent, remap, options.strip);
    Place(*copy, options, worldPos, worldRot, worldScale);
    // Has to wait until the whole tree is copied, as a component may refer to an object cloned
    // after it, and must come before CompleteBuild works on the copies.
    remap.RepointHandles();
    --buildDepth;
    if (outer == nullptr) {
        buildList = nullptr;
        CompleteBuild(built);
    }
    return copy;
}

} // namespace engine
