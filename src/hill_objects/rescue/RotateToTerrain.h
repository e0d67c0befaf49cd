#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "hill_objects/rescue/StickToGround.h"

// Turns one part of the rescue slug to the slope under it: every unpaused frame its up axis eases
// toward the ground's normal. The ground hit is that of the `StickToGround` on the part or above it;
// without one the part casts its own ray. On each segment of the "RescueSlug" template.
class RotateToTerrain : public engine::Cloneable<RotateToTerrain> {
public:
    // Finds the parent's ground hugging and the ray's layers.
    void Awake() override;
    void Update() override;

    // One easing step of `dt` seconds toward the ground's normal.
    void Turn(float dt);

    // How fast it turns: the share of the way covered per second.
    float speed = 10.0f;
    // The ground hugging on this part or its parents, or none.
    engine::Handle<StickToGround> parentStick;
    // The ground hit it last turned to.
    StickToGround::GroundHit hit;

private:
    uint32_t hitMask = 0;
};
