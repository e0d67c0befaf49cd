#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// SDL's software renderer copies an axis-aligned textured quad as a blit (many times faster than
// rasterising it) only when its corners come top-left, top-right, bottom-right, bottom-left with the
// triangles (0 1 2) (0 2 3). Quads in any other corner order are rewritten into that one.
bool CanonicalQuad(std::span<const RenderVertex> in, std::span<const int> idx, RenderVertex (&out)[4])
{
    if (in.size() != 4 || idx.size() != 6) {
        return false;
    }
    static constexpr int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k) {
        if (idx[static_cast<std::size_t>(k)] != quad[k]) {
            return false;
        }
    }
    // Screen-space signed area: positive means clockwise on screen (y down).
    float area = 0;
    for (int k = 0; k < 4; ++k) {
        const RenderVertex& a = in[static_cast<std::size_t>(k)];
        const RenderVertex& b = in[static_cast<std::size_t>((k + 1) % 4)];
        area += a.x * b.y - b.x * a.y;
    }
    int first = 0;
    for (int k = 1; k < 4; ++k) {
        const RenderVertex& v = in[static_cast<std::size_t>(k)];
        const RenderVertex& best = in[static_cast<std::size_t>(first)];
        if (v.x + v.y < best.x + best.y) {
            first = k;
        }
    }
    const int step = area >= 0 ? 1 : 3;
    for (int k = 0; k < 4; ++k) {
        out[k] = in[static_cast<std::size_t>((first + step * k) % 4)];
    }
    return true;
}

} // namespace

void DrawList::Clear()
{
    commands.clear();
    vertices.clear();
    indices.clear();
}

void DrawList::Add(DrawKey key, const Texture* texture, std::span<const RenderVertex> added,
                   std::span<const int> addedIndices)
{
    if (added.empty() || addedIndices.size() < 3) {
        return;
    }
    RenderVertex canonical[4];
    static constexpr int quadIndices[6] = {0, 1, 2, 0, 2, 3};
    if (CanonicalQuad(added, addedIndices, canonical)) {
        added = canonical;
        addedIndices = quadIndices;
    }
    Command command;
    command.key = key;
    command.sequence = static_cast<std::uint32_t>(commands.size());
    command.texture = texture;
    command.firstVertex = static_cast<std::uint32_t>(vertices.size());
    command.vertexCount = static_cast<std::uint32_t>(added.size());
    command.firstIndex = static_cast<std::uint32_t>(indices.size());
    const int count = static_cast<int>(added.size());
    vertices.insert(vertices.end(), added.begin(), added.end());
    for (int index : addedIndices) {
        // An index out of range would read past the vertices; such triangles collapse onto vertex 0.
        indices.push_back(index >= 0 && index < count ? index : 0);
    }
    command.indexCount = static_cast<std::uint32_t>(addedIndices.size());
    commands.push_back(command);
}

void DrawList::AddQuad(DrawKey key, const Texture* texture, const RenderVertex (&corners)[4])
{
    static constexpr int quadIndices[6] = {0, 1, 2, 0, 2, 3};
    Add(key, texture, corners, quadIndices);
}

void DrawList::Sort()
{
    std::sort(commands.begin(), commands.end(), [](const Command& a, const Command& b) {
        if (a.key.sortingLayer != b.key.sortingLayer) {
            return a.key.sortingLayer < b.key.sortingLayer;
        }
        if (a.key.orderInLayer != b.key.orderInLayer) {
            return a.key.orderInLayer < b.key.orderInLayer;
        }
        if (a.key.z != b.key.z) {
            return a.key.z > b.key.z;
        }
        return a.sequence < b.sequence;
    });
}

void DrawList::Submit(RenderDevice& renderer)
{
    // Pages this frame shows for the first time are all handed to the painter before the first is drawn,
    // the last drawn first, so that its threads start at the far end while this thread paints the first.
    const Texture* previous = nullptr;
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        if (it->texture != nullptr && it->texture != previous) {
            renderer.PaintAhead(*it->texture);
        }
        previous = it->texture;
    }
    std::size_t i = 0;
    while (i < commands.size()) {
        const Texture* texture = commands[i].texture;
        batchVertices.clear();
        batchIndices.clear();
        for (; i < commands.size() && commands[i].texture == texture; ++i) {
            const Command& command = commands[i];
            const int base = static_cast<int>(batchVertices.size());
            batchVertices.insert(batchVertices.end(), vertices.begin() + command.firstVertex,
                                 vertices.begin() + command.firstVertex + command.vertexCount);
            for (std::uint32_t k = 0; k < command.indexCount; ++k) {
                batchIndices.push_back(base + indices[command.firstIndex + k]);
            }
        }
        renderer.DrawTriangles(texture, batchVertices, batchIndices);
    }
}

} // namespace engine
