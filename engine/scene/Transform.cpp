#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
uint64_t& StampCounter()
{
    static uint64_t counter = 0;
    return counter;
}

float SafeDivide(float a, float b)
{
    return b == 0.0f ? 0.0f : a / b;
}

ObjectList* SiblingList(GameObject* object)
{
    if (object->parent() != nullptr) {
        return const_cast<ObjectList*>(&object->parent()->children());
    }
    if (object->scene() != nullptr) {
        return const_cast<ObjectList*>(&object->scene()->rootObjects());
    }
    return nullptr;
}
} // namespace

void Transform::Touch()
{
    stamp = ++StampCounter();
    poseStamp = stamp;
    if (!bodyWriteListed && !writingFromPhysics && gameObject()->hasPhysicsBelow()) {
        NoteBodyWrite();
    }
}

void Transform::NoteBodyWrite()
{
    if (Engine::HasCurrent()) {
        Engine::Current().NoteBodyWrite(this);
    }
}

void Transform::PoseChanged()
{
    poseStamp = ++StampCounter();
}

void Transform::SetLocalPosition(Vec3 p)
{
    localPos = p;
    Touch();
}

void Transform::SetLocalRotation(Quat q)
{
    localRot = q.Normalized();
    Touch();
}

void Transform::SetLocalScale(Vec3 s)
{
    localScl = s;
    Touch();
}

Transform* Transform::parent() const
{
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

Transform::WorldPose Transform::World() const
{
    // Ancestors nearest first; composed from the root down exactly as parent-by-parent reads would.
    constexpr size_t Inline = 32;
    const Transform* inlineChain[Inline];
    std::vector<const Transform*> deepChain;
    size_t depth = 0;
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (depth < Inline) {
            inlineChain[depth] = t;
        } else {
            if (deepChain.empty()) {
                deepChain.assign(inlineChain, inlineChain + Inline);
            }
            deepChain.push_back(t);
        }
        ++depth;
    }
    const Transform* const* chain = deepChain.empty() ? inlineChain : deepChain.data();
    const Transform* root = chain[depth - 1];
    WorldPose pose{root->localPos, root->localRot, root->localScl};
    // Going down, `newest` is the newest write above and at each level: a level whose cache was
    // made at that stamp holds exactly what composing would give again. Stamps only grow, so any
    // write up the chain (or a move to another parent, which writes) makes it differ.
    uint64_t newest = root->poseStamp;
    for (size_t i = depth - 1; i-- > 0;) {
        const Transform* t = chain[i];
        newest = std::max(newest, t->poseStamp);
        if (t->cachedAt == newest) {
            pose = t->cachedWorld;
            continue;
        }
        pose.position = pose.position + pose.rotation * Vec3::Scale(pose.scale, t->localPos);
        pose.rotation = (pose.rotation * t->localRot).Normalized();
        pose.scale = Vec3::Scale(pose.scale, t->localScl);
        t->cachedWorld = pose;
        t->cachedAt = newest;
    }
    return pose;
}

Vec3 Transform::position() const
{
    return parent() ? World().position : localPos;
}

void Transform::SetPosition(Vec3 world)
{
    const Transform* p = parent();
    localPos = p ? p->InverseTransformPoint(world) : world;
    Touch();
}

Quat Transform::rotation() const
{
    return parent() ? World().rotation : localRot;
}

void Transform::SetRotation(Quat q)
{
    const Transform* p = parent();
    localRot = p ? (Quat::Inverse(p->rotation()) * q).Normalized() : q.Normalized();
    Touch();
}

Vec3 Transform::lossyScale() const
{
    return parent() ? World().scale : localScl;
}

Vec3 Transform::TransformPoint(Vec3 local) const
{
    const WorldPose pose = World();
    return pose.position + pose.rotation * Vec3::Scale(pose.scale, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const
{
    const WorldPose pose = World();
    Vec3 rel = Quat::Inverse(pose.rotation) * (world - pose.position);
    Vec3 s = pose.scale;
    return {SafeDivide(rel.x, s.x), SafeDivide(rel.y, s.y), SafeDivide(rel.z, s.z)};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    GameObject* self = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (target == self->parent() || self->destroyed) {
        return; // a destroyed object is on its way out of its list
    }
    for (GameObject* a = target; a != nullptr; a = a->parent()) {
        if (a == self) {
            return; // cannot parent under its own descendant
        }
    }
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = self->activeInHierarchy();

    ObjectList* from = SiblingList(self);
    std::unique_ptr<GameObject> owned;
    if (from != nullptr) {
        owned = from->Take(self);
    }
    if (!owned) {
        return;
    }
    self->parentObject = target;
    if (target != nullptr && self->physicsBelow) {
        target->MarkPhysicsBelow();
    }
    if (target != nullptr) {
        self->owningScene = target->scene();
        target->childObjects.PushBack(std::move(owned));
    } else {
        Scene* scene = self->owningScene;
        if (scene == nullptr && Engine::HasCurrent()) {
            scene = Engine::Current().ActiveScene();
        }
        self->owningScene = scene;
        scene->roots.PushBack(std::move(owned));
    }
    // Descendants follow the owning scene.
    std::vector<GameObject*> stack{self};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->childObjects) {
            c->owningScene = self->owningScene;
            stack.push_back(c.get());
        }
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
        localScl = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                    SafeDivide(worldScale.z, ps.z)};
    }
    Touch();
    self->RefreshHierarchyActive();
    if (Engine::HasCurrent()) {
        if (wasActive && !self->activeInHierarchy()) {
            Engine::Current().OnHierarchyDeactivated(self);
        } else if (!wasActive && self->activeInHierarchy()) {
            Engine::Current().OnHierarchyActivated(self);
        }
    }
}

int Transform::childCount() const
{
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const
{
    const auto& kids = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(kids.size())) {
        return nullptr;
    }
    return kids[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(const std::string& path) const
{
    const GameObject* current = gameObject();
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const GameObject* next = nullptr;
        for (const auto& child : current->children()) {
            if (child->name() == part && !child->IsDestroying()) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return current == gameObject() ? nullptr : current->transform();
}

int Transform::GetSiblingIndex() const
{
    GameObject* self = gameObject();
    auto* list = SiblingList(self);
    if (list == nullptr) {
        return 0;
    }
    return static_cast<int>(list->IndexOf(self));
}

void Transform::SetSiblingIndex(int index)
{
    GameObject* self = gameObject();
    auto* list = SiblingList(self);
    if (list == nullptr) {
        return;
    }
    std::unique_ptr<GameObject> owned = list->Take(self);
    if (!owned) {
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->Insert(static_cast<size_t>(index), std::move(owned));
}

void Transform::SetAsLastSibling()
{
    auto* list = SiblingList(gameObject());
    if (list != nullptr) {
        SetSiblingIndex(static_cast<int>(list->size()) - 1);
    }
}

uint64_t Transform::ChangeStamp() const
{
    uint64_t s = stamp;
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) {
        s = std::max(s, p->stamp);
    }
    return s;
}

uint64_t Transform::PoseStamp() const
{
    uint64_t s = poseStamp;
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) {
        s = std::max(s, p->poseStamp);
    }
    return s;
}

void Transform::SetWorldPoseFromPhysics(Vec2 worldPosition, float zDegrees)
{
    uint64_t saved = stamp;
    writingFromPhysics = true;
    Vec3 p = position();
    SetPosition({worldPosition.x, worldPosition.y, p.z});
    Vec3 e = eulerAngles();
    SetRotation(Quat::Euler(e.x, e.y, zDegrees));
    writingFromPhysics = false;
    stamp = saved;
}

} // namespace engine
