/*
 * Turns a shared local-space mesh into world-space render vertices each time it is drawn and adds
 * them to the draw context as one batch. The tint combines the renderer's colour, the material's
 * colour and the material effects, and multiplies each vertex colour.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"

namespace engine {

Bounds MeshRenderer::WorldBounds() const
{
    // An empty mesh still reports a place: a default rect at this object.
    if (!mesh || mesh->vertices.empty()) {
        return BoundsOfLocalRect(Rect{});
    }
    const Bounds local = mesh->bounds();
    return BoundsOfLocalRect(Rect::MinMax(local.min().x, local.min().y, local.max().x, local.max().y));
}

void MeshRenderer::Draw(DrawContext& context)
{
    if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3) {
        return;
    }
    const Affine2D map = LocalToWorld();
    const RenderService& service = Engine::Current().Service<RenderService>();
    const Color tint = service.ApplyMaterialEffects(material, color() * material.color);
    scratch.resize(mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vec2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vec2{};
        const Color c = i < mesh->colors.size() ? mesh->colors[i] * tint : tint;
        scratch[i] = context.Vertex(map.Apply(mesh->vertices[i].xy()), uv, c);
    }
    // Cleared, not recreated, so the capacity is reused between draws.
    indices.clear();
    const int count = static_cast<int>(mesh->vertices.size());
    // The t + 2 test drops one or two leftover indices at the end.
    for (std::size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
        const int a = mesh->triangles[t];
        const int b = mesh->triangles[t + 1];
        const int c = mesh->triangles[t + 2];
        // Indices come from outside code, so both ends of the range are checked.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            continue;
        }
        indices.insert(indices.end(), {a, b, c});
    }
    context.Add(KeyFor(context), material.DrawTexture(), scratch, indices);
}

} // namespace engine
