#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
class Transform;
} // namespace engine

// The older power line: a curve drawn every frame from `leftPoint` to `rightPoint`, bent toward
// `centerPoint` + `fudge` (a quadratic Bezier curve of `iterations` + 1 points); a shake bounces the
// centre point. Kept for the older line design; the hill's rows use `PowerLineGen`.
class PowerLine : public engine::Cloneable<PowerLine> {
public:
    void Update() override;

    engine::Handle<engine::Transform> leftPoint;
    engine::Handle<engine::Transform> centerPoint;
    engine::Handle<engine::Transform> rightPoint;
    // Added to the centre point to give the curve's control point.
    engine::Vec3 fudge;
    // Steps of the curve.
    int iterations = 12;
    // The curve's points of the latest frame.
    std::vector<engine::Vec3> points;
    engine::Handle<engine::LineRenderer> line;

    // Punches the centre point up by 2 over 1 s.
    void Shake();
    // The curve from `l` to `r` about control point `c` in `iterations` steps, into `out`.
    static void Curve(engine::Vec3 l, engine::Vec3 c, engine::Vec3 r, int iterations,
                      std::vector<engine::Vec3>& out);
};
