#include "hill_objects/ManBear.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void ManBear::SetHeadStart()
{
    if (engine::GameObject* headObject = head.Get()) {
        headStartPosition = headObject->transform()->localPosition();
        headStartRotation = headObject->transform()->localRotation();
    }
}
