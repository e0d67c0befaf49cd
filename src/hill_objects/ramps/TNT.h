#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "gameplay/HillHazards.h"

namespace engine {
class Collider2D;
}

// The start explosive the hill places under the start ramp. The first kind throws the character off the
// bike by its speed and blasts everything near it outward; the second kind (`isSecondType`, the boost
// bombs) pushes everything near it diagonally forward and leaves the rider on the bike. It goes off once,
// when the character passes half a unit beyond it or the character or bike touches its trigger, and is
// gone with its explosion clip. Its object carries its trigger collider and its renderer.
class TNT : public engine::Cloneable<TNT, StartCharge> {
public:
    // Takes its trigger; a second-kind explosive takes the boost bomb's range and strength.
    void Start() override;
    // Goes off when the character passes it.
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    std::string ExplosionTemplate;
    std::string DebrisTemplate;
    // Set by the hill from the economy table when it places the explosive.
    float powerMultiplier = 1.0f;
    void SetPowerMultiplier(float power) override { powerMultiplier = power; }
    std::string explosionSound = "explosion-other";
    bool isSecondType = false;
    engine::Handle<engine::Collider2D> bombTrigger;
    // The first kind's blast radius and strength.
    float maxRange = 5.0f;
    float multiplier = 5.0f;
    bool isTriggered = false;
    static constexpr float maxRangeSecond = 15.0f;
    static constexpr float multiplierSecond = 90.0f;

    // Sets the explosive off (once).
    void TriggerTNT();
    // Sound and explosion sprite; the explosive goes with the sprite's clip.
    void Explosion();
    // 15 pieces of debris.
    void SpawnDebris();
    // First kind: the radial blast, bike and rider included, and a camera shake.
    void Explode();
    // Second kind: every body in range pushed (1, 1) × strength.
    void Explode2();

    // The boost blast: every collider in range whose object has a body takes (1, 1) × `strength`; a
    // free character is made dynamic first and shakes the camera. The retired ramp bomb shares it.
    static void BoostBlast(engine::Vec2 centre, float radius, float strength);
};
