#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/TypeName.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentCast.h"

namespace engine {

class GameObject;
class Transform;
class Collision2D;
class Collider2D;

// Base of every behaviour attached to a game object. Lifecycle hooks run in this order:
// Awake (once), OnEnable (after Awake and at each activation), Start (once, before the first
// fixed/per-frame/late callback), FixedUpdate, Update, LateUpdate, OnDisable (at deactivation
// and before OnDestroy), OnDestroy (at the end-of-frame flush).
class Component : public Trackable {
public:
    Component() = default;
    // Copies keep the settings but not the identity, the owner or the lifecycle state.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app lost (true) or regained (false) focus.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics contacts and triggers, delivered after the fixed step.
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // A copy of this component for instantiating a live object; nullptr when not copyable. The engine
    // points the copy's handles into the copied hierarchy (see CloneSession).
    virtual std::unique_ptr<Component> CloneComponent() const { return nullptr; }

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    bool enabled() const { return isEnabled; }
    // Enables or disables this component (OnEnable/OnDisable follow when its object is active).
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Marked for destruction at the end of this frame, itself or with its object (or already destroyed).
    bool IsDestroying() const;
    // Class name for log lines.
    virtual std::string ClassName() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    // Fails with a warning when the object is inactive. Returns the routine's id (0 on failure).
    int StartRoutine(Routine routine);
    // Starts a routine under a name, which StopRoutine(name) can end.
    int StartRoutine(const std::string& name, Routine routine);
    void StopRoutine(int id);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();

    template <class T> T* GetComponent() const;

    // Whether this component's class overrides OnCollisionStay2D (OnTriggerStay2D). Stays, sent every
    // fixed step while touching, reach only components that do. Known for components added with
    // AddComponent<T> (and their copies); a component attached any other way counts as handling both.
    bool HandlesCollisionStay() const { return collisionStayHook; }
    bool HandlesTriggerStay() const { return triggerStayHook; }

    // Which of FixedUpdate, Update and LateUpdate this component's class overrides: the frame calls
    // only those (known for components added with AddComponent<T> and their copies; a component
    // attached any other way gets all three).
    static constexpr uint8_t FixedUpdateHook = 1;
    static constexpr uint8_t UpdateHook = 2;
    static constexpr uint8_t LateUpdateHook = 4;
    uint8_t FrameHooks() const { return frameHooks; }

private:
    friend class GameObject;
    friend class Engine;
    friend int detail::ComponentClassSlot(const Component& component);

    GameObject* owner = nullptr;
    // The class slot of ComponentCast, -1 until the first typed lookup (never copied: a copy may be
    // of another class).
    mutable int32_t classSlot = -1;
    bool isEnabled = true;
    bool awoken = false;
    bool enabledCalled = false; // OnEnable ran and OnDisable did not yet
    bool started = false;
    bool destroying = false;
    bool destroyed = false;
    bool collisionStayHook = true;
    bool triggerStayHook = true;
    uint64_t addOrder = 0; // the engine's count of components added, when this one was
    uint8_t frameHooks = FixedUpdateHook | UpdateHook | LateUpdateHook;
};

// Implements CloneComponent through the copy constructor (the engine points the copy's handles into
// the copied hierarchy) and ClassName as Derived's own name without its namespaces.
template <class Derived, class Base = Component> class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> CloneComponent() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    std::string ClassName() const override { return std::string(TypeName<Derived>()); }
};

template <class T> T* ComponentCast(Component* component)
{
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<Plain, Component>) {
        return component;
    } else if constexpr (std::is_base_of_v<Component, Plain> && std::is_polymorphic_v<Plain>) {
        if (component == nullptr) {
            return nullptr;
        }
        const int slot = detail::ComponentClassSlot(*component);
        std::vector<uint8_t>& verdicts = detail::CastVerdicts<Plain>();
        if (static_cast<size_t>(slot) >= verdicts.size()) {
            verdicts.resize(static_cast<size_t>(slot) + 1, 0);
        }
        uint8_t& verdict = verdicts[static_cast<size_t>(slot)];
        if (verdict == 0) {
            verdict = dynamic_cast<Plain*>(component) != nullptr ? 1 : 2;
        }
        return verdict == 1 ? static_cast<Plain*>(component) : nullptr;
    } else {
        return dynamic_cast<Plain*>(component);
    }
}

} // namespace engine

#include "engine/scene/GameObject.h"
