/*
 * Changes one component of a transform's position, rotation or scale and keeps the others. The
 * public setters pick an axis number and hand it to a helper, which reads the whole vector, swaps
 * that component through WithAxis and writes the vector back. A null transform or object is
 * ignored, so callers may pass one unchecked.
 */
#include "gameplay/terrain/TransformSetters.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Axis 0 is x, 1 is y and any other number is z. The vector comes in by value, so the caller's own
// stays as it was: {1, 2, 3} with axis 1 and value 9 gives {1, 9, 3}.
engine::Vec3 WithAxis(engine::Vec3 v, int axis, float value)
{
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    return v;
}

// All three angles are written back together, so the two kept ones are whatever eulerAngles()
// reports at that moment.
void SetWorldRotationAxis(engine::Transform* t, int axis, float value)
{
    if (t != nullptr) {
        t->SetEulerAngles(WithAxis(t->eulerAngles(), axis, value));
    }
}

void SetLocalRotationAxis(engine::Transform* t, int axis, float value)
{
    if (t != nullptr) {
        t->SetLocalEulerAngles(WithAxis(t->localEulerAngles(), axis, value));
    }
}

void SetPositionAxis(engine::Transform* t, int axis, float value)
{
    if (t != nullptr) {
        t->SetPosition(WithAxis(t->position(), axis, value));
    }
}

void SetLocalPositionAxis(engine::Transform* t, int axis, float value)
{
    if (t != nullptr) {
        t->SetLocalPosition(WithAxis(t->localPosition(), axis, value));
    }
}

// Works on the local scale, so a scaled parent still adds to the size seen in the world.
void SetScaleAxis(engine::Transform* t, int axis, float value)
{
    if (t != nullptr) {
        t->SetLocalScale(WithAxis(t->localScale(), axis, value));
    }
}

} // namespace

void TransformSetters::SetPosX(engine::Transform* t, float value)
{
    SetPositionAxis(t, 0, value);
}

void TransformSetters::SetPosY(engine::Transform* t, float value)
{
    SetPositionAxis(t, 1, value);
}

void TransformSetters::SetPosZ(engine::Transform* t, float value)
{
    SetPositionAxis(t, 2, value);
}

void TransformSetters::SetLocalPosX(engine::Transform* t, float value, bool relative)
{
    // The null check is needed here too, since the relative case reads the position before the
    // helper can test the pointer. From x = 2, a value of 3 gives 5 when relative and 3 otherwise.
    if (t != nullptr) {
        SetLocalPositionAxis(t, 0, relative ? t->localPosition().x + value : value);
    }
}

void TransformSetters::SetLocalPosY(engine::Transform* t, float value)
{
    SetLocalPositionAxis(t, 1, value);
}

void TransformSetters::SetLocalPosZ(engine::Transform* t, float value)
{
    SetLocalPositionAxis(t, 2, value);
}

void TransformSetters::SetRotX(engine::Transform* t, float value)
{
    SetWorldRotationAxis(t, 0, value);
}

void TransformSetters::SetRotY(engine::Transform* t, float value)
{
    SetWorldRotationAxis(t, 1, value);
}

void TransformSetters::SetRotZ(engine::Transform* t, float value)
{
    SetWorldRotationAxis(t, 2, value);
}

void TransformSetters::SetLocalRotX(engine::Transform* t, float value)
{
    SetLocalRotationAxis(t, 0, value);
}

void TransformSetters::SetLocalRotY(engine::Transform* t, float value)
{
    SetLocalRotationAxis(t, 1, value);
}

void TransformSetters::SetLocalRotZ(engine::Transform* t, float value)
{
    SetLocalRotationAxis(t, 2, value);
}

void TransformSetters::SetScale(engine::Transform* t, float value)
{
    // Overwrites all three axes, so earlier uneven scaling is lost.
    if (t != nullptr) {
        t->SetLocalScale({value, value, value});
    }
}

void TransformSetters::SetScaleX(engine::Transform* t, float value)
{
    SetScaleAxis(t, 0, value);
}

void TransformSetters::SetScaleY(engine::Transform* t, float value)
{
    SetScaleAxis(t, 1, value);
}

void TransformSetters::SetScaleZ(engine::Transform* t, float value)
{
    SetScaleAxis(t, 2, value);
}

void TransformSetters::SetLayerRecursive(engine::GameObject* obj, int layer)
{
    if (obj != nullptr) {
        obj->SetLayerRecursively(layer);
    }
}
