#pragma once

#include <string>

#include "engine/scene/Component.h"

// A grub a worm spat: half a second after it came out it moves behind the ground's front (local
// depth 1), so the pile of grubs lies in the ground rather than on it.
class Grub : public engine::Cloneable<Grub> {
public:
    // Counts down, paused or not, until it moved behind.
    void Update() override;

    // Seconds until it moves behind.
    float layerTimer = 0.5f;
    // It moved behind.
    bool changed = false;

    // Local depth once behind.
    static constexpr float BehindDepth = 1.0f;
};
