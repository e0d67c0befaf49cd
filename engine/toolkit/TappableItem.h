#pragma once

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A button of the sprite toolkit: raises `pressed` when a touch goes down on it, `released` when that
// touch ends, and `clicked` when it ends on it as well. It needs an enabled tap shape (TapCollider or a
// physics collider) on its active object; touches go to the nearest item under the finger, through the
// UI cameras, and the global UI input switch can silence every item at once.
//
// An item with a parent item passes its touches up: the parent (and its own parent, and so on) is
// pressed, dragged and released with it, so a drag that starts on a child drives the parent (a scroll
// area's background under its rows). Only the touched item itself is clicked.
class TappableItem : public Cloneable<TappableItem> {
public:
    TappableItem() = default;
    // A copy keeps the parent item, not the subscribers or the touch state.
    TappableItem(const TappableItem& other) : Cloneable<TappableItem>(other), parentItem(other.parentItem) {}

    Event<TappableItem&> clicked;
    Event<TappableItem&> pressed;
    Event<TappableItem&> released;
    // The touch that holds this item moved (after TouchPosition and TouchWorldPosition were updated).
    Event<TappableItem&> dragged;

    // The item that also receives this item's press, drags and release (none by default).
    Handle<TappableItem> parentItem;

    // True between the press and the end of the touch.
    bool IsPressed() const { return held; }
    // Screen pixel (origin bottom-left) of the touch holding this item, last known.
    Vec2 TouchPosition() const { return touchScreen; }
    // The same point in world space, through the camera the touch hit the item with.
    Vec2 TouchWorldPosition() const { return touchWorld; }

private:
    friend class TapDispatcher;
    bool held = false;
    Vec2 touchScreen;
    Vec2 touchWorld;
};

} // namespace engine
