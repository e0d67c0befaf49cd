#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// One sprite of a collection: a quad (or any triangles) in local world units around a centred pivot,
// texture coordinates (v up) on one of the collection's texture pages, bounds, pixels per unit and the
// polygon paths its colliders take.
struct SpriteDefinition {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<int> indices;
    Bounds bounds;
    float pixelsPerUnit = 100.0f;
    // Size of the picture in texture pixels.
    Vec2 pixelSize;
    // The picture's rectangle in texture coordinates (x, y = lower-left, v up).
    Rect uvRect;
    int page = 0;
    std::vector<std::vector<Vec2>> colliderPaths;
};

} // namespace engine
