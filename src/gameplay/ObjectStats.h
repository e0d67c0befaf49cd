#pragma once

#include <string>

#include "engine/scene/Component.h"

// The spacing data a hill-object template carries for the hill's spacing test: half the object's width
// along x at scale 1 and the spacing layer it belongs to. The hill keeps an object's span (its x ±
// `Width` × its horizontal scale) apart from the spans of other objects whose layers it does not ignore.
// Put it on the root of a template; the running game draws nothing for it.
class ObjectStats : public engine::Cloneable<ObjectStats> {
public:
    // Half the object's width along x in its unscaled size, world units (0: a point).
    float Width = 0.0f;
    // Spacing layer ("Default", "Trees", "BGTrees", "FGTrees", "Rocks", "Clouds", "Skull", ...).
    std::string Layer = "Default";
};
