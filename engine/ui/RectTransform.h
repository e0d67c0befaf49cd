#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Rectangle layout of a canvas element relative to its parent's rectangle: anchors (0..1 of the parent),
// a pivot (0..1 of the own rectangle), the pivot's offset from the anchors and a size delta. Drives the
// object's Transform local position; rotation and scale stay the Transform's. A write to the Transform by
// other code (a tween, a move) is taken as a move of the anchored position. Units are canvas units
// (screen pixels divided by the canvas scale factor).
class RectTransform : public Cloneable<RectTransform> {
public:
    // Which rectangle size SetSizeWithCurrentAnchors changes.
    enum class Axis {
        Horizontal,
        Vertical
    };

    RectTransform();
    // A copy keeps the layout settings; its position is written afresh under its own parent.
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    void Awake() override;
    void OnDestroy() override;

    Vec2 anchorMin() const { return minAnchor; }
    void SetAnchorMin(Vec2 value);
    Vec2 anchorMax() const { return maxAnchor; }
    void SetAnchorMax(Vec2 value);
    // Both anchors at once.
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivotPoint; }
    // Moves the pivot inside the rectangle; the anchored position is kept, so the rectangle moves.
    void SetPivot(Vec2 value);
    // The pivot's offset from the anchor reference point.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);
    // Size added to the span between the anchors.
    Vec2 sizeDelta() const { return deltaSize; }
    void SetSizeDelta(Vec2 value);
    // Lower-left corner relative to the lower-left anchor.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 value);
    // Upper-right corner relative to the upper-right anchor.
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 value);
    // Sets the size along one axis keeping the anchors (changes the size delta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    Vec2 size() const;

    // Local rotation about z (degrees) and local scale, which are the Transform's.
    float localRotationZ() const;
    void SetLocalRotationZ(float degrees);
    Vec3 localScale() const;
    void SetLocalScale(Vec3 value);

    // The rectangle's corners in world space (screen pixels on a screen canvas): bottom-left, top-left,
    // top-right, bottom-right.
    void GetWorldCorners(Vec3 (&corners)[4]) const;
    // Screen-aligned bounds of the world corners.
    Rect WorldRect() const;
    Vec2 LocalToWorldPoint(Vec2 local) const;
    Vec2 WorldToLocalPoint(Vec2 world) const;
    // True when the world point lies inside the rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

    // The parent's RectTransform, or nullptr at a root (a canvas).
    RectTransform* parentRect() const;
    // Re-applies the layout of this element and its descendants now.
    void ForceUpdateRectTransforms();
    // Runs layout groups and rectangle layout of this subtree now, then text layout, so sizes, positions
    // and line counts can be read in the same frame.
    void ForceRebuildLayout();

    // Writes the Transform local position from the anchored position (absorbing outside moves first).
    void ApplyLayout();

    // Advances whenever a rectangle setting changes, layout moves an element, or an element is made or
    // removed, in any canvas. While it reads the same, a layout pass over an unchanged tree, screen and
    // layout groups would move nothing.
    static uint64_t LayoutStamp();
    // Advances whenever a RectTransform is made or removed, in any canvas.
    static uint64_t StructureStamp();

private:
    static void LayoutChanged();
    // A rectangle setting of this element changed: counts for the stamp and tells the layout watcher.
    void SettingChanged();
    Vec2 AnchorReference(const RectTransform* parent) const;
    // Takes a Transform move made by other code into the anchored position.
    void Absorb() const;
    void ApplyToChildren();

    Vec2 minAnchor{0.5f, 0.5f};
    Vec2 maxAnchor{0.5f, 0.5f};
    Vec2 pivotPoint{0.5f, 0.5f};
    Vec2 deltaSize{100.0f, 100.0f};
    mutable Vec2 anchored;
    // What ApplyLayout last wrote, to tell outside moves apart.
    mutable Vec2 writtenLocal;
    mutable Vec2 writtenReference;
    mutable const RectTransform* writtenParent = nullptr;
    mutable bool written = false;
    // The parent's RectTransform as last looked up, for the parent object seen then, valid while no
    // RectTransform has been made or removed since (parentSeenAt).
    mutable const GameObject* parentObjectSeen = nullptr;
    mutable RectTransform* parentSeen = nullptr;
    mutable uint64_t parentSeenAt = 0;
};

} // namespace engine
