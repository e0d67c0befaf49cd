#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace engine {

// A Catmull-Rom curve through waypoints in the x/y plane (z is carried along), travelled at constant
// speed: the length is measured from a number of samples per segment between two waypoints, and a
// percentage along the path means that share of the measured length.
class CatmullRomPath {
public:
    // Default samples per segment.
    static constexpr int DefaultSamplesPerSegment = 10;

    CatmullRomPath() = default;
    // A path through the points in order; samplesPerSegment below 1 counts as 1.
    explicit CatmullRomPath(std::vector<Vec3> points, int samplesPerSegment = DefaultSamplesPerSegment);

    // The waypoints the curve passes through.
    const std::vector<Vec3>& Waypoints() const { return points; }
    int SamplesPerSegment() const { return samplesPerSegment; }
    // Measured length in world units.
    float Length() const { return lengths.empty() ? 0.0f : lengths.back(); }
    // Point at a share of the length (clamped to 0..1); exactly the first and last waypoints at 0 and 1.
    Vec3 PointAt(float percentage) const;
    // Point on segment i (from waypoint i to i + 1) at curve parameter t in 0..1.
    Vec3 SegmentPoint(int segment, float t) const;

private:
    std::vector<Vec3> points;
    int samplesPerSegment = DefaultSamplesPerSegment;
    // Cumulative length at every sample, samplesPerSegment per segment plus the start.
    std::vector<float> lengths;
};

} // namespace engine
