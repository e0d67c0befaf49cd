#pragma once

#include "engine/scene/Component.h"

// A star of the hill or of the sky band as the hill and the sky band see it: they pool it, recycle it and
// leave it alone while the character's magnet pulls it. The star's component derives from it, so the
// run needs none of the star's own class.
class StarPickup : public engine::Component {
public:
    // Makes the star collectable again: clears `isTriggered`, shows it and plays its idle clip.
    virtual void TurnOn() = 0;

    // The character's magnet is pulling this star.
    bool isMagnetized = false;
    // The star was collected.
    bool isTriggered = false;
};
