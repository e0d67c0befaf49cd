#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

// Half the width of one decoration sprite, by sprite name.
struct DecorationWidth {
    std::string Type;
    float Width = 0.0f;
};

// The spacing data of the hill's decoration template: one half width per sprite it can show, the
// spacing layer the hill gave the decoration and the height above the ground at which the hill placed it
// (the layer alignment keeps it there as the layers slide).
class DecorationStats : public engine::Cloneable<DecorationStats> {
public:
    // Half widths of the sprites, world units at scale 1.
    std::vector<DecorationWidth> Widths;
    // Spacing layer, set by the hill at each placement.
    std::string Layer = "Default";
    // Height above the ground, set by the hill at each placement.
    float yOffset = 0.0f;

    // The half width of the first entry named `spriteName`; with an empty name, of the entry named like
    // the sprite the decoration shows now; 0 when no entry matches.
    float FindWidth(const std::string& spriteName) const;
};
