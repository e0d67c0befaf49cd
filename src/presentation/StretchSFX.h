#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
} // namespace engine

// Plays a random sound each time two points are pulled apart past a threshold after having come
// back within it: one sound per stretch, the first even when the points start apart. Used on
// stretchy hill objects.
class StretchSFX : public engine::Cloneable<StretchSFX> {
public:
    // Compares the two points and sounds a stretch.
    void Update() override;

    engine::Handle<engine::Transform> startPoint;
    engine::Handle<engine::Transform> endPoint;
    // Distance in the x-y plane beyond which the points count as stretched.
    float stretchThreshold = 0.0f;
    // Compares world positions (true) or local positions (false).
    bool useWorldSpace = true;
    std::vector<std::string> sfxNames;

    // Armed: the next stretch sounds.
    bool hasStretchedBack = true;
};
