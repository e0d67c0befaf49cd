#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/RenderVertex.h"

namespace engine {

class RenderDevice;
class Texture;

// Where a draw goes in the painter's order: sorting layer (its index in the project order), then order in
// layer, then z with farther (greater z) first, so a lower z ends on top; equal keys keep submission order.
struct DrawKey {
    int sortingLayer = 0;
    int orderInLayer = 0;
    float z = 0;
};

// The draws of one camera for one frame: collected in any order, sorted, then sent to a renderer with
// consecutive draws of the same texture merged into one call.
class DrawList {
public:
    // Forgets every draw (keeps the storage).
    void Clear();
    // Adds triangles; indices refer to the given vertices. The texture must outlive Submit (null = plain
    // colour).
    void Add(DrawKey key, const Texture* texture, std::span<const RenderVertex> vertices,
             std::span<const int> indices);
    // Adds a textured quad given corners in order top-left, top-right, bottom-right, bottom-left.
    void AddQuad(DrawKey key, const Texture* texture, const RenderVertex (&corners)[4]);
    // Sorts into painter's order (stable).
    void Sort();
    // Draws everything in the current order.
    void Submit(RenderDevice& renderer);

    std::size_t Count() const { return commands.size(); }
    // Key of the i-th draw in the current order, for tests.
    DrawKey KeyAt(std::size_t i) const { return commands[i].key; }

private:
    struct Command {
        DrawKey key;
        std::uint32_t sequence = 0;
        const Texture* texture = nullptr;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    std::vector<Command> commands;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    std::vector<RenderVertex> batchVertices;
    std::vector<int> batchIndices;
};

} // namespace engine
