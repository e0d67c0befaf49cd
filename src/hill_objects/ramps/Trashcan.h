#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

// The trash-can start ramp: when the character comes within 2 units it bursts open once, front and lid
// flying off spinning and 15 pieces of trash out of "Front/Items", and launches the character off the
// bike by its speed (the character's launch check "Trashcan"). Children "Front" and "Lid" carry 2D
// bodies; "Front/Items" is where the trash flies out.
class Trashcan : public engine::Cloneable<Trashcan> {
public:
    // Bursts when the character comes near.
    void Update() override;

    std::string TrashTemplate;
    bool isTriggered = false;
    // The character opens the can once it is less than this far before it.
    static constexpr float OpenDistance = 2.0f;

    // Bursts (once) and launches the character.
    void Trigger();
    // 15 pieces of trash out of "Front/Items".
    void SpawnDebris();

    // A part of a bursting can: made dynamic when `makeDynamic`, kicked by `impulse` and spun backward
    // at 360 degrees a second. Nothing for a missing part or one without a body.
    static void BurstPart(engine::Transform* part, engine::Vec2 impulse, bool makeDynamic);
};
