#pragma once

#include <string>

#include "engine/scene/Component.h"

// A collectable star on the hill or in the sky band. The character's magnet pulls it and the character
// collects it; the hill and the sky band turn a parked or collected star on again so it can be
// collected anew. Its pickup and magnet pull arrive with the star itself.
class Star : public engine::Cloneable<Star> {
public:
    std::string ClassName() const override { return "Star"; }

    // The character's magnet is pulling this star.
    bool isMagnetized = false;
    // The star was collected.
    bool isTriggered = false;
    // A star that is done is destroyed; when clear it is only hidden, for the hill's pool.
    bool autoCleanup = true;

    // Makes the star collectable again: clears `isTriggered`, shows its renderer and plays "StarIdle"
    // from the first frame when it has an animator.
    void TurnOn();
};
