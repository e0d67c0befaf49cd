#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

// The boot of both hills ("Foot"): when the character passes through its trigger it swings its child
// "Kick" down to upright and kicks the character back up the hill, ending any ride first. It kicks
// once and stays spent. Counts the character's kicks, and the lifetime kicks of hill 2.
class Foot : public engine::Cloneable<Foot> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool isTriggered = false;

    // The boot's swing (seconds), the delay of the kick after it starts and the kick itself (left, up).
    static constexpr float SwingTime = 0.5f;
    static constexpr float KickDelay = 0.1f;
    static constexpr float KickLeft = 60.0f;
    static constexpr float KickUp = 30.0f;

    // Starts the kick once.
    void Trigger();

private:
    engine::Routine Kick();
};
