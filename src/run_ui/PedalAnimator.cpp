/*
 * Turns the gear and the pedals about z by the same angle in opposite directions, skipping a
 * handle whose object is gone.
 */
#include "run_ui/PedalAnimator.h"

void PedalAnimator::UpdateAnimation(float delta)
{
    // A delta of 0.02 at 5 turns per second gives 36 degrees.
    const float degrees = rotPerSec * 360.0f * delta;
    if (engine::Transform* gear = gears.Get()) {
        engine::Vec3 euler = gear->localEulerAngles();
        gear->SetLocalEulerAngles({euler.x, euler.y, euler.z - degrees});
    }
    for (const auto& pedalHandle : pedals) {
        if (engine::Transform* pedal = pedalHandle.Get()) {
            engine::Vec3 euler = pedal->localEulerAngles();
            pedal->SetLocalEulerAngles({euler.x, euler.y, euler.z + degrees});
        }
    }
}
