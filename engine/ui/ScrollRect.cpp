/*
 * Scrolls a content rectangle inside a view rectangle by drag, by code or by its own momentum.
 * UpdateBounds measures both rectangles in the view's local space, and the limit and
 * normalised-position calculations work from those cached bounds, so they must be fresh
 * beforehand. Drag events place the content directly; LateUpdate then springs or glides it when no
 * drag is on, or samples the drag's speed for the later glide. LateUpdate also compares the
 * outcome with the snapshot kept by UpdatePrevious and raises onValueChanged on a difference,
 * which is why the setters without an event simply retake that snapshot.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Axis 0 is x, anything else y. Returning a reference lets the per-axis loops write through it.
float& Axis(Vec2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

float Axis(const Vec2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

float RectMin(const Rect& r, int axis)
{
    return axis == 0 ? r.x : r.y;
}

float RectSize(const Rect& r, int axis)
{
    return axis == 0 ? r.width : r.height;
}

// How far an elastic edge gives when pulled `overStretch` past it in a view of the given size.
float RubberDelta(float overStretch, float viewSize)
{
    if (viewSize <= 0) {
        return 0;
    }
    // Approaches the view size but does not reach it, however far the pull: in a view of 100, a
    // pull of 100 gives 1 - 1 / 1.55, about 35.5 units. Sign puts the direction back after fabs.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * Sign(overStretch);
}

// Critically damped spring towards the target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // The floor keeps an elasticity of zero from dividing by zero below.
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A polynomial approximation of exp(-x), which keeps the spring stable on long frames.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A step that crosses the target lands on it at rest, so the spring does not swing to the
    // other side.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

} // namespace

// Only settings are listed; speed, drag state and the snapshot take their defaults. A new setting
// must be added here or copies will lose it.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable(other), BeginDragHandler(), DragHandler(), EndDragHandler(), content(other.content),
      viewport(other.viewport), horizontal(other.horizontal), vertical(other.vertical),
      movementType(other.movementType), elasticity(other.elasticity), inertia(other.inertia),
      decelerationRate(other.decelerationRate)
{}

// Falls back to the object's own rectangle, adding one if needed, so callers use the result
// without a null check.
RectTransform* ScrollRect::View() const
{
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return gameObject()->GetOrAddComponent<RectTransform>();
}

Rect ScrollRect::viewRect() const
{
    return View()->rect();
}

void ScrollRect::UpdateBounds()
{
    RectTransform* view = View();
    viewBounds = view->rect();
    RectTransform* c = content.Get();
    if (c == nullptr) {
        // With equal bounds nothing is hidden, so normalised positions read 0.
        contentBounds = viewBounds;
        return;
    }
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    Vec2 lo = view->WorldToLocalPoint(corners[0].xy());
    Vec2 hi = lo;
    // All four corners are taken because rotated content can have its extremes at any of them.
    for (const Vec3& corner : corners) {
        const Vec2 p = view->WorldToLocalPoint(corner.xy());
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
    }
    // Content smaller than the view behaves as if it were the view's size, grown about its pivot.
    const Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Example: a view 300 high, content 100 high and pivot y 1 give diff 200, all of it added
        // below, so short content stays at the top.
        const float diff = RectSize(viewBounds, axis) - (Axis(hi, axis) - Axis(lo, axis));
        if (diff > 0) {
            Axis(lo, axis) -= diff * Axis(pivot, axis);
            Axis(hi, axis) += diff * (1.0f - Axis(pivot, axis));
        }
    }
    contentBounds = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Rect ScrollRect::contentRect()
{
    UpdateBounds();
    return contentBounds;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const
{
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    // The bounds are those of the last UpdateBounds, so delta must be counted from the position
    // the content had then.
    const float minX = contentBounds.xMin() + delta.x;
    const float maxX = contentBounds.xMax() + delta.x;
    const float minY = contentBounds.yMin() + delta.y;
    const float maxY = contentBounds.yMax() + delta.y;
    // The bounds are at least the view's size, so only one edge per axis can leave a gap. With the
    // view at 0..100 and content at 0..300, a delta of 20 opens a gap on the left and gives -20.
    if (horizontal) {
        if (minX > viewBounds.xMin()) {
            offset.x = viewBounds.xMin() - minX;
        } else if (maxX < viewBounds.xMax()) {
            offset.x = viewBounds.xMax() - maxX;
        }
    }
    if (vertical) {
        if (maxY < viewBounds.yMax()) {
            offset.y = viewBounds.yMax() - maxY;
        } else if (minY > viewBounds.yMin()) {
            offset.y = viewBounds.yMin() - minY;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 anchored)
{
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    const Vec2 current = c->anchoredPosition();
    if (!horizontal) {
        anchored.x = current.x;
    }
    if (!vertical) {
        anchored.y = current.y;
    }
    // Writes and measures again only on a real move, so that later reads in the same call see the
    // new place.
    if (anchored != current) {
        c->SetAnchoredPosition(anchored);
        UpdateBounds();
    }
}

float ScrollRect::AxisNormalized(int axis)
{
    UpdateBounds();
    const float contentSize = RectSize(contentBounds, axis);
    const float viewSize = RectSize(viewBounds, axis);
    const float contentMin = RectMin(contentBounds, axis);
    const float viewMin = RectMin(viewBounds, axis);
    // Nothing is hidden, and dividing by the difference would be a division by zero.
    if (contentSize <= viewSize) {
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    // Example: view 0..100 and content -50..250 give 50 / 200 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

// Inverse of AxisNormalized: for 0.25 with 200 hidden units the content's low edge goes 50 below
// the view's. The value is not clamped, and the axis moves even when horizontal or vertical is
// off.
void ScrollRect::SetAxisNormalized(int axis, float value)
{
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    UpdateBounds();
    const float hidden = RectSize(contentBounds, axis) - RectSize(viewBounds, axis);
    const float wantedMin = RectMin(viewBounds, axis) - value * hidden;
    const float move = wantedMin - RectMin(contentBounds, axis);
    Vec2 position = c->anchoredPosition();
    if (std::fabs(move) > 0.01f) {
        Axis(position, axis) += move;
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

Vec2 ScrollRect::normalizedPosition()
{
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

float ScrollRect::horizontalNormalizedPosition()
{
    return AxisNormalized(0);
}

float ScrollRect::verticalNormalizedPosition()
{
    return AxisNormalized(1);
}

void ScrollRect::SetNormalizedPosition(Vec2 value)
{
    SetAxisNormalized(0, value.x);
    SetAxisNormalized(1, value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    SetAxisNormalized(0, value);
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    SetAxisNormalized(1, value);
}

// Retaking the snapshot leaves LateUpdate no difference to report. A move made earlier and not yet
// reported is swallowed too.
void ScrollRect::SetNormalizedPositionWithoutEvent(Vec2 value)
{
    SetNormalizedPosition(value);
    UpdatePrevious();
}

void ScrollRect::SetVerticalNormalizedPositionWithoutEvent(float value)
{
    SetAxisNormalized(1, value);
    UpdatePrevious();
}

void ScrollRect::SetHorizontalNormalizedPositionWithoutEvent(float value)
{
    SetAxisNormalized(0, value);
    UpdatePrevious();
}

void ScrollRect::ScrollToTop()
{
    // Leftover speed would carry the content away from the top at the next late update.
    StopMovement();
    SetVerticalNormalizedPositionWithoutEvent(1.0f);
}

void ScrollRect::UpdatePrevious()
{
    UpdateBounds();
    previousView = viewBounds;
    previousContent = contentBounds;
    previousPosition = content ? content->anchoredPosition() : Vec2();
    havePrevious = true;
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    if (!isActiveAndEnabled() || !content) {
        return;
    }
    UpdateBounds();
    // Kept in the view's local space, so that pointer travel and content travel share the same
    // units under a scaled canvas.
    pointerStart = View()->WorldToLocalPoint(data.position);
    contentStart = content->anchoredPosition();
    dragging = true;
    onBeginDrag.Raise(data);
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    if (!dragging || !isActiveAndEnabled() || !content) {
        return;
    }
    const Vec2 local = View()->WorldToLocalPoint(data.position);
    UpdateBounds();
    // Counted from where the drag began rather than added up per event, so edge corrections do not
    // accumulate.
    Vec2 position = contentStart + (local - pointerStart);
    const Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (Axis(offset, axis) != 0) {
                // The offset has already pulled the content back to the edge; this gives part of
                // it back. 100 units too far in a view of 100 ends about 35.5 past the edge.
                Axis(position, axis) -= RubberDelta(Axis(offset, axis), RectSize(viewBounds, axis));
            }
        }
    }
    SetContentPosition(position);
    onDrag.Raise(data);
}

void ScrollRect::OnEndDrag(PointerEventData& data)
{
    // A drag cut short by OnDisable has already cleared the flag, so its late end raises nothing.
    if (!dragging) {
        return;
    }
    dragging = false;
    onEndDrag.Raise(data);
}

void ScrollRect::OnEnable()
{
    UpdatePrevious();
}

void ScrollRect::OnDisable()
{
    dragging = false;
    speed = {};
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!dragging && (offset != Vec2() || speed != Vec2()) && dt > 0) {
        const Vec2 start = c->anchoredPosition();
        Vec2 position = start;
        for (int axis = 0; axis < 2; ++axis) {
            // A reference into speed, so the spring and the glide carry their velocity to the next
            // frame.
            float& v = Axis(speed, axis);
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                Axis(position, axis) =
                    SmoothDamp(Axis(start, axis), Axis(start, axis) + Axis(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1.0f) {
                    v = 0;
                }
            } else if (inertia) {
                // Raising to dt makes the decay independent of frame rate: at 0.135, a speed of
                // 100 is 13.5 after one second, whatever the number of frames.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1.0f) {
                    v = 0;
                }
                Axis(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The glide may have crossed an edge. The bounds still describe start, as nothing has
            // been written yet, so the delta is taken from there.
            offset = CalculateOffset(position - start);
            position += offset;
        }
        SetContentPosition(position);
    }
    if (dragging && inertia && dt > 0) {
        // Blends in the latest frame's speed, by about 0.17 at 60 frames a second and fully from
        // 0.1 s on. Holding still before release therefore lets the speed fade.
        const Vec2 moved = (c->anchoredPosition() - previousPosition) / dt;
        speed = Vec2::Lerp(speed, moved, Clamp01(dt * 10.0f));
    }
    if (!havePrevious || !(viewBounds == previousView) || !(contentBounds == previousContent) ||
        c->anchoredPosition() != previousPosition) {
        // The snapshot is taken before the event, so a listener that scrolls again is noticed at
        // the next late update.
        UpdatePrevious();
        onValueChanged.Raise(normalizedPosition());
    }
}

} // namespace engine
