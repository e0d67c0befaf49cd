/*
 * Turns anchors, pivot, size delta and anchored position into the local position of the object's
 * Transform, and reads direct Transform moves back. A layout setter takes in such a move through
 * Absorb, changes its field, announces it with SettingChanged and writes the result with
 * ApplyLayout; where size, pivot or anchors changed, ApplyToChildren carries it down. Sizes are
 * computed on demand up the parent chain and not stored. Two process-wide counters let cached
 * lookups and other readers notice changes.
 */
#include "engine/ui/RectTransform.h"

#include <atomic>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiService.h"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b)
{
    return {a.x * b.x, a.y * b.y};
}

Vec2 LerpVec(Vec2 a, Vec2 b, Vec2 t)
{
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// Counts RectTransforms made and removed (any engine, any thread): a cached parent lookup is taken again
// once it moves. Starts above the zero that marks a lookup never made.
std::atomic<uint64_t> structureStamp{1};
std::atomic<uint64_t> layoutStamp{1};

void StructureChanged()
{
    // Relaxed order is enough: the counter just has to differ afterwards and publishes no other
    // data.
    structureStamp.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

RectTransform::RectTransform()
{
    StructureChanged();
    LayoutChanged();
}

// The anchored position goes through the getter so that a move made on the source's Transform is
// included. The written record is not copied, because it describes the source's own pose.
RectTransform::RectTransform(const RectTransform& other)
    : Cloneable(other), minAnchor(other.minAnchor), maxAnchor(other.maxAnchor), pivotPoint(other.pivotPoint),
      deltaSize(other.deltaSize), anchored(other.anchoredPosition())
{
    StructureChanged();
    LayoutChanged();
}

RectTransform::~RectTransform()
{
    StructureChanged();
    LayoutChanged();
}

void RectTransform::Awake()
{
    gameObject()->MarkRectLayout();
    SettingChanged();
    ApplyLayout();
}

void RectTransform::OnDestroy()
{
    // Lookups stop finding this one from now on.
    StructureChanged();
    SettingChanged();
}

uint64_t RectTransform::StructureStamp()
{
    return structureStamp.load(std::memory_order_relaxed);
}

uint64_t RectTransform::LayoutStamp()
{
    return layoutStamp.load(std::memory_order_relaxed);
}

void RectTransform::LayoutChanged()
{
    layoutStamp.fetch_add(1, std::memory_order_relaxed);
}

void RectTransform::SettingChanged()
{
    LayoutChanged();
    // A rectangle without an object, or one changed with no current engine, moves the counter and
    // notifies nobody.
    if (gameObject() != nullptr && Engine::HasCurrent()) {
        Engine::Current().NoteLayoutInput(*gameObject());
    }
}

void RectTransform::SetAnchorMin(Vec2 value)
{
    if (value == minAnchor) {
        return;
    }
    // Absorb comes before the new anchor because after a reparent it derives the anchored position
    // from the anchors in force until now.
    Absorb();
    minAnchor = value;
    SettingChanged();
    ApplyLayout();
    ApplyToChildren();
}

void RectTransform::SetAnchorMax(Vec2 value)
{
    if (value == maxAnchor) {
        return;
    }
    Absorb();
    maxAnchor = value;
    SettingChanged();
    ApplyLayout();
    ApplyToChildren();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
    if (min == minAnchor && max == maxAnchor) {
        return;
    }
    Absorb();
    minAnchor = min;
    maxAnchor = max;
    SettingChanged();
    ApplyLayout();
    ApplyToChildren();
}

void RectTransform::SetPivot(Vec2 value)
{
    if (value == pivotPoint) {
        return;
    }
    Absorb();
    pivotPoint = value;
    SettingChanged();
    ApplyLayout();
    ApplyToChildren();
}

Vec2 RectTransform::anchoredPosition() const
{
    Absorb();
    return anchored;
}

void RectTransform::SetAnchoredPosition(Vec2 value)
{
    // Without this, the Absorb inside ApplyLayout could find a pending Transform move and
    // overwrite the new value. Children are not updated, since their references depend on this
    // rectangle's size and pivot, not its position.
    Absorb();
    anchored = value;
    SettingChanged();
    ApplyLayout();
}

void RectTransform::SetAnchoredPositionX(float x)
{
    Absorb();
    anchored.x = x;
    SettingChanged();
    ApplyLayout();
}

void RectTransform::SetAnchoredPositionY(float y)
{
    Absorb();
    anchored.y = y;
    SettingChanged();
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vec2 value)
{
    if (value == deltaSize) {
        return;
    }
    Absorb();
    deltaSize = value;
    SettingChanged();
    ApplyLayout();
    ApplyToChildren();
}

Vec2 RectTransform::offsetMin() const
{
    // The lower left corner measured from the lower left anchor: anchored x 10, width delta 100
    // and pivot 0.5 give 10 - 50 = -40, while offsetMax gives 60.
    return anchoredPosition() - Mul(deltaSize, pivotPoint);
}

Vec2 RectTransform::offsetMax() const
{
    return anchoredPosition() + Mul(deltaSize, Vec2(1, 1) - pivotPoint);
}

void RectTransform::SetOffsetMin(Vec2 value)
{
    // The opposite offset is read before deltaSize changes, since it is computed from it. With a
    // kept maximum of 60, a new minimum of 0 and pivot 0.5, the delta becomes 60 and the anchored
    // position 30.
    const Vec2 keptMax = offsetMax();
    deltaSize = keptMax - value;
    anchored = value + Mul(deltaSize, pivotPoint);
    SettingChanged();
    ApplyLayout();
    ApplyToChildren();
}

void RectTransform::SetOffsetMax(Vec2 value)
{
    const Vec2 keptMin = offsetMin();
    deltaSize = value - keptMin;
    anchored = keptMin + Mul(deltaSize, pivotPoint);
    SettingChanged();
    ApplyLayout();
    ApplyToChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize)
{
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2();
    Vec2 delta = deltaSize;
    if (axis == Axis::Horizontal) {
        // The inverse of size(): in a parent 400 wide, anchors 0.25 to 0.75 already give 200, so
        // asking for 150 needs a delta of -50.
        delta.x = newSize - parentSize.x * (maxAnchor.x - minAnchor.x);
    } else {
        delta.y = newSize - parentSize.y * (maxAnchor.y - minAnchor.y);
    }
    SetSizeDelta(delta);
}

Vec2 RectTransform::size() const
{
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2();
    return Mul(parentSize, maxAnchor - minAnchor) + deltaSize;
}

Rect RectTransform::rect() const
{
    const Vec2 s = size();
    // The pivot is the local origin: a width of 200 with pivot 0.25 spans -50 to 150.
    return Rect{-pivotPoint.x * s.x, -pivotPoint.y * s.y, s.x, s.y};
}

float RectTransform::localRotationZ() const
{
    return transform()->localEulerAngles().z;
}

void RectTransform::SetLocalRotationZ(float degrees)
{
    transform()->SetLocalEulerAngles({0, 0, degrees});
}

Vec3 RectTransform::localScale() const
{
    return transform()->localScale();
}

void RectTransform::SetLocalScale(Vec3 value)
{
    transform()->SetLocalScale(value);
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) const
{
    const Rect r = rect();
    const Transform* t = transform();
    corners[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::WorldRect() const
{
    Vec3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // A rotated rectangle yields its axis-aligned bounds, which can be larger than the rectangle
    // itself.
    for (const Vec3& p : c) {
        x0 = std::fmin(x0, p.x);
        x1 = std::fmax(x1, p.x);
        y0 = std::fmin(y0, p.y);
        y1 = std::fmax(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vec2 RectTransform::LocalToWorldPoint(Vec2 local) const
{
    return transform()->TransformPoint(Vec3(local, 0)).xy();
}

Vec2 RectTransform::WorldToLocalPoint(Vec2 world) const
{
    // Screen canvases are flat: the point is taken in the element's plane.
    const Transform* t = transform();
    const Vec3 origin = t->position();
    return t->InverseTransformPoint(Vec3(world, origin.z)).xy();
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const
{
    const Vec3 s = transform()->lossyScale();
    // A scale of zero cannot be inverted, so a collapsed element contains no point.
    if (s.x == 0 || s.y == 0) {
        return false;
    }
    return rect().Contains(WorldToLocalPoint(world));
}

RectTransform* RectTransform::parentRect() const
{
    const GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    const uint64_t now = structureStamp.load(std::memory_order_relaxed);
    // One being removed may still be found until the end of the frame: such a parent is looked up anew.
    if (parent != parentObjectSeen || now != parentSeenAt ||
        (parentSeen != nullptr && parentSeen->IsDestroying())) {
        // A null result is remembered too; it holds until the parent object changes or a
        // RectTransform is made or removed.
        parentSeen = parent ? parent->GetComponent<RectTransform>() : nullptr;
        parentObjectSeen = parent;
        parentSeenAt = now;
    }
    return parentSeen;
}

void RectTransform::ForceUpdateRectTransforms()
{
    ApplyLayout();
    ApplyToChildren();
}

void RectTransform::ForceRebuildLayout()
{
    Engine::Current().Service<UiService>().LayoutSubtree(*gameObject());
}

Vec2 RectTransform::AnchorReference(const RectTransform* parent) const
{
    if (parent == nullptr) {
        return {};
    }
    const Rect p = parent->rect();
    // The reference is the point where an anchored position of zero puts the pivot. A parent 400
    // wide with a central pivot starts at -200; anchors 0 and 0.5 with pivot 0.5 give a share of
    // 0.25, so x is -100.
    const Vec2 share = LerpVec(minAnchor, maxAnchor, pivotPoint);
    return Vec2(p.x, p.y) + Mul(Vec2(p.width, p.height), share);
}

void RectTransform::Absorb() const
{
    if (!written || gameObject() == nullptr) {
        return;
    }
    const Vec2 local = transform()->localPosition().xy();
    const RectTransform* parent = parentRect();
    if (parent != writtenParent) {
        // Reparented: the Transform kept its pose, so the anchored position follows from it.
        writtenReference = AnchorReference(parent);
        writtenParent = parent;
        anchored = local - writtenReference;
        LayoutChanged();
    } else if (local != writtenLocal) {
        // Moved directly: with reference -100 and a written x of -70, a Transform now at -50 gives
        // an anchored x of 50. The reference of the last write is used, so a parent resized since
        // then does not distort the result.
        anchored = local - writtenReference;
        LayoutChanged();
    }
    writtenLocal = local;
}

void RectTransform::ApplyLayout()
{
    if (gameObject() == nullptr) {
        return;
    }
    // An element laid out before its Awake (made on an inactive object) is watched from now on.
    gameObject()->MarkRectLayout();
    Absorb();
    const RectTransform* parent = parentRect();
    const Vec2 reference = AnchorReference(parent);
    const Vec2 local = reference + anchored;
    Transform* t = transform();
    const Vec3 current = t->localPosition();
    // The Transform's own z is kept. Writing just on a difference leaves the layout counter alone
    // when nothing moved.
    if (current.x != local.x || current.y != local.y) {
        t->SetLocalPosition({local.x, local.y, current.z});
        LayoutChanged();
    }
    // This record must match what was written, or the next Absorb would take this write for an
    // outside move.
    writtenLocal = local;
    writtenReference = reference;
    writtenParent = parent;
    written = true;
}

void RectTransform::ApplyToChildren()
{
    if (gameObject() == nullptr) {
        return;
    }
    for (const auto& child : gameObject()->children()) {
        if (RectTransform* r = child->GetComponent<RectTransform>()) {
            // The parent is placed before its children. A child without a RectTransform ends its
            // branch, so rectangles below it are not visited.
            r->ApplyLayout();
            r->ApplyToChildren();
        }
    }
}

} // namespace engine
