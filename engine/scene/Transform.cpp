/*
 * Holds each object's local pose and composes its world pose on demand. Setters write local values
 * and call Touch, which stamps the write and marks the subtree out of date; readers go through
 * World, which calls Compose when the mark is set. A transform out of date has no up-to-date
 * descendant, so marking can stop early and composing can start at the nearest valid ancestor. One
 * counter supplies the stamps for writes and for composed poses. Reparenting and reordering move
 * the owning pointer between or within ObjectLists.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Callers increment before reading, so the first stamp is 1 and 0 stands for never stamped. Write
// stamps and pose stamps share the sequence, so the later event has the larger number.
uint64_t& StampCounter()
{
    static uint64_t counter = 0;
    return counter;
}

// The walk that marks a subtree out of date, kept between writes so marking allocates nothing.
std::vector<const GameObject*>& DirtyScratch()
{
    // One stack serves every transform, so a walk must finish before another begins, and marking
    // belongs on one thread.
    static std::vector<const GameObject*> stack;
    return stack;
}

// A zero scale has no inverse; the axis gives 0 instead of an infinity or NaN that would spread
// into the local pose.
float SafeDivide(float a, float b)
{
    return b == 0.0f ? 0.0f : a / b;
}

// Follows the object's current links, so a caller that changes the parent must fetch the old list
// first. Null means neither a parent nor a scene.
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
    // Physics write-back is not code's: the body must not be teleported back to where it already is.
    if (!writingFromPhysics) {
        stamp = ++StampCounter();
        if (!bodyWriteListed && gameObject()->hasPhysicsBelow()) {
            NoteBodyWrite();
        }
    }
    if (gameObject()->hasRectLayout()) {
        NoteLayoutInput();
    }
    MarkWorldDirty();
}

void Transform::NoteLayoutInput()
{
    if (Engine::HasCurrent()) {
        Engine::Current().NoteLayoutInput(*gameObject());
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
    MarkWorldDirty();
}

void Transform::MarkWorldDirty()
{
    if (worldDirty) {
        return; // its whole subtree is out of date already
    }
    worldDirty = true;
    const GameObject* self = gameObject();
    if (self->children().empty()) {
        return;
    }
    // Depth first over the clean part of the subtree: below a dirty transform all is dirty.
    std::vector<const GameObject*>& stack = DirtyScratch();
    stack.assign(1, self);
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& child : o->children()) {
            Transform* t = child->transform();
            if (!t->worldDirty) {
                t->worldDirty = true;
                if (!child->children().empty()) {
                    stack.push_back(child.get());
                }
            }
        }
    }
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

const Transform::WorldPose& Transform::Compose() const
{
    // The transforms out of date here and above form one run up from this one (a write marks its
    // whole subtree), nearest first; the pose is composed from the transform just above the run (or
    // from the root's local pose) down, as a walk from the root would compose it.
    constexpr size_t Inline = 32;
    const Transform* inlineChain[Inline];
    std::vector<const Transform*> deepChain;
    size_t depth = 0;
    const Transform* upToDate = nullptr;
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (!t->worldDirty) {
            upToDate = t;
            break;
        }
        if (depth < Inline) {
            inlineChain[depth] = t;
        } else {
            // The 33rd transform moves the run to the heap: the 32 gathered so far are copied
            // first, so the chain stays whole and in order.
            if (deepChain.empty()) {
                deepChain.assign(inlineChain, inlineChain + Inline);
            }
            deepChain.push_back(t);
        }
        ++depth;
    }
    const Transform* const* chain = deepChain.empty() ? inlineChain : deepChain.data();
    // The chain is nearest first, so it is read from the back: in a run of three with no valid
    // ancestor, chain[2] is the root, then chain[1] and chain[0] follow.
    size_t i = depth;
    WorldPose pose;
    uint64_t newestCode = 0;
    if (upToDate != nullptr) {
        pose = upToDate->cachedWorld;
        newestCode = upToDate->cachedChangeStamp;
    } else {
        const Transform* root = chain[--i];
        pose = WorldPose{root->localPos, root->localRot, root->localScl};
        newestCode = root->stamp;
        root->cachedWorld = pose;
        root->cachedChangeStamp = newestCode;
        root->worldStamp = ++StampCounter();
        root->eulerKnown = false;
        root->worldDirty = false;
    }
    while (i-- > 0) {
        const Transform* t = chain[i];
        // Position comes first because it needs the parent's rotation and scale, which the next
        // lines overwrite. With an unrotated parent at x 10 and scale 2, local x 3 gives 10 + 2 *
        // 3 = 16.
        pose.position = pose.position + pose.rotation * Vec3::Scale(pose.scale, t->localPos);
        pose.rotation = (pose.rotation * t->localRot).Normalized();
        pose.scale = Vec3::Scale(pose.scale, t->localScl);
        newestCode = std::max(newestCode, t->stamp);
        t->cachedWorld = pose;
        t->cachedChangeStamp = newestCode;
        t->worldStamp = ++StampCounter();
        // The kept angles belonged to the previous rotation; eulerAngles() converts again when
        // asked.
        t->eulerKnown = false;
        t->worldDirty = false;
    }
    return cachedWorld;
}

void Transform::SetPosition(Vec3 world)
{
    const Transform* p = parent();
    localPos = p ? p->InverseTransformPoint(world) : world;
    Touch();
}

Vec3 Transform::eulerAngles() const
{
    // World() has to run before the test, because composing clears eulerKnown.
    const WorldPose& pose = World();
    if (!eulerKnown) {
        cachedEuler = pose.rotation.EulerAngles();
        eulerKnown = true;
    }
    return cachedEuler;
}

void Transform::SetRotation(Quat q)
{
    const Transform* p = parent();
    // World is parent times local, so local is the parent's inverse times world: 90 degrees under
    // a parent turned 30 about the same axis stores 60.
    localRot = p ? (Quat::Inverse(p->rotation()) * q).Normalized() : q.Normalized();
    Touch();
}

Vec3 Transform::TransformPoint(Vec3 local) const
{
    const WorldPose pose = World();
    return pose.position + pose.rotation * Vec3::Scale(pose.scale, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const
{
    const WorldPose pose = World();
    // Undoes TransformPoint in reverse order: move, turn, then scale. Without rotation, at x 10
    // and scale 2, world x 16 gives (16 - 10) / 2 = 3.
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
    // Read while the old parent is still linked; after the relink the same calls could give a pose
    // under the new one.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = self->activeInHierarchy();

    // The layout it leaves changes as well as the one it joins (told by the Touch below).
    if (self->hasRectLayout()) {
        NoteLayoutInput();
    }
    ObjectList* from = SiblingList(self);
    std::unique_ptr<GameObject> owned;
    if (from != nullptr) {
        owned = from->Take(self);
    }
    if (!owned) {
        return;
    }
    self->parentObject = target;
    // Only a collider at or below the moved object can find another body up its new parents.
    if (self->physicsBelow) {
        GameObject::NoteStructureEdit();
    }
    // Touch() asks hasPhysicsBelow() before it lists a body write, so the new parent must know of
    // physics below it.
    if (target != nullptr && self->physicsBelow) {
        target->MarkPhysicsBelow();
    }
    if (target != nullptr) {
        self->owningScene = target->scene();
        target->childObjects.PushBack(std::move(owned));
    } else {
        // A new root stays in the scene it was in; the active scene serves only an object that had
        // none.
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
    // Covers the scale written directly above, and a move that keeps the local pose, where no
    // setter has run.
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

// Takes the first match at each level and doesn't go back: with two children named "Text",
// "Text/Shadow" looks only in the first. Objects being destroyed are passed over, so a live one of
// the same name is found.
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
    // The object is already out, so the index counts the others: moving A to 2 in A B C D leaves B
    // C D and gives B C A D.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->Insert(static_cast<size_t>(index), std::move(owned));
    if (self->hasRectLayout()) {
        NoteLayoutInput(); // a layout group places its children in sibling order
    }
}

void Transform::SetAsLastSibling()
{
    auto* list = SiblingList(gameObject());
    if (list != nullptr) {
        // The object is still counted here; size - 1 is the end once SetSiblingIndex has taken it
        // out.
        SetSiblingIndex(static_cast<int>(list->size()) - 1);
    }
}

uint64_t Transform::ChangeStamp() const
{
    // Up the run of transforms out of date to the first one whose composed stamp holds.
    uint64_t s = 0;
    // Composes nothing. With an own stamp of 7, a parent out of date at 9 and a valid grandparent
    // holding 5, the result is 9.
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (!t->worldDirty) {
            return std::max(s, t->cachedChangeStamp);
        }
        s = std::max(s, t->stamp);
    }
    return s;
}

void Transform::SetWorldPoseFromPhysics(Vec2 worldPosition, float zDegrees)
{
    // While this is set, Touch() takes no stamp and lists no body write, but still marks the
    // subtree. Depth and the x and y angles are read back and kept, since physics supplies only x,
    // y and the z angle.
    writingFromPhysics = true;
    Vec3 p = position();
    SetPosition({worldPosition.x, worldPosition.y, p.z});
    Vec3 e = eulerAngles();
    SetRotation(Quat::Euler(e.x, e.y, zDegrees));
    writingFromPhysics = false;
}

} // namespace engine
