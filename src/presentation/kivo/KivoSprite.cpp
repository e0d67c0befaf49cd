/*
 * Draws one animation layer by placing the vertices of its current frame image through the layer's
 * matrix. SetTransform and UpdateSprite are the two ways in: one takes a new matrix, the other a
 * new image, and both end in RebuildVertices when something changed. The placed vertices are kept
 * with the definition they belong to, so drawing and bounds can reuse them. Colliders go through
 * the same PlacePoint as the vertices, which keeps their outlines on the picture.
 */
#include "presentation/kivo/KivoSprite.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SpriteCollection.h"
#include "presentation/kivo/KivoUtils.h"

void KivoSprite::SetOffset(engine::Vec2 value)
{
    layer.SetOffset(value);
}

void KivoSprite::SetTransform(float a, float b, float c, float d, float x, float y, bool forced)
{
    // The layer stores the new placement here, before the steps below, because PlacePoint reads it
    // from there. A refused placement skips all the work.
    if (!layer.TakePlacement(KivoLayerPlacement{a, b, c, d, x, y}, forced)) {
        return;
    }
    RebuildVertices();
    UpdateCollider();
    layer.PlaceObject(*transform());
}

void KivoSprite::SetKivoAlpha(float value)
{
    if (!layer.TakeAlpha(value)) {
        return;
    }
    engine::Color c = color();
    c.a = value;
    SetColor(c);
}

void KivoSprite::SetColor(float a, engine::Color tintColor, float tintPercent)
{
    // Records the alpha in the layer first. The tint below is then set in any case, even when the
    // alpha did not change.
    SetKivoAlpha(a);
    SetColor(KivoUtils::TintColor(tintColor, tintPercent, a));
}

void KivoSprite::SetVisibility(bool isVisible)
{
    SetEnabled(isVisible);
}

void KivoSprite::UpdateSprite(const std::shared_ptr<engine::SpriteCollection>& collection,
                              const std::string& libraryItemName, int frameIndex)
{
    if (frameIndex < 0 || libraryItemName.empty() || !collection) {
        return;
    }
    // Pick is given a test for whether the collection holds a candidate image; an unknown name has
    // a negative id. When nothing is picked, the present image stays.
    const std::optional<std::string> picked =
        frameChoice.Pick(libraryItemName, frameIndex, [&](const std::string& candidate) {
            return collection->GetSpriteIdByName(candidate) >= 0;
        });
    if (!picked) {
        return;
    }
    const std::string& name = *picked;
    // The collection is compared as well, because two collections can hold images of the same
    // name.
    if (collection != currentCollectionData || name != currentSpriteName) {
        currentCollectionData = collection;
        currentSpriteName = name;
        SetSprite(collection, name);
        // Must follow SetSprite, since it places the vertices of CurrentSprite. The last matrix
        // still applies, so a frame change needs no new SetTransform.
        RebuildVertices();
    }
}

void KivoSprite::SetOverrideSpriteName(const std::string& name)
{
    frameChoice.overrideName = name;
    // Frame -1 asks for nothing: the override shows from the next frame change on.
    UpdateSprite(currentCollectionData, name, -1);
}

engine::Vec2 KivoSprite::PlacePoint(engine::Vec2 p) const
{
    // The offset's y counts downward while the definition's y points up, hence the plus. With an
    // offset of (0.5, 0.2) the point (0.5, -0.2) enters the matrix as (0, 0).
    return layer.placement.Place(p.x - layer.offset.x, p.y + layer.offset.y);
}

void KivoSprite::RebuildVertices()
{
    placed.clear();
    placedFor = CurrentSprite();
    if (placedFor != nullptr) {
        // The matrix covers x and y only; depth follows the sprite's own z scale.
        const float depth = scale().z;
        for (const engine::Vec3& p : placedFor->positions) {
            placed.emplace_back(PlacePoint(p.xy()), p.z * depth);
        }
    }
    ++geometryBuilds;
}

void KivoSprite::PlaceVertices(const engine::SpriteDefinition& definition,
                               std::vector<engine::Vec3>& out) const
{
    // Compared by address: another definition is placed afresh and leaves the kept vertices alone.
    if (&definition == placedFor) {
        out = placed;
        return;
    }
    out.clear();
    const float depth = scale().z;
    for (const engine::Vec3& p : definition.positions) {
        out.emplace_back(PlacePoint(p.xy()), p.z * depth);
    }
}

engine::Bounds KivoSprite::LocalBounds() const
{
    // Starts as a point at the local origin, so the box takes in the origin besides the vertices:
    // x from 1 to 2 gives a box from 0 to 2.
    engine::Bounds box{engine::Vec3(), engine::Vec3()};
    const engine::SpriteDefinition* d = CurrentSprite();
    if (d == nullptr) {
        return box;
    }
    std::vector<engine::Vec3> points;
    PlaceVertices(*d, points);
    for (const engine::Vec3& p : points) {
        box.Encapsulate(p);
    }
    return box;
}

void KivoSprite::UpdateCollider()
{
    ToolkitSprite::UpdateCollider();
    engine::GameObject* object = gameObject();
    const engine::SpriteDefinition* d = CurrentSprite();
    if (object == nullptr || d == nullptr || d->colliderPaths.empty()) {
        return;
    }
    // Only colliders placed on the layer object take part; the sprite never adds physics of its own.
    const std::vector<engine::PolygonCollider2D*> colliders =
        object->GetComponents<engine::PolygonCollider2D>();
    // Collider k takes path k. With three colliders and two paths the third is switched off, and
    // it is switched on again once a frame has a third path; paths beyond the last collider are
    // not used.
    for (std::size_t k = 0; k < colliders.size(); ++k) {
        engine::PolygonCollider2D* collider = colliders[k];
        if (k < d->colliderPaths.size()) {
            if (!collider->enabled()) {
                collider->SetEnabled(true);
            }
            std::vector<engine::Vec2> points;
            points.reserve(d->colliderPaths[k].size());
            for (const engine::Vec2& p : d->colliderPaths[k]) {
                points.push_back(PlacePoint(p));
            }
            collider->SetPoints(std::move(points));
        } else if (collider->enabled()) {
            collider->SetEnabled(false);
        }
    }
}
