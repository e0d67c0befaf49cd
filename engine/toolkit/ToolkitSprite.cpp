/*
 * Shows one sprite of a collection by turning its definition into scaled vertices, bounds,
 * collider paths and a textured mesh. The SetSprite overloads that take a name end in the one that
 * takes an index, which stores the id and decides whether the held texture page stays. Changes of
 * sprite or scale pass through SpriteGeometryChanged, which drops the cached bounds, updates the
 * collider and raises the event. Drawing acquires the page if none is held, then maps the vertices
 * to world space and adds them to the context.
 */
#include "engine/toolkit/ToolkitSprite.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"

namespace engine {

void ToolkitSprite::SetSprite(std::shared_ptr<SpriteCollection> collection, int spriteIndex)
{
    spriteCollection = std::move(collection);
    if (!spriteCollection) {
        id = -1;
        heldTexture.reset();
        SpriteGeometryChanged();
        return;
    }
    // An index outside the collection selects its missing sprite: with 5 sprites, 0 to 4 are kept,
    // while -1 and 5 are replaced.
    id = (spriteIndex >= 0 && spriteIndex < spriteCollection->Count()) ? spriteIndex
                                                                       : spriteCollection->MissingSpriteId();
    // The page is taken when the sprite is first drawn: templates and hidden panels hold none. A sprite
    // that moves to another picture on the page it holds keeps holding it: let go, the page could be
    // freed (once the collection unloaded it) and painted again at the next draw.
    const SpriteDefinition* shown = CurrentSprite();
    // The page number alone does not identify a texture, since page 0 of another collection is a
    // different one, so the collection must match too.
    if (shown == nullptr || shown->page != heldPage || heldCollection.lock() != spriteCollection) {
        heldTexture.reset();
    }
    SpriteGeometryChanged();
}

// Acquires the page on first use and records which collection and page it came from, which
// SetSprite later compares. The result is null while there is no collection or no definition for
// the id.
const std::shared_ptr<Texture>& ToolkitSprite::texture() const
{
    if (!heldTexture && spriteCollection) {
        if (const SpriteDefinition* d = spriteCollection->Definition(id)) {
            heldTexture = spriteCollection->AcquireTexture(d->page);
            heldCollection = spriteCollection;
            heldPage = d->page;
        }
    }
    return heldTexture;
}

bool ToolkitSprite::SetSprite(std::shared_ptr<SpriteCollection> collection, const std::string& name)
{
    if (!collection) {
        SetSprite(nullptr, -1);
        return false;
    }
    const int found = collection->GetSpriteIdByName(name);
    if (found < 0 && Engine::HasCurrent()) {
        // The collection's name is read here, before the pointer is moved away below.
        Engine::Current().Service<SpriteLibrary>().ReportMissing(collection->name(), name);
    }
    // A name that was not found still changes the sprite: its negative id becomes the missing
    // sprite, and the caller gets false.
    SetSprite(std::move(collection), found);
    return found >= 0;
}

bool ToolkitSprite::SetSprite(const std::string& name)
{
    return SetSprite(spriteCollection, name);
}

bool ToolkitSprite::SetSprite(const std::string& collectionName, const std::string& name)
{
    return SetSprite(Engine::Current().Service<SpriteLibrary>().Collection(collectionName), name);
}

const SpriteDefinition* ToolkitSprite::CurrentSprite() const
{
    return spriteCollection ? spriteCollection->Definition(id) : nullptr;
}

std::string ToolkitSprite::spriteName() const
{
    const SpriteDefinition* d = CurrentSprite();
    return d ? d->name : std::string();
}

void ToolkitSprite::SetScale(Vec3 value)
{
    spriteScale = value;
    SpriteGeometryChanged();
}

void ToolkitSprite::SetDepthScale(float value)
{
    spriteDepthScale = value;
    SpriteGeometryChanged();
}

void ToolkitSprite::SpriteGeometryChanged()
{
    // The bounds are marked stale first, so a collider update or subscriber that asks for them
    // gets the new geometry.
    boundsValid = false;
    UpdateCollider();
    spriteChanged.Raise(*this);
}

void ToolkitSprite::OnDestroy()
{
    heldTexture.reset();
}

void ToolkitSprite::PlaceVertices(const SpriteDefinition& definition, std::vector<Vec3>& out) const
{
    out.clear();
    for (const Vec3& p : definition.positions) {
        Vec3 placed = Vec3::Scale(p, spriteScale);
        // Depth is scaled twice: z = 2 with a sprite scale z of 3 and a depth scale of 0.5 ends at
        // 3.
        placed.z *= spriteDepthScale;
        out.push_back(placed);
    }
}

void ToolkitSprite::BuildMesh(const SpriteDefinition& definition, std::vector<Vec3>& outPositions,
                              std::vector<Vec2>& outUvs, std::vector<int>& outIndices) const
{
    PlaceVertices(definition, outPositions);
    outUvs = definition.uvs;
    outIndices = definition.indices;
}

Bounds ToolkitSprite::LocalBounds() const
{
    const SpriteDefinition* d = CurrentSprite();
    if (d == nullptr) {
        return Bounds{};
    }
    // The cache holds for one definition, so a different definition pointer forces a new
    // measurement even while the flag is set.
    if (boundsValid && boundsDefinition == d) {
        return boundsCache;
    }
    // Bounds go stale with every resize of a sliced or clipped sprite: the vertex list is reused.
    static thread_local std::vector<Vec3> placed;
    PlaceVertices(*d, placed);
    // Starts at the first vertex, not at the origin, so vertices from x = 2 to x = 4 give bounds
    // of 2 to 4 and not 0 to 4.
    Bounds b{placed.empty() ? Vec3() : placed[0], Vec3()};
    for (const Vec3& p : placed) {
        b.Encapsulate(p);
    }
    boundsCache = b;
    boundsDefinition = d;
    boundsValid = true;
    return b;
}

Bounds ToolkitSprite::WorldBounds() const
{
    const Bounds local = LocalBounds();
    return BoundsOfLocalRect(Rect::MinMax(local.min().x, local.min().y, local.max().x, local.max().y));
}

std::vector<std::vector<Vec2>> ToolkitSprite::ColliderPaths() const
{
    std::vector<std::vector<Vec2>> out;
    const SpriteDefinition* d = CurrentSprite();
    if (d == nullptr) {
        return out;
    }
    for (const auto& path : d->colliderPaths) {
        std::vector<Vec2> scaled;
        for (const Vec2& p : path) {
            // Uses the same x and y scale as the vertices, so the outline keeps to the picture.
            // The depth scale has no part in it.
            scaled.emplace_back(p.x * spriteScale.x, p.y * spriteScale.y);
        }
        out.push_back(std::move(scaled));
    }
    return out;
}

void ToolkitSprite::Draw(DrawContext& context)
{
    const SpriteDefinition* d = CurrentSprite();
    if (d == nullptr) {
        return;
    }
    // Called for its side effect: it fills heldTexture, which is passed to the context below.
    texture();
    BuildMesh(*d, positions, uvs, indices);
    const Affine2D map = LocalToWorld();
    const Color c = color();
    vertices.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // A vertex without a matching uv gets a default one, which avoids reading past the end of
        // the uv list.
        vertices[i] = context.Vertex(map.Apply(positions[i].xy()), i < uvs.size() ? uvs[i] : Vec2{}, c);
    }
    context.Add(KeyFor(context), heldTexture.get(), vertices, indices);
}

} // namespace engine
