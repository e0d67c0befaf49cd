#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

// A trigger area that pushes bodies out of itself, away from its centre, on entering and on every
// physics step while they stay; the pushed collider is switched off for a moment so it comes free.
// Objects named in `namesToEject` always go; whitelisted layers and objects stay. Set on templates.
class EjectTrigger : public engine::Cloneable<EjectTrigger> {
public:
    // Seconds a pushed collider stays off.
    static constexpr float ColliderOffTime = 0.01f;

    // Takes its collider and makes it a trigger.
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    // Parts of object names that are always pushed out.
    std::vector<std::string> namesToEject;
    // Objects left alone (unless named above).
    std::vector<engine::Handle<engine::GameObject>> objectWhitelist;
    // Layers (bit per layer) left alone (unless named above).
    uint32_t layerWhitelist = 0;
    // How far (world units) and how hard (impulse) a body is pushed per contact.
    float pushForce = 1.0f;
    // Its own collider.
    engine::Handle<engine::Collider2D> selfCol;

private:
    void Check(engine::Collider2D& other);
    void Eject(engine::Collider2D& other);
    engine::Routine ColliderOff(engine::Handle<engine::Collider2D> collider);
};
