#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a procedural mesh with this object's own material (the ground, its edge strips). The mesh is
// shared by pointer so its builder can replace the arrays in place; bounds follow the mesh.
class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {
public:
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    Material material;

    Bounds WorldBounds() const override;
    void Draw(DrawContext& context) override;

private:
    std::vector<RenderVertex> scratch;
    std::vector<int> indices;
};

} // namespace engine
