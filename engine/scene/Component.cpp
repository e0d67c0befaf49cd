/*
 * Keeps a component's enabled state and class identity, and passes its routine calls to the
 * current engine's scheduler. Enabling is handed to the engine, while disabling calls OnDisable
 * here, and only if enabledCalled is set. Without a current engine, stopping routines does
 * nothing.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

// Members left out of this list are not taken from the source, so one that a copy must keep has to
// be added here.
Component::Component(const Component& other)
    : Trackable(other), isEnabled(other.isEnabled), collisionStayHook(other.collisionStayHook),
      triggerStayHook(other.triggerStayHook), frameHooks(other.frameHooks)
{}

Component::~Component() = default;

int detail::ComponentClassSlot(const Component& component)
{
    if (component.classSlot >= 0) {
        return component.classSlot;
    }
    static std::mutex guard;
    static std::unordered_map<std::type_index, int> slots;
    const std::lock_guard<std::mutex> lock(guard);
    // The size is read before the insert, so new classes get 0, 1, 2 in order of first request; a
    // known class keeps its number.
    auto [it, added] = slots.try_emplace(std::type_index(typeid(component)), static_cast<int>(slots.size()));
    component.classSlot = it->second;
    return it->second;
}

Transform* Component::transform() const
{
    return owner ? owner->transform() : nullptr;
}

void Component::SetEnabled(bool value)
{
    if (isEnabled == value) {
        return;
    }
    isEnabled = value;
    if (owner != nullptr && owner->hasPhysicsBelow()) {
        GameObject::NoteStructureEdit();
    }
    if (owner == nullptr || destroyed || !Engine::HasCurrent()) {
        return;
    }
    Engine& engine = Engine::Current();
    if (value) {
        if (owner->activeInHierarchy() && !engine.InBuild()) {
            engine.ActivateComponent(this);
        }
    } else if (enabledCalled) {
        // Cleared first, so a nested disable from OnDisable, or a throw, does not lead to a second
        // call for the same enable.
        enabledCalled = false;
        try {
            OnDisable();
        } catch (const std::exception& e) {
            Log::Error(ClassName() + ".OnDisable failed: " + e.what());
        }
    }
}

bool Component::IsDestroying() const
{
    return destroying || destroyed || (owner != nullptr && owner->IsDestroying());
}

bool Component::isActiveAndEnabled() const
{
    return isEnabled && owner != nullptr && owner->activeInHierarchy() && !destroyed;
}

std::string Component::ClassName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangled buffer is malloc'd and already copied into name; free accepts the null of a
    // failed call.
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

int Component::StartRoutine(Routine routine)
{
    return StartRoutine(std::string(), std::move(routine));
}

int Component::StartRoutine(const std::string& name, Routine routine)
{
    // isEnabled is not asked, so a disabled component on an active object can start routines. The
    // 0 returned here is also what the scheduler gives for a routine that ends at once.
    if (owner == nullptr || !owner->activeInHierarchy() || destroyed) {
        Log::Warning("Cannot start a routine on inactive object " +
                     (owner ? owner->name() : std::string("?")));
        return 0;
    }
    return Engine::Current().routines().Start(std::move(routine), this, name);
}

void Component::StopRoutine(int id)
{
    if (Engine::HasCurrent()) {
        // Ids are shared by the whole scheduler: another component's id stops that component's
        // routine.
        Engine::Current().routines().Stop(id);
    }
}

void Component::StopRoutine(const std::string& name)
{
    if (Engine::HasCurrent()) {
        Engine::Current().routines().StopByName(this, name);
    }
}

void Component::StopAllRoutines()
{
    if (Engine::HasCurrent()) {
        Engine::Current().routines().StopAllOf(this);
    }
}

} // namespace engine
