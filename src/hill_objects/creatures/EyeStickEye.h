#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "gameplay/HillHazards.h"

namespace engine {
class Rigidbody2D;
class SpriteAnimator;
} // namespace engine

// The eye on top of an eye stalk ("EyeStick_Eye"): it blinks every one to four seconds. The
// character's touch (with its sound) or any blast nearby (without) knocks it down once: it drops
// heavier, closes, and the stalk under it (the `EyeStick` on its parent) goes limp. Needs a body and a
// sprite animator on its object.
class EyeStickEye : public engine::Cloneable<EyeStickEye, EyeStickEyePart> {
public:
    // Takes its body and animator and draws the first blink.
    void Awake() override;
    // Counts down to the next blink unless the run is paused or the eye is knocked down.
    void Update() override;

    bool isTriggered = false;
    engine::Handle<engine::Rigidbody2D> selfRB;
    engine::Handle<engine::SpriteAnimator> selfAnim;
    // Seconds until the next blink.
    float timeToNextBlink = 0.0f;
    // Times it was set off (once at most).
    int triggers = 0;

    // Range of the seconds between two blinks.
    static constexpr float blinkMin = 1.0f;
    static constexpr float blinkMax = 4.0f;

    // Knocks the eye down once, with or without its sound.
    void Trigger(bool playSound) override;
};
