#pragma once

#include <string>

#include "engine/scene/Component.h"

// The whale bird that swallows the character; a boost against the way it faces breaks out. Its right
// direction is the way it faces.
class WhaleBird : public engine::Cloneable<WhaleBird> {
public:
    std::string ClassName() const override { return "WhaleBird"; }

    // Times it spat the character out.
    int barfs = 0;

    // Switches every collider of the bird on or off.
    void SetAllColliders(bool state);
    // Spits the character out.
    void Barf();
    // Once per bird, while it holds the character: the character dies the fish death and the bird stops.
    void DeathCheck();

    // The fish death was checked.
    bool checkedDeath = false;
};
