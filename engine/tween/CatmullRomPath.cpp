/*
 * Measures a Catmull-Rom curve as a running sum of straight distances between samples, then uses
 * that table to turn a share of the length into a point. The constructor fills the table through
 * SegmentPoint, and PointAt searches it and returns through SegmentPoint, so table and points must
 * stay in step.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t)
{
    float t2 = t * t;
    float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

} // namespace

CatmullRomPath::CatmullRomPath(std::vector<Vec3> waypoints, int samples)
    : points(std::move(waypoints)), samplesPerSegment(std::max(1, samples))
{
    // Without points the table stays empty; a single point leaves just the 0 entry.
    if (points.empty()) {
        return;
    }
    int segments = static_cast<int>(points.size()) - 1;
    lengths.reserve(static_cast<size_t>(segments * samplesPerSegment + 1));
    lengths.push_back(0.0f);
    Vec3 previous = points.front();
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= samplesPerSegment; ++i) {
            Vec3 p = SegmentPoint(s, static_cast<float>(i) / static_cast<float>(samplesPerSegment));
            lengths.push_back(lengths.back() + Vec3::Distance(previous, p));
            previous = p;
        }
    }
}

Vec3 CatmullRomPath::SegmentPoint(int segment, float t) const
{
    int last = static_cast<int>(points.size()) - 1;
    if (last <= 0) {
        return points.empty() ? Vec3{} : points.front();
    }
    segment = Clamp(segment, 0, last - 1);
    Vec3 p1 = points[static_cast<size_t>(segment)];
    Vec3 p2 = points[static_cast<size_t>(segment + 1)];
    // Beyond the ends the curve is steered by the reflected neighbour, so it leaves and arrives smoothly.
    Vec3 p0 = segment > 0 ? points[static_cast<size_t>(segment - 1)] : p1 + (p1 - p2);
    Vec3 p3 = segment + 2 <= last ? points[static_cast<size_t>(segment + 2)] : p2 + (p2 - p1);
    if (t <= 0.0f) {
        return p1;
    }
    if (t >= 1.0f) {
        return p2;
    }
    return CatmullRom(p0, p1, p2, p3, t);
}

Vec3 CatmullRomPath::PointAt(float percentage) const
{
    if (points.empty()) {
        return {};
    }
    // Written as a negated comparison so that NaN also lands on the first waypoint.
    if (points.size() == 1 || !(percentage > 0.0f)) {
        return points.front();
    }
    if (percentage >= 1.0f) {
        return points.back();
    }
    float total = Length();
    if (total <= 0.0f) {
        return points.front();
    }
    float distance = percentage * total;
    // First sample at or beyond the distance; the point lies between it and the sample before.
    auto it = std::lower_bound(lengths.begin() + 1, lengths.end(), distance);
    if (it == lengths.end()) {
        return points.back();
    }
    // The search begins at entry 1, so sample - 1 is always a valid index.
    int sample = static_cast<int>(it - lengths.begin());
    float before = lengths[static_cast<size_t>(sample - 1)];
    float span = *it - before;
    // Coincident samples have no span, and the check avoids dividing by zero.
    float within = span > 0.0f ? (distance - before) / span : 0.0f;
    // Entry 0 is the start, hence the - 1. With 10 samples per segment, sample 14 gives segment 1
    // and step 3; halfway between the two samples, t is (3 + 0.5) / 10 = 0.35.
    int segment = (sample - 1) / samplesPerSegment;
    int step = (sample - 1) % samplesPerSegment;
    float t = (static_cast<float>(step) + within) / static_cast<float>(samplesPerSegment);
    return SegmentPoint(segment, t);
}

} // namespace engine
