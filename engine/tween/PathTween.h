#pragma once

#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Moves a point along a Catmull-Rom path at constant speed, the eased progress being the share of the
// path's length. The path starts at the value read when the tween starts and runs through the waypoints
// (offsets from that start when relative); a first waypoint equal to the start is not repeated.
class PathTween final : public TweenCore {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    PathTween(Getter getValue, Setter setValue, std::vector<Vec3> waypoints, float seconds,
              int samplesPerSegment = CatmullRomPath::DefaultSamplesPerSegment);

    const CatmullRomPath* Path() const override { return HasStarted() ? &path : nullptr; }

protected:
    void Capture() override;
    void Evaluate(int loop, double loopTime, bool backward, bool withCallbacks) override;

private:
    Getter getter;
    Setter setter;
    std::vector<Vec3> waypoints;
    int samplesPerSegment;
    CatmullRomPath path;
};

} // namespace engine
