/*
 * Places the object above its parent through one shared method, on enable as well as on update, so
 * it need not wait for its first update to be in position.
 */
#include "presentation/RotateUpConstant.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void RotateUpConstant::OnEnable()
{
    Place();
}

void RotateUpConstant::Update()
{
    Place();
}

void RotateUpConstant::Place()
{
    engine::Transform* own = transform();
    const engine::Transform* parent = own->parent();
    if (parent == nullptr) {
        if (!missingParentReported) {
            engine::Log::Warning("RotateUpConstant: object " + gameObject()->name() +
                                 " has no parent to stay above");
            missingParentReported = true;
        }
        return;
    }
    // Finding a parent re-arms the warning, so losing it later is reported once more.
    missingParentReported = false;
    const engine::Vec3 above = parent->position();
    // A parent at y 2 with the default height puts the object at y 6.
    own->SetPosition(engine::Vec3(above.x, above.y + heightAboveParent, own->position().z));
    own->SetRotation(engine::Quat::Identity());
}
