#pragma once

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves the content rectangle inside the viewport (the own rectangle unless one is
// set), on the enabled axes. Past the content's edges it stretches like rubber (elastic) and springs back
// after release, stops hard (clamped) or runs on (unrestricted); after release it glides with decaying
// velocity (inertia). Positions are normalised 0..1 (0 = left / bottom, 1 = right / top). Items inside may
// forward their drag events here so a drag starting on an item scrolls the list. The content is a child of
// the viewport. Runs on real time.
class ScrollRect : public Cloneable<ScrollRect>,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    enum class MovementType {
        Unrestricted,
        Elastic,
        Clamped
    };

    ScrollRect() = default;
    // A copy starts without listeners and at rest.
    ScrollRect(const ScrollRect& other);

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes to spring back inside the limits.
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;

    // Canvas units per second.
    Vec2 velocity() const { return speed; }
    void SetVelocity(Vec2 value) { speed = value; }
    void StopMovement() { speed = {}; }
    bool isDragging() const { return dragging; }

    Vec2 normalizedPosition();
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    // Moves the content; onValueChanged follows at the next late update.
    void SetNormalizedPosition(Vec2 value);
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    // Moves the content without raising onValueChanged.
    void SetNormalizedPositionWithoutEvent(Vec2 value);
    void SetVerticalNormalizedPositionWithoutEvent(float value);
    void SetHorizontalNormalizedPositionWithoutEvent(float value);
    // Shows the top of the content and stops any movement (no event).
    void ScrollToTop();

    // The content's bounds in the viewport's local space, grown to at least the viewport's size.
    Rect contentRect();
    // The viewport's rectangle in its own local space.
    Rect viewRect() const;

    // Raised with the normalised position when the content moved.
    Event<Vec2> onValueChanged;
    // Raised as drags begin, move and end (forwarded drags included).
    Event<PointerEventData&> onBeginDrag;
    Event<PointerEventData&> onDrag;
    Event<PointerEventData&> onEndDrag;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    void UpdateBounds();
    // How far the content must move to be back inside the limits after moving by delta.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 anchored);
    void SetAxisNormalized(int axis, float value);
    float AxisNormalized(int axis);
    void UpdatePrevious();

    Vec2 speed;
    bool dragging = false;
    Vec2 pointerStart;
    Vec2 contentStart;
    Rect viewBounds;
    Rect contentBounds;
    Rect previousView;
    Rect previousContent;
    Vec2 previousPosition;
    bool havePrevious = false;
};

} // namespace engine
