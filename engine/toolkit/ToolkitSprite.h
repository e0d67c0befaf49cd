#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteCollection;
class Texture;
struct SpriteDefinition;

// A sprite of a sprite collection drawn at its object: set by collection and id or name, tinted by the
// renderer colour, scaled by its own scale on top of the transform. While it shows a sprite it holds that
// page's texture, so unloading the collection cannot free it. A name the collection lacks shows the
// magenta placeholder and is reported once. Derived sprites replace vertex placement, local bounds and
// the collider update.
class ToolkitSprite : public Cloneable<ToolkitSprite, Renderer> {
public:
    // Shows sprite `id` of a collection; an out-of-range id shows the placeholder.
    void SetSprite(std::shared_ptr<SpriteCollection> collection, int id);
    // Shows the named sprite of a collection; false (placeholder shown, one warning) when it lacks it.
    bool SetSprite(std::shared_ptr<SpriteCollection> collection, const std::string& spriteName);
    // Shows another sprite of the current collection by name.
    bool SetSprite(const std::string& spriteName);
    // Shows a sprite of a collection found by name in the sprite library.
    bool SetSprite(const std::string& collectionName, const std::string& spriteName);

    const std::shared_ptr<SpriteCollection>& collection() const { return spriteCollection; }
    int spriteId() const { return id; }
    // The shown definition, or null without a collection.
    const SpriteDefinition* CurrentSprite() const;
    // Name of the shown sprite ("" for none or the placeholder).
    std::string spriteName() const;
    // The page of the shown sprite, for tests and derived sprites. Pages are drawn on first use (the
    // first draw or this call), so sprites that are never shown cost no pixels.
    const std::shared_ptr<Texture>& texture() const;

    Vec3 scale() const { return spriteScale; }
    void SetScale(Vec3 value);
    // Factor on the depth (z) of the sprite's vertices, on top of the scale; 1 by default.
    float depthScale() const { return spriteDepthScale; }
    void SetDepthScale(float value);

    // Local bounds (world units, object space, before the transform).
    Bounds GetBounds() const { return LocalBounds(); }
    Bounds WorldBounds() const override;
    void Draw(DrawContext& context) override;
    void OnDestroy() override;

    // Polygon paths of the shown sprite, scaled, in object space.
    std::vector<std::vector<Vec2>> ColliderPaths() const;
    // Called whenever the shown sprite or the scale changes.
    Event<ToolkitSprite&> spriteChanged;

protected:
    // Places the shown sprite's vertices in object space (default: the definition's, times the scale,
    // with z also times the depth scale).
    virtual void PlaceVertices(const SpriteDefinition& definition, std::vector<Vec3>& positions) const;
    // Builds the whole mesh; sliced and clipped sprites replace it.
    virtual void BuildMesh(const SpriteDefinition& definition, std::vector<Vec3>& positions,
                           std::vector<Vec2>& uvs, std::vector<int>& indices) const;
    // Object-space bounds of what is drawn.
    virtual Bounds LocalBounds() const;
    // Brings colliders in line with the shown sprite (default: nothing to do; the physics layer's polygon
    // colliders read ColliderPaths when a derived sprite sets them).
    virtual void UpdateCollider() {}
    // Call after any change of geometry.
    void SpriteGeometryChanged();

private:
    std::shared_ptr<SpriteCollection> spriteCollection;
    int id = -1;
    mutable std::shared_ptr<Texture> heldTexture;
    // The collection and page `heldTexture` came from.
    mutable std::weak_ptr<SpriteCollection> heldCollection;
    mutable int heldPage = -1;
    Vec3 spriteScale = Vec3::One();
    float spriteDepthScale = 1.0f;
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<int> indices;
    std::vector<RenderVertex> vertices;
    // Local bounds of the shown geometry, kept until it changes: culling and the game ask for them every
    // frame, and a sliced sprite would build its whole mesh for each answer.
    mutable Bounds boundsCache;
    mutable const SpriteDefinition* boundsDefinition = nullptr;
    mutable bool boundsValid = false;
};

} // namespace engine
