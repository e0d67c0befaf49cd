#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// Setters of one component of a transform's position, rotation or scale, keeping the others, and of
// the layer of a whole hierarchy. The hill places its parallax layers and lifted objects with them.
// These are the operations other code has always called as QuarvelUtilities' SetPosX ... SetScaleZ and
// SetLayerRecursive; they keep those names here (those no code of ours calls at present stay as
// operations other code may call). A null transform or object is ignored. Static only.
class TransformSetters {
public:
    // One component of the world position.
    static void SetPosX(engine::Transform* t, float value);
    static void SetPosY(engine::Transform* t, float value);
    static void SetPosZ(engine::Transform* t, float value);
    // The local x, or (relative) the local x plus `value`.
    static void SetLocalPosX(engine::Transform* t, float value, bool relative = false);
    static void SetLocalPosY(engine::Transform* t, float value);
    static void SetLocalPosZ(engine::Transform* t, float value);
    // One Euler angle (degrees) of the world or local rotation, the other two kept.
    static void SetRotX(engine::Transform* t, float value);
    static void SetRotY(engine::Transform* t, float value);
    static void SetRotZ(engine::Transform* t, float value);
    static void SetLocalRotX(engine::Transform* t, float value);
    static void SetLocalRotY(engine::Transform* t, float value);
    static void SetLocalRotZ(engine::Transform* t, float value);
    // Uniform local scale, or one component of it.
    static void SetScale(engine::Transform* t, float value);
    static void SetScaleX(engine::Transform* t, float value);
    static void SetScaleY(engine::Transform* t, float value);
    static void SetScaleZ(engine::Transform* t, float value);
    // The layer of the object and of everything below it, inactive objects included.
    static void SetLayerRecursive(engine::GameObject* obj, int layer);
};
