#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Math.h"

namespace engine {

class GameObject;

// The state of one touch as canvas elements see it, from press to release.
struct PointerEventData {
    // Current and press positions in screen pixels (origin bottom-left); movement since the last frame.
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    // The object the touch is over (the topmost raycast target), as of the last raycast.
    Handle<GameObject> pointerCurrentRaycast;
    // The object that took the press, the object first hit, and the object that takes the drag.
    Handle<GameObject> pointerPress;
    Handle<GameObject> rawPointerPress;
    Handle<GameObject> pointerDrag;
    bool dragging = false;
    // False once a drag began elsewhere than the pressed element, so releasing does not click it.
    bool eligibleForClick = false;
};

} // namespace engine
