#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

// The hill's trash can: hit by the character, a rescue creature, the slug or a monster truck (its
// sensor `TrashHit` reports it), it bursts once: front and lid fly off spinning and ten pieces of trash
// fly out of "Front/Items". It is gone once its front and lid are gone. Children "Front" and "Lid" carry
// 2D bodies.
class TrashcanHill : public engine::Cloneable<TrashcanHill> {
public:
    // Finds the front and the lid.
    void Start() override;
    // Removes the can when its parts are gone.
    void Update() override;

    std::string TrashTemplate;
    bool isTriggered = false;
    engine::Handle<engine::Transform> front;
    engine::Handle<engine::Transform> lid;

    // Bursts (once; nothing when both parts are gone).
    void Trigger();
    // Ten pieces of trash out of "Front/Items".
    void SpawnDebris();
};
