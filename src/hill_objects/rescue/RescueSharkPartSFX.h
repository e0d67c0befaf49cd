#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Collision2D;
} // namespace engine

class RescueShark;

// The bounce sounds of a rescue shark's part: "shark-bounce-1".."4" in turn, at most one every half
// second per part. With its shark set, every touch also asks the shark for the rider's power-line
// hit sound.
class RescueSharkPartSFX : public engine::Cloneable<RescueSharkPartSFX> {
public:
    // Seconds between two bounce sounds of this part.
    static constexpr float bounceSpacing = 0.5f;
    static constexpr int bounceSounds = 4;

    // Counts the spacing down, paused or not.
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // The shark, set on the template.
    engine::Handle<RescueShark> hostShark;
    // Number of the next bounce sound, 1..4.
    int hitSFX = 1;
    // Seconds until the next bounce sound may play.
    float hitSFXDelay = 0.0f;
};
