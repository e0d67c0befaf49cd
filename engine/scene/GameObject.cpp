#include "engine/scene/GameObject.h"

#include <atomic>
#include <cstdint>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Any engine, any thread: a change elsewhere only costs the physics world one look too many.
std::atomic<uint64_t> layerEdits{0};
// From 1, so a cache filled at 0 (never) cannot match.
std::atomic<uint64_t> structureEdits{1};
} // namespace

GameObject::GameObject(std::string name, Scene* scene) : objectName(std::move(name)), owningScene(scene)
{
    if (Engine::HasCurrent()) {
        instanceId = Engine::Current().NextInstanceId();
    }
    auto t = std::make_unique<Transform>();
    t->owner = this;
    t->awoken = true;
    t->started = true;
    t->collisionStayHook = false;
    t->triggerStayHook = false;
    objectTransform = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject()
{
    // Children first, so their handles die before the parent's.
    childObjects.Clear();
    components.clear();
}

void GameObject::SetName(std::string value)
{
    if (value == objectName) {
        return;
    }
    if (nameIndex != nullptr) {
        nameIndex->RenameObject(this, std::move(value));
    } else {
        objectName = std::move(value);
    }
}

void GameObject::SetActive(bool value)
{
    if (selfActive == value) {
        return;
    }
    bool wasActive = hierarchyActive;
    selfActive = value;
    RefreshHierarchyActive();
    if (physicsBelow && wasActive != hierarchyActive) {
        NoteStructureEdit();
    }
    if (!Engine::HasCurrent()) {
        return;
    }
    if (wasActive && !hierarchyActive) {
        Engine::Current().OnHierarchyDeactivated(this);
    } else if (!wasActive && hierarchyActive) {
        Engine::Current().OnHierarchyActivated(this);
    }
}

void GameObject::RefreshHierarchyActive()
{
    hierarchyActive = selfActive && (parentObject == nullptr || parentObject->hierarchyActive);
    for (auto& child : childObjects) {
        child->RefreshHierarchyActive();
    }
}

void GameObject::SetLayer(int value)
{
    objectLayer = value;
    layerEdits.fetch_add(1, std::memory_order_relaxed);
}

uint64_t GameObject::LayerEditCount()
{
    return layerEdits.load(std::memory_order_relaxed);
}

uint64_t GameObject::StructureEditCount()
{
    return structureEdits.load(std::memory_order_relaxed);
}

void GameObject::NoteStructureEdit()
{
    structureEdits.fetch_add(1, std::memory_order_relaxed);
}

void GameObject::MarkPhysicsBelow()
{
    for (GameObject* o = this; o != nullptr && !o->physicsBelow; o = o->parentObject) {
        o->physicsBelow = true;
    }
}

void GameObject::SetLayerRecursively(int value)
{
    objectLayer = value;
    layerEdits.fetch_add(1, std::memory_order_relaxed);
    for (auto& child : childObjects) {
        child->SetLayerRecursively(value);
    }
}

void GameObject::RemoveComponent(Component* component)
{
    if (component != nullptr && component->owner == this && Engine::HasCurrent()) {
        Engine::Current().Destroy(component);
    }
}

std::vector<Component*> GameObject::AllComponents() const
{
    std::vector<Component*> out;
    for (const auto& c : components) {
        if (!c->destroyed) {
            out.push_back(c.get());
        }
    }
    return out;
}

bool GameObject::HasStayHandler(bool trigger) const
{
    for (const auto& c : components) {
        if (!c->destroyed && (trigger ? c->triggerStayHook : c->collisionStayHook)) {
            return true;
        }
    }
    return false;
}

std::string GameObject::Path() const
{
    std::string path = objectName;
    for (const GameObject* p = parentObject; p != nullptr; p = p->parentObject) {
        path = p->objectName + "/" + path;
    }
    return path;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    if (Engine::HasCurrent()) {
        Engine::Current().OnComponentAttached(raw);
    }
}

namespace {

// How far the copy's parts lie from the original's; both are of one class, so it is the same for
// every part (and every base class) of them.
std::ptrdiff_t Shift(const Trackable* original, const Trackable* copy)
{
    return reinterpret_cast<std::intptr_t>(copy) - reinterpret_cast<std::intptr_t>(original);
}

} // namespace

void ObjectRemap::Add(GameObject* original, GameObject* copy)
{
    moves[original->LifeTokenOf().get()] = {copy->LifeTokenOf(), Shift(original, copy)};
}

void ObjectRemap::Add(Component* original, Component* copy)
{
    if (copy == nullptr) {
        moves[original->LifeTokenOf().get()] = {};
        return;
    }
    if (typeid(*copy) == typeid(*original)) {
        moves[original->LifeTokenOf().get()] = {copy->LifeTokenOf(), Shift(original, copy)};
    } else {
        // A copy of another class (a subclass that copies as its base) has its parts elsewhere:
        // handles to the original read none in the copy rather than pointing into the original.
        Log::Warning("Component " + original->ClassName() + " copies as " + copy->ClassName() +
                     "; references to it read none in the copy");
        moves[original->LifeTokenOf().get()] = {};
    }
}

std::unique_ptr<Component> ObjectRemap::CopyOf(const Component& original)
{
    return copiedHandles.Collect([&original] { return original.CloneComponent(); });
}

} // namespace engine
