#pragma once

#include "engine/base/Math.h"

namespace engine {

// Anything a touch can hit: a collider-like component that says whether it is enabled and whether a
// world point lies inside it. The object's world z is its depth (lower z is nearer, so hit first).
class TapShape {
public:
    virtual ~TapShape() = default;
    // Enabled and on an active object.
    virtual bool TapEnabled() const = 0;
    virtual bool ContainsWorldPoint(Vec2 world) const = 0;
};

} // namespace engine
