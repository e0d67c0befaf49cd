#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Position, rotation and scale of a game object relative to its parent. Every object has one.
// Angles are degrees about z, counter-clockwise; Euler angles read normalised to [0, 360).
class Transform final : public Component {
public:
    Vec3 localPosition() const { return localPos; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRot; }
    void SetLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRot.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    Vec3 localScale() const { return localScl; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // Product of the scales up the hierarchy.
    Vec3 lossyScale() const;

    // World direction of local +x and +y.
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Quat::Inverse(rotation()) * world; }

    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    Transform* parent() const;
    // Reparents the object, keeping its world pose (default) or its local pose.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Child by name, or by a '/' path ("Text/Shadow"); nullptr when absent. Inactive ones count.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Stamp of the last write made by code to this transform or any ancestor; physics compares it.
    uint64_t ChangeStamp() const;

    // The world pose in one read.
    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // The world pose, composed from the root down over the ancestors whose cached poses are out of
    // date, reusing the nearest one that is not. position(), rotation() and TransformPoint() give
    // exactly what this pose gives.
    WorldPose World() const;
    // Stamp of the last write of any kind (code, physics write-back, moving the whole world, a
    // reparenting) to this transform or any ancestor: while it reads the same, the world pose is the
    // same. A walk up the parents without composing anything.
    uint64_t PoseStamp() const;
    // Writes the world pose without counting as a code write (physics write-back).
    void SetWorldPoseFromPhysics(Vec2 position, float zDegrees);

private:
    friend class Engine;
    // A write by code: counts for physics and drops cached world poses below.
    void Touch();
    // A write that is not code's (physics write-back, moving the whole world): drops cached world
    // poses below only.
    void PoseChanged();
    // Lists a code write for the physics world when a collider or body is here or below.
    void NoteBodyWrite();

    Vec3 localPos;
    Quat localRot;
    Vec3 localScl = Vec3::One();
    uint64_t stamp = 0;
    // Stamp of the last write of any kind to the local pose.
    uint64_t poseStamp = 0;
    // The world pose as last composed, valid while the newest pose stamp up the chain is cachedAt.
    mutable WorldPose cachedWorld;
    mutable uint64_t cachedAt = UINT64_MAX;
    // In the engine's list of code writes the physics world has not taken yet.
    bool bodyWriteListed = false;
    // Physics write-back is under way: its writes are not code's.
    bool writingFromPhysics = false;
};

} // namespace engine
