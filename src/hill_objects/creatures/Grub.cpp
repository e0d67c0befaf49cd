/*
 * Counts layerTimer down and then, just once, changes the grub's local depth while keeping its x
 * and y.
 */
#include "hill_objects/creatures/Grub.h"

#include "engine/base/Time.h"
#include "engine/scene/Transform.h"

void Grub::Update()
{
    if (changed) {
        return;
    }
    layerTimer -= engine::Time::deltaTime();
    if (layerTimer <= 0.0f) {
        engine::Vec3 local = transform()->localPosition();
        local.z = BehindDepth;
        transform()->SetLocalPosition(local);
        changed = true;
    }
}
