#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Collision2D;
} // namespace engine

class MonsterTruck3;

// The contact sensor of a monster-truck tire: whether the tire touches anything, which the truck reads
// for its self-righting, centre of mass and air turn; a touched power line sounds while the truck is
// ridden. On each tire of the "MonsterTruck" template.
class MonsterTruckTire : public engine::Cloneable<MonsterTruckTire> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

    // The tire touches a collider.
    bool isTouching = false;
    engine::Handle<MonsterTruck3> parentTruck;
};
