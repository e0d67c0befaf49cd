#pragma once

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class TappableItem;

// Direction a scrollable area moves its content in.
enum class ScrollAxis {
    Horizontal,
    Vertical
};

// A toolkit list that scrolls its content container along one axis. Value 0 shows the start of the
// content (its left or top end) and 1 the far end: the container's local x is -value × (content length
// - visible length) when horizontal, its local y +value × that range when vertical, its other
// coordinates untouched. Lengths are in the container's parent space. With content no longer than the
// visible area the container stays at 0.
//
// A touch on the background item (the area object's own item unless another is set, and any item that
// has it as parent item) drags the content with the finger. While dragging the content may follow the
// finger past either end; the value itself stays within 0..1, and the content goes back to the value's
// place once the finger is up, after that frame's updates, unless the value is set first.
class ScrollableArea : public Cloneable<ScrollableArea> {
public:
    ScrollableArea() = default;
    // A copy keeps the settings and the value, not the subscribers, the touch or the drag.
    ScrollableArea(const ScrollableArea& other);

    ScrollAxis scrollAxis = ScrollAxis::Vertical;

    // Raised when the value changes by a drag or by SetValue.
    Event<ScrollableArea&> valueChanged;
    // A finger went down on the area, or left it (released or cancelled).
    Event<ScrollableArea&> pressed;
    Event<ScrollableArea&> released;

    // Object moved by the value (normally a child of the area); none moves nothing.
    GameObject* contentContainer() const { return content.Get(); }
    void SetContentContainer(GameObject* container);
    // The item whose touches drag the area; none means the area object's own item.
    TappableItem* backgroundItem() const;
    void SetBackgroundItem(TappableItem* item);

    float ContentLength() const { return contentLength; }
    void SetContentLength(float length);
    float VisibleAreaLength() const { return visibleLength; }
    void SetVisibleAreaLength(float length);
    // Extent along the axis of the active renderers under the content container, in its parent
    // space (0 without content).
    float MeasureContentLength() const;

    float Value() const { return value; }
    // Sets the value (clamped to 0..1) and moves the content; raises valueChanged when it changed.
    void SetValue(float newValue);
    // The same without raising valueChanged.
    void SetValueWithoutEvent(float newValue);
    // A finger is on the area.
    bool IsDragging() const { return dragging; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Subscribe();
    void Unsubscribe();
    void BeginDrag(TappableItem& item);
    void Drag(TappableItem& item);
    void EndDrag();
    // Distance the content can travel (0 when it fits).
    float Range() const;
    // The container's coordinate along the axis for a value.
    float CoordinateFor(float forValue) const;
    float ContentCoordinate() const;
    void SetContentCoordinate(float coordinate);
    // Point along the axis in the container's parent space.
    float AxisOf(Vec2 world) const;
    bool Apply(float newValue);

    Handle<GameObject> content;
    Handle<TappableItem> explicitItem;
    Handle<TappableItem> subscribedItem;
    int pressToken = 0;
    int dragToken = 0;
    int releaseToken = 0;
    float contentLength = 0;
    float visibleLength = 0;
    float value = 0;
    bool dragging = false;
    float dragStartAxis = 0;
    float dragStartCoordinate = 0;
};

} // namespace engine
