#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class RunCharacter;

// A cloud that punches the character, or the creature carrying it, straight down once the character
// comes level with it: a punch sound, the cloud's punch clip, three lightnings and an explosion at the
// character. It fires once. Its object carries the cloud's sprite and a sprite animator with the clip
// "CloudPunch".
class CloudPunch : public engine::Cloneable<CloudPunch> {
public:
    // Waits for the character to come within reach.
    void Update() override;

    // The downward push, and how far the cloud reaches (farther for the rescue fly).
    static constexpr float PUNCH_FORCE = -30.0f;
    static constexpr float REGULAR_DIST = 1.5f;
    static constexpr float FLY_DIST = 2.0f;
    // The character may be this far below the cloud's height and still be punched.
    static constexpr float BelowReach = 0.25f;

    std::string ExplosionTemplate;
    std::string LightningTemplate;
    bool isTriggered = false;

    // The cloud's reach for the character's ride.
    static float Reach(const RunCharacter& wobzel);
    // Whether the character at `offset` (its position minus the cloud's) is punched with `reach`.
    static bool InReach(engine::Vec2 offset, float reach);
    // Punches once: who is pushed depends on the ride; the sound, counter and effects always come.
    void TriggerPunch();
    // Three lightnings about the cloud.
    void SpawnLightning();
    // The explosion at the character.
    void Explosion();
};
