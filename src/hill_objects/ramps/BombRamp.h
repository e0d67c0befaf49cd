#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
}

// The retired ramp bomb: the second-kind start explosive without its debris, kept so old hill layouts
// still go off. It says so when it starts. A touch by the character or the bike sets it off once.
class BombRamp : public engine::Cloneable<BombRamp> {
public:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    std::string ExplosionTemplate;
    float powerMultiplier = 1.0f;
    std::string explosionSound = "nuke";
    engine::Handle<engine::Collider2D> rampTrigger;
    bool isTriggered = false;
    float maxRange = 15.0f;
    float multiplier = 90.0f;

    // Sound and explosion sprite; the ramp bomb goes with the sprite's clip.
    void Explosion();
    // The boost blast.
    void Explode();
};
