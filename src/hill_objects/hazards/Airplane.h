#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
class Collision2D;
} // namespace engine

// A plane the hill sends flying left across the sky. It explodes once when the character or the rescue
// fly hits it and keeps flying; every hit knocks the fly back. Its object carries a kinematic body and
// a collider; it moves by its transform and the hill's clean-up removes it.
class Airplane : public engine::Cloneable<Airplane> {
public:
    // The engine's drone.
    void Start() override;
    // Flies left.
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Flight speed, units per second.
    static constexpr float FLYSPEED = 50.0f;
    std::string ExplosionTemplate;
    bool isTriggered = false;

    // A collider of this name met the plane: the explosion once, the fly's knock every time.
    void Hit(const std::string& name);
};
