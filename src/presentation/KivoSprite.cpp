/*
 * Draws one layer of a Kivo animation in the world by putting every vertex of the current sprite
 * definition through the layer's matrix. SetTransform stores the matrix, rebuilds the placed
 * vertices and the collider, then moves the object; UpdateSprite swaps the picture and rebuilds
 * the vertices for it. PlacePoint is the one rule behind vertices, bounds and collider points,
 * which keeps them aligned. The placed vertices are a cache tied to one definition, so a change of
 * matrix, offset or picture has to be followed by RebuildVertices.
 */
#include "presentation/KivoSprite.h"

#include <cmath>
#include <cstdio>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SpriteCollection.h"

namespace {

// "<item>-0001" for frame 0: the 1-based frame number with at least four digits.
std::string FrameImageName(const std::string& item, int frameIndex)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", frameIndex + 1);
    return item + "-" + digits;
}

} // namespace

void KivoSprite::SetOffset(engine::Vec2 value)
{
    // A layer switching to an item with another registration point must not keep the old one.
    if (value != storedOffset) {
        storedOffset = value;
        // Nothing moves yet: the flag makes the next SetTransform rebuild even if its matrix is
        // the same as before.
        offsetChanged = true;
    }
}

void KivoSprite::SetTransform(float a, float b, float c, float d, float x, float y, bool forced)
{
    if (!forced && !offsetChanged && a == mA && b == mB && c == mC && d == mD && x == mX && y == mY) {
        return;
    }
    offsetChanged = false;
    mA = a;
    mB = b;
    mC = c;
    mD = d;
    mX = x;
    mY = y;
    // Has to come after the fields are stored, because PlacePoint reads the matrix from them.
    RebuildVertices();
    UpdateCollider();
    engine::Transform* t = transform();
    t->SetLocalPosition(engine::Vec3(mX, -mY, t->localPosition().z));
}

void KivoSprite::SetKivoAlpha(float value)
{
    if (value == storedAlpha) {
        return;
    }
    storedAlpha = value;
    // Red, green and blue are read back and kept, so a tint survives a change of alpha.
    engine::Color c = color();
    c.a = value;
    SetColor(c);
}

void KivoSprite::SetColor(float a, engine::Color tintColor, float tintPercent)
{
    // Keeps storedAlpha in step with the colour set below, so that SetKivoAlpha's early return
    // stays correct.
    SetKivoAlpha(a);
    const float t = engine::Clamp01(tintPercent);
    // Blends from white to the tint: green 0.5 at 0.4 gives 1 + (0.5 - 1) * 0.4 = 0.8.
    SetColor(engine::Color(1.0f + (tintColor.r - 1.0f) * t, 1.0f + (tintColor.g - 1.0f) * t,
                           1.0f + (tintColor.b - 1.0f) * t, a));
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
    if (!overrideName.empty() && libraryItemName == prevLibraryItemName && frameIndex == prevFrameIndex) {
        return;
    }
    std::string name = FrameImageName(libraryItemName, frameIndex);
    prevLibraryItemName = libraryItemName;
    prevFrameIndex = frameIndex;
    // A negative id means the collection has no such sprite; the override replaces only frames
    // that exist.
    if (!overrideName.empty() && collection->GetSpriteIdByName(name) >= 0) {
        name = overrideName;
    }
    if (collection != currentCollectionData || name != currentSpriteName) {
        currentCollectionData = collection;
        currentSpriteName = name;
        SetSprite(collection, name);
        // The next SetTransform may return early on an unchanged matrix, which would leave the
        // previous picture's vertices in place.
        RebuildVertices();
    }
}

void KivoSprite::SetOverrideSpriteName(const std::string& name)
{
    overrideName = name;
    // Frame -1 asks for nothing: the override shows from the next frame change on.
    UpdateSprite(currentCollectionData, name, -1);
}

engine::Vec2 KivoSprite::GetScale() const
{
    return {std::sqrt(mA * mA + mB * mB), std::sqrt(mC * mC + mD * mD)};
}

float KivoSprite::GetRotation() const
{
    return 90.0f - std::atan2(mD, mC) * 57.295776f;
}

engine::Vec2 KivoSprite::PlacePoint(engine::Vec2 p) const
{
    // The offset's y points down while the sprite's points up, hence minus for x and plus for y.
    // Point (10, 5) with offset (4, 3) gives u = 6 and w = 8; with a = d = 2 and b = c = 0 it
    // lands at (12, 16).
    const float u = p.x - storedOffset.x;
    const float w = p.y + storedOffset.y;
    return {u * mA - w * mC, -(u * mB - w * mD)};
}

void KivoSprite::RebuildVertices()
{
    placed.clear();
    // Remembers which definition the cache belongs to; with no sprite this is null and the cache
    // stays empty.
    placedFor = CurrentSprite();
    if (placedFor != nullptr) {
        const float depth = scale().z;
        for (const engine::Vec3& p : placedFor->positions) {
            placed.emplace_back(PlacePoint(p.xy()), p.z * depth);
        }
    }
    // Counts every rebuild, including those without a sprite.
    ++geometryBuilds;
}

void KivoSprite::PlaceVertices(const engine::SpriteDefinition& definition,
                               std::vector<engine::Vec3>& out) const
{
    // Compared by address: only the very definition the cache was built from may use it, and any
    // other is placed afresh without touching the cache.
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
    // The box grows from a point at the origin, so the origin belongs to the result even when all
    // vertices lie to one side of it.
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
    // With no collider paths the method stops here and does not switch the layer's colliders on or
    // off.
    if (object == nullptr || d == nullptr || d->colliderPaths.empty()) {
        return;
    }
    // Only colliders placed on the layer object take part; the sprite never adds physics of its own.
    const std::vector<engine::PolygonCollider2D*> colliders =
        object->GetComponents<engine::PolygonCollider2D>();
    for (std::size_t k = 0; k < colliders.size(); ++k) {
        engine::PolygonCollider2D* collider = colliders[k];
        // The k-th collider takes the k-th path. With three colliders and two paths the third is
        // disabled, and it is enabled again once a picture has a path for it; paths beyond the
        // last collider are not used.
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
