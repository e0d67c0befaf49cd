/*
 * Empties a mesh and derives its local box, stored as a centre and half extents, from the smallest
 * and largest vertex coordinates.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::Clear()
{
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    localBounds = Bounds{};
}

void Mesh::RecalculateBounds()
{
    // vertices[0] seeds both corners below, so an empty mesh has to leave here.
    if (vertices.empty()) {
        localBounds = Bounds{};
        return;
    }
    Vec3 lo = vertices[0];
    Vec3 hi = vertices[0];
    for (const Vec3& v : vertices) {
        lo = Vec3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
        hi = Vec3(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
    }
    localBounds = Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

} // namespace engine
