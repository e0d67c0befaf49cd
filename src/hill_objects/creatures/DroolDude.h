#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

// The drool dude of hill 1 ("DroolDude"): as the character passes close by it pulls its drooling face,
// and when it comes within `triggerRange` the dude drools on it; getting away again counts as an
// escape. It stands behind the ground at depth -6. Its child "Drool" (an animator, inactive until the
// dude drools) plays "DroolDude". Never re-armed.
class DroolDude : public engine::Cloneable<DroolDude> {
public:
    // Puts the dude at its depth and takes its drool.
    void Start() override;
    // Watches the character's distance unless the run is paused.
    void Update() override;

    // Distance (world units) at which it drools on the character.
    float triggerRange = 1.0f;
    // Distance within which the character pulls its face ("Wobzel_2").
    float maxRange = 5.0f;
    bool isTriggered = false;
    bool isEscaped = false;
    // The child "Drool".
    engine::Handle<engine::GameObject> drool;

    // World depth of the dude.
    static constexpr float Depth = -6.0f;

    // Drools once: shows the drool, plays its clip, and counts a drool landing on the character.
    void Trigger();
    // The character got away after the drool (once).
    void Escape();
};
