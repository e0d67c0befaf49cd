#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Rigidbody2D;
}

// A meteorite resting in the sky band above the slope. The character can knock it loose; it then
// flies freely until the band recycles it. Its fling arrives with the meteorite itself.
class MeteoriteSky : public engine::Cloneable<MeteoriteSky> {
public:
    std::string ClassName() const override { return "MeteoriteSky"; }

    // The meteorite was knocked out of its place and flies freely.
    bool isBumped = false;
    // Spin of its next fling, degrees per second (sign included).
    float spinSpeed = 0.0f;
    // Linear drag of its resting body.
    float restingDrag = 1.0f;

    // Draws a new spin speed (10 to 35, either sign) and stops the body.
    void ResetSpeed();
    // Enables the collider, puts the body to sleep with its resting drag and clears `isBumped`.
    void ResetCollider();
    // Flings the rock away spinning from `source` (the character's body). The flight arrives with the
    // rock itself; the count is kept.
    void Fling(engine::Rigidbody2D& source);
    int flings = 0;
};
