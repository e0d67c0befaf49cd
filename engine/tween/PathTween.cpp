/*
 * Captures the start value, builds a curve from it through the waypoints, then sets the point at
 * the eased share of its length.
 */
#include "engine/tween/PathTween.h"

#include <utility>

namespace engine {

PathTween::PathTween(Getter getValue, Setter setValue, std::vector<Vec3> points, float seconds, int samples)
    : getter(std::move(getValue)), setter(std::move(setValue)), waypoints(std::move(points)),
      samplesPerSegment(samples)
{
    duration = seconds;
}

void PathTween::Capture()
{
    Vec3 start;
    Guarded([&] { start = getter(); });
    std::vector<Vec3> points;
    points.reserve(waypoints.size() + 1);
    points.push_back(start);
    for (const Vec3& w : waypoints) {
        // Relative offsets all count from the start, not from the previous waypoint.
        Vec3 p = relative ? start + w : w;
        // Dropping leading points that match the start avoids a zero-length first segment.
        if (points.size() == 1 && Vec3::Distance(p, start) <= 1e-6f) {
            continue;
        }
        points.push_back(p);
    }
    path = CatmullRomPath(std::move(points), samplesPerSegment);
}

void PathTween::Evaluate(int, double loopTime, bool backward, bool)
{
    Vec3 value = path.PointAt(EasedProgress(loopTime, backward));
    Guarded([&] { setter(value); });
}

} // namespace engine
