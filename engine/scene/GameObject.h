#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectList.h"

namespace engine {

class Engine;
class Scene;
class Transform;

// A named object in a scene: a hierarchy node with a transform and components.
// Create with Engine::CreateObject or by instantiating a template; destroy with Engine::Destroy.
class GameObject final : public Trackable {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return objectName; }
    // Renames the object; lookups by name find it under the new name only.
    void SetName(std::string value);
    // Unique for the app run.
    int GetInstanceID() const { return instanceId; }

    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    // Activates or deactivates the object; enabled/disabled hooks run on the subtree.
    void SetActive(bool value);

    int layer() const { return objectLayer; }
    void SetLayer(int value);
    // Sets the layer on this object and every descendant, inactive ones included.
    void SetLayerRecursively(int value);
    // Counts layer changes on any object since the program started; the physics world looks at
    // collider layers again only when it moved.
    static uint64_t LayerEditCount();
    // Counts edits that can change which physics body a collider rides on: reparenting, activation
    // and enabling where physics is at or below, physics objects destroyed, bodies made or dropped.
    // A cache of a collider's nearest body holds while the count reads as when it was filled.
    static uint64_t StructureEditCount();
    static void NoteStructureEdit();

    // True once a collider or physics body has been on this object or below it (it is never cleared:
    // a stale mark only costs a look). Code writes to the transforms of marked objects are listed
    // for the physics world, which then looks at nothing else.
    bool hasPhysicsBelow() const { return physicsBelow; }
    // Marks this object and its ancestors.
    void MarkPhysicsBelow();
    // True once a RectTransform has been on this object (never cleared). Writes to its transform,
    // reparenting and sibling moves are reported to the engine's layout watcher.
    bool hasRectLayout() const { return rectLayout; }
    void MarkRectLayout() { rectLayout = true; }

    Transform* transform() const { return objectTransform; }
    Scene* scene() const { return owningScene; }
    GameObject* parent() const { return parentObject; }
    // The children in sibling order.
    const ObjectList& children() const { return childObjects; }
    // Marked for destruction at the end of this frame, itself or through an ancestor (or already
    // destroyed). Moving the object out from under a marked ancestor before the flush clears it.
    bool IsDestroying() const
    {
        for (const GameObject* o = this; o != nullptr; o = o->parentObject) {
            if (o->destroying) {
                return true;
            }
        }
        return false;
    }

    // Adds a component. Outside a scene or template build its Awake and OnEnable run at once
    // (when the object is active); inside a build they run when the build completes.
    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->collisionStayHook = OverridesCollisionStay<T>();
        raw->triggerStayHook = OverridesTriggerStay<T>();
        raw->frameHooks = FrameHooksOf<T>();
        Attach(std::move(component));
        return raw;
    }
    // The existing component of type T, or a new one.
    template <class T> T* GetOrAddComponent()
    {
        if (T* existing = GetComponent<T>()) {
            return existing;
        }
        return AddComponent<T>();
    }
    // Removes a component at the end of the frame.
    void RemoveComponent(Component* component);

    // First component of type T (or implementing interface T) on this object.
    template <class T> T* GetComponent() const
    {
        for (const auto& c : components) {
            if (c->destroyed) {
                continue;
            }
            if (auto* t = ComponentCast<T>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : components) {
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Nearest T on this object or up its parents.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const GameObject* o = this; o != nullptr; o = o->parentObject) {
            if (!includeInactive && !o->activeInHierarchy()) {
                continue;
            }
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    // First T on this object or its descendants, self first, depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : childObjects) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    // Every T on this object and its descendants, depth first.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Every component on this object, in order of addition.
    std::vector<Component*> AllComponents() const;
    // Calls fn(Component*) for the same components without building a list; fn must not add or
    // remove components.
    template <class Fn> void ForEachComponent(Fn&& fn) const
    {
        for (const auto& c : components) {
            if (!c->destroyed) {
                fn(c.get());
            }
        }
    }
    // True when a live component here overrides the collision (trigger) stay hook.
    bool HasStayHandler(bool trigger) const;

    // '/'-separated path from the scene root ("Canvas/Panel/Text").
    std::string Path() const;

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class ObjectList;

    // Whether T (or a class between it and Component) declares the stay hook. A declaration this
    // code cannot reach (a private override) counts as one.
    template <class T> static constexpr bool OverridesCollisionStay()
    {
        if constexpr (requires { &T::OnCollisionStay2D; }) {
            return !std::is_same_v<decltype(&T::OnCollisionStay2D), void (Component::*)(const Collision2D&)>;
        } else {
            return true;
        }
    }
    template <class T> static constexpr bool OverridesTriggerStay()
    {
        if constexpr (requires { &T::OnTriggerStay2D; }) {
            return !std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D&)>;
        } else {
            return true;
        }
    }

    // The frame hooks T (or a class between it and Component) declares; one this code cannot reach
    // (a private override) counts.
    template <class T> static constexpr uint8_t FrameHooksOf()
    {
        using Hook = void (Component::*)();
        uint8_t hooks = 0;
        if constexpr (requires { &T::FixedUpdate; }) {
            hooks |= std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0 : Component::FixedUpdateHook;
        } else {
            hooks |= Component::FixedUpdateHook;
        }
        if constexpr (requires { &T::Update; }) {
            hooks |= std::is_same_v<decltype(&T::Update), Hook> ? 0 : Component::UpdateHook;
        } else {
            hooks |= Component::UpdateHook;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            hooks |= std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0 : Component::LateUpdateHook;
        } else {
            hooks |= Component::LateUpdateHook;
        }
        return hooks;
    }
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (T* t : GetComponents<T>()) {
            out.push_back(t);
        }
        for (const auto& child : childObjects) {
            child->CollectInChildren<T>(out, includeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> component);
    // Recomputes the cached active-in-hierarchy flag of this subtree.
    void RefreshHierarchyActive();

    std::string objectName;
    int instanceId = 0;
    bool selfActive = true;
    bool hierarchyActive = true;
    bool destroying = false;
    bool destroyed = false;
    int objectLayer = 0;
    bool physicsBelow = false;
    bool rectLayout = false;
    // Where the engine's name index holds this object (engine and slot in its name's list).
    Engine* nameIndex = nullptr;
    size_t nameSlot = 0;
    Scene* owningScene = nullptr;
    GameObject* parentObject = nullptr;
    Transform* objectTransform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    ObjectList childObjects;
    size_t siblingSlot = SIZE_MAX; // where its sibling list holds it
};

// What one copy of an object tree keeps while it is made: where each original object and component
// went (nullptr for a component left out of the copy) and the handles the copied components hold, so
// that RepointHandles can point those into the copy.
class ObjectRemap {
public:
    void Add(GameObject* original, GameObject* copy);
    void Add(Component* original, Component* copy);

    // A copy of the component, whose handles are collected for RepointHandles.
    std::unique_ptr<Component> CopyOf(const Component& original);
    // Points every collected handle at the copy of its target, once the whole hierarchy is copied:
    // a target inside the copy becomes its copy, one left out of the copy reads none, and anything
    // outside the copied hierarchy (or already destroyed) stays as it was.
    void RepointHandles() { copiedHandles.Repoint(moves); }

private:
    HandleMoves moves;
    CloneSession copiedHandles;
};

template <class T> T* Component::GetComponent() const
{
    return owner ? owner->GetComponent<T>() : nullptr;
}

} // namespace engine

#include "engine/scene/Transform.h"
