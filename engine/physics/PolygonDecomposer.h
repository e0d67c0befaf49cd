#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace engine {

// Splits polygon outlines into convex pieces small enough for the physics engine.
// Paths may be concave, in either winding, and several paths combine by even-odd nesting
// (a path inside another is a hole, a path inside a hole is solid again). Duplicate points,
// collinear runs and slivers are cleaned away; the result never contains a degenerate piece.
// Ear clipping tests only the reflex corners, and the triangles are joined across their diagonals
// in one pass, so a ground chunk of a few hundred points splits in well under a millisecond.
class PolygonDecomposer {
public:
    // Convex pieces, counter-clockwise, each with 3..maxVertices points. Empty when nothing solid remains.
    static std::vector<std::vector<Vec2>> Decompose(const std::vector<std::vector<Vec2>>& paths,
                                                    int maxVertices = 8);
    // Signed area of a closed outline (positive when counter-clockwise).
    static float SignedArea(const std::vector<Vec2>& path);
    // True when the outline is convex with every turn counter-clockwise.
    static bool IsConvexCounterClockwise(const std::vector<Vec2>& path);
    // Removes repeated and collinear points (and the closing point when it repeats the first).
    static std::vector<Vec2> Clean(const std::vector<Vec2>& path);
    // Smallest piece area kept, and the distance under which points are merged (world units).
    static constexpr float MinPieceArea = 1e-5f;
    static constexpr float WeldDistance = 0.005f;
};

} // namespace engine
