#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

// The art of the starter bike's pedal button on the run HUD: a gear and its pedals that turn with the
// player's tap rate. The HUD drives it; on the button object.
class PedalAnimator : public engine::Component {
public:
    // Turns the gear back and the pedals forward by `rotPerSec` turns per second over `delta` seconds
    // (the frame time already scaled by the tap rate, 0 to 1).
    void UpdateAnimation(float delta);

    // The gear, turned about z.
    engine::Handle<engine::Transform> gears;
    // The pedals, turned the other way.
    std::vector<engine::Handle<engine::Transform>> pedals;
    // Turns per second at the full tap rate.
    float rotPerSec = 5.0f;
};
