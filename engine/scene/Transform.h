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

    Vec3 position() const { return World().position; }
    void SetPosition(Vec3 p);
    Quat rotation() const { return World().rotation; }
    void SetRotation(Quat q);
    // Kept with the world pose: the conversion is asked for far more often than the pose changes.
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // Product of the scales up the hierarchy.
    Vec3 lossyScale() const { return World().scale; }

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
    // The world pose. A load while nothing wrote this transform or an ancestor since it was last
    // composed; otherwise composed from the nearest ancestor that is up to date (or the root) down,
    // with the same arithmetic a walk from the root gives. position(), rotation() and
    // TransformPoint() give exactly what this pose gives. The reference holds until the next write.
    const WorldPose& World() const { return worldDirty ? Compose() : cachedWorld; }
    // Stamp of the world pose as last composed: while it reads the same, the world pose is the same,
    // whatever wrote in between (code, physics write-back, moving the whole world, a reparenting).
    // Brings the pose up to date first; then a load.
    uint64_t PoseStamp() const
    {
        World();
        return worldStamp;
    }
    // Writes the world pose without counting as a code write (physics write-back).
    void SetWorldPoseFromPhysics(Vec2 position, float zDegrees);

private:
    friend class Engine;
    // A write by code: counts for physics and puts the world poses of the subtree out of date.
    void Touch();
    // A write that is not code's (moving the whole world, a copy's first pose): puts the world poses
    // of the subtree out of date only.
    void PoseChanged();
    // Marks this transform and every descendant out of date. A transform out of date has only
    // descendants out of date, so the walk stops at any it finds so.
    void MarkWorldDirty();
    // Lists a code write for the physics world when a collider or body is here or below.
    void NoteBodyWrite();
    // Tells the engine's layout watcher that this rectangle element's layout inputs changed.
    void NoteLayoutInput();
    // Composes the world pose of this transform and of the ancestors out of date with it.
    const WorldPose& Compose() const;

    Vec3 localPos;
    Quat localRot;
    Vec3 localScl = Vec3::One();
    // Stamp of the last code write to the local pose.
    uint64_t stamp = 0;
    // The world pose as last composed, and the newest code-write stamp up the chain at that time;
    // both hold while worldDirty is false.
    mutable WorldPose cachedWorld;
    mutable uint64_t cachedChangeStamp = 0;
    // Stamp given to cachedWorld when it was composed.
    mutable uint64_t worldStamp = 0;
    // Euler angles of cachedWorld's rotation, once asked for (eulerKnown).
    mutable Vec3 cachedEuler;
    mutable bool eulerKnown = false;
    // A write to this transform or an ancestor came after cachedWorld was composed.
    mutable bool worldDirty = true;
    // In the engine's list of code writes the physics world has not taken yet.
    bool bodyWriteListed = false;
    // Physics write-back is under way: its writes are not code's.
    bool writingFromPhysics = false;
};

} // namespace engine
