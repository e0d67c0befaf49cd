#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace engine {

// A button of the sprite toolkit: raises `pressed` when a touch goes down on it, `released` when that
// touch ends, and `clicked` when it ends on it as well. It needs an enabled tap shape (TapCollider) on its
// active object; touches go to the nearest item under the finger, through the UI cameras, and the global
// UI input switch can silence every item at once.
class TappableItem : public Cloneable<TappableItem> {
public:
    Event<TappableItem&> clicked;
    Event<TappableItem&> pressed;
    Event<TappableItem&> released;

    // True between the press and the end of the touch.
    bool IsPressed() const { return held; }
    std::string ClassName() const override { return "TappableItem"; }

private:
    friend class TapDispatcher;
    bool held = false;
};

} // namespace engine
