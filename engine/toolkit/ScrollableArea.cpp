/*
 * Converts between a scroll value and the container's local position along one axis. Set values go
 * through Apply, which moves the content from the value; touches arrive as events of the
 * background item and go through Drag, which moves the content first and derives the value from
 * it. LateUpdate settles what events miss: it follows a changed background item, ends a drag whose
 * release never came, and returns content to the value's place when no finger is down. The press
 * anchors, dragStartAxis and dragStartCoordinate, are shared by BeginDrag, Drag and Apply.
 */
#include "engine/toolkit/ScrollableArea.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"

namespace engine {

// The subscribed item and tokens are left out because those handlers capture the source's `this`;
// the copy subscribes for itself in Start or OnEnable.
ScrollableArea::ScrollableArea(const ScrollableArea& other)
    : Cloneable<ScrollableArea>(other), scrollAxis(other.scrollAxis), content(other.content),
      explicitItem(other.explicitItem), contentLength(other.contentLength),
      visibleLength(other.visibleLength), value(other.value)
{}

void ScrollableArea::SetContentContainer(GameObject* container)
{
    content = Handle<GameObject>(container);
    SetContentCoordinate(CoordinateFor(value));
}

TappableItem* ScrollableArea::backgroundItem() const
{
    if (TappableItem* item = explicitItem.Get()) {
        return item;
    }
    return gameObject() != nullptr ? gameObject()->GetComponent<TappableItem>() : nullptr;
}

void ScrollableArea::SetBackgroundItem(TappableItem* item)
{
    explicitItem = Handle<TappableItem>(item);
    // An inactive area only remembers the item; OnEnable subscribes to it later.
    if (isActiveAndEnabled()) {
        Subscribe();
    }
}

void ScrollableArea::SetContentLength(float length)
{
    // An infinite length would make the range infinite, and value 0 times that is NaN, which would
    // end up in the position.
    contentLength = std::isfinite(length) ? length : 0.0f;
    // Mid-drag the content stays under the finger; the next Drag uses the new range, and
    // LateUpdate places the content after the release.
    if (!dragging) {
        SetContentCoordinate(CoordinateFor(value));
    }
}

void ScrollableArea::SetVisibleAreaLength(float length)
{
    visibleLength = std::isfinite(length) ? length : 0.0f;
    if (!dragging) {
        SetContentCoordinate(CoordinateFor(value));
    }
}

float ScrollableArea::MeasureContentLength() const
{
    GameObject* container = content.Get();
    if (container == nullptr) {
        return 0.0f;
    }
    const Transform* space = container->transform()->parent();
    bool any = false;
    float lo = 0;
    float hi = 0;
    for (const Renderer* renderer : container->GetComponentsInChildren<Renderer>()) {
        if (!renderer->enabled()) {
            continue;
        }
        const Bounds b = renderer->WorldBounds();
        // All four corners are needed when the parent is rotated: under a parent turned 45
        // degrees, the min and max corners of a unit square share the same local y, while the
        // other two lie 1.41 apart.
        for (const Vec3 corner : {b.min(), b.max(), Vec3(b.min().x, b.max().y, b.min().z),
                                  Vec3(b.max().x, b.min().y, b.min().z)}) {
            const Vec3 local = space != nullptr ? space->InverseTransformPoint(corner) : corner;
            const float along = scrollAxis == ScrollAxis::Horizontal ? local.x : local.y;
            // The first corner seeds both ends, so content spanning 5 to 8 measures 3, not 8 from
            // the origin.
            lo = any ? std::min(lo, along) : along;
            hi = any ? std::max(hi, along) : along;
            any = true;
        }
    }
    return any ? hi - lo : 0.0f;
}

void ScrollableArea::SetValue(float newValue)
{
    if (Apply(newValue)) {
        valueChanged.Raise(*this);
    }
}

void ScrollableArea::SetValueWithoutEvent(float newValue)
{
    Apply(newValue);
}

bool ScrollableArea::Apply(float newValue)
{
    const float clamped = std::isfinite(newValue) ? Clamp01(newValue) : value;
    const bool changed = clamped != value;
    value = clamped;
    // Runs even when the value is unchanged, which pulls back content dragged past an end.
    SetContentCoordinate(CoordinateFor(value));
    if (dragging) {
        // A value set during a drag moves the content; the finger carries on from there.
        if (TappableItem* item = subscribedItem.Get()) {
            dragStartAxis = AxisOf(item->TouchWorldPosition());
        }
        // Read after the move: with the old anchors the next Drag would throw the content back to
        // where the finger had taken it.
        dragStartCoordinate = ContentCoordinate();
    }
    return changed;
}

void ScrollableArea::Start()
{
    Subscribe();
}

void ScrollableArea::OnEnable()
{
    Subscribe();
}

void ScrollableArea::OnDisable()
{
    // Once unsubscribed, no release can arrive, so a running drag is ended here and `released`
    // still follows `pressed`.
    Unsubscribe();
    if (dragging) {
        EndDrag();
    }
}

void ScrollableArea::LateUpdate()
{
    // Items created after the area (or added to its object later) are picked up here.
    if (subscribedItem.Get() != backgroundItem()) {
        Subscribe();
    }
    // The touch was cancelled, or its item went away, without a release.
    if (dragging) {
        TappableItem* item = subscribedItem.Get();
        if (item == nullptr || !item->IsPressed()) {
            EndDrag();
        }
    }
    // Tested again after the cancel check, so a drag ended just above settles in this same frame.
    if (!dragging) {
        const float rest = CoordinateFor(value);
        if (content.Get() != nullptr && ContentCoordinate() != rest) {
            SetContentCoordinate(rest);
        }
    }
}

void ScrollableArea::Subscribe()
{
    // Start, OnEnable, SetBackgroundItem and LateUpdate can all lead here; removing first keeps a
    // single set of handlers.
    Unsubscribe();
    TappableItem* item = backgroundItem();
    if (item == nullptr) {
        return;
    }
    subscribedItem = Handle<TappableItem>(item);
    pressToken = item->pressed.Add([this](TappableItem& touched) { BeginDrag(touched); });
    dragToken = item->dragged.Add([this](TappableItem& touched) { Drag(touched); });
    releaseToken = item->released.Add([this](TappableItem&) {
        // The press may have been ignored by BeginDrag, or LateUpdate may already have ended the
        // drag.
        if (dragging) {
            EndDrag();
        }
    });
}

void ScrollableArea::Unsubscribe()
{
    if (TappableItem* item = subscribedItem.Get()) {
        item->pressed.Remove(pressToken);
        item->dragged.Remove(dragToken);
        item->released.Remove(releaseToken);
    }
    subscribedItem.Reset();
}

void ScrollableArea::BeginDrag(TappableItem& item)
{
    if (!isActiveAndEnabled()) {
        return;
    }
    dragging = true;
    dragStartAxis = AxisOf(item.TouchWorldPosition());
    dragStartCoordinate = ContentCoordinate();
    pressed.Raise(*this);
}

void ScrollableArea::Drag(TappableItem& item)
{
    if (!dragging || content.Get() == nullptr) {
        return;
    }
    const float range = Range();
    if (range <= 0) {
        return;
    }
    // Measured from the press rather than added up per event, so rounding does not build up.
    const float coordinate = dragStartCoordinate + (AxisOf(item.TouchWorldPosition()) - dragStartAxis);
    SetContentCoordinate(coordinate);
    // Inverse of CoordinateFor. With range 6 and a horizontal axis, coordinate -3 gives 0.5;
    // coordinate 1 gives -0.17, clamped to 0 while the content stays at 1.
    const float fromCoordinate =
        scrollAxis == ScrollAxis::Horizontal ? -coordinate / range : coordinate / range;
    const float clamped = Clamp01(fromCoordinate);
    if (clamped != value) {
        value = clamped;
        valueChanged.Raise(*this);
    }
}

void ScrollableArea::EndDrag()
{
    // Cleared before the event, so a handler that sets the value does not re-anchor a finished
    // drag.
    dragging = false;
    released.Raise(*this);
}

float ScrollableArea::Range() const
{
    return std::max(0.0f, contentLength - visibleLength);
}

float ScrollableArea::CoordinateFor(float forValue) const
{
    const float offset = forValue * Range();
    return scrollAxis == ScrollAxis::Horizontal ? -offset : offset;
}

float ScrollableArea::ContentCoordinate() const
{
    const GameObject* container = content.Get();
    if (container == nullptr) {
        return 0.0f;
    }
    const Vec3 p = container->transform()->localPosition();
    return scrollAxis == ScrollAxis::Horizontal ? p.x : p.y;
}

void ScrollableArea::SetContentCoordinate(float coordinate)
{
    GameObject* container = content.Get();
    if (container == nullptr) {
        return;
    }
    Vec3 p = container->transform()->localPosition();
    if (scrollAxis == ScrollAxis::Horizontal) {
        p.x = coordinate;
    } else {
        p.y = coordinate;
    }
    container->transform()->SetLocalPosition(p);
}

float ScrollableArea::AxisOf(Vec2 world) const
{
    const GameObject* container = content.Get();
    const Transform* space = container != nullptr ? container->transform()->parent() : nullptr;
    // Finger travel must be in the units of the container's local position: under a parent scaled
    // by 2, one world unit moves the content by 0.5.
    const Vec3 local = space != nullptr ? space->InverseTransformPoint(Vec3(world, 0)) : Vec3(world, 0);
    return scrollAxis == ScrollAxis::Horizontal ? local.x : local.y;
}

} // namespace engine
