#pragma once

#include <map>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/EngineService.h"

namespace engine {

class Camera;
class TappableItem;

// Routes touches to toolkit tappable items. A touch casts a ray through each UI camera, from the one
// drawn last; the nearest tap shape (lowest z) under it wins. Tap shapes are TapColliders and enabled
// physics colliders. If that shape's object has an enabled tappable item the item gets the touch,
// otherwise the shape is a blocker and the touch ends there. The item's parent items get the press,
// drags and release as well. The global UI input switch turns every item off (canvas UI is not
// affected).
class TapDispatcher : public EngineService {
public:
    // Global UI input switch for toolkit items.
    void SetInputEnabled(bool enabled) { inputEnabled = enabled; }
    bool InputEnabled() const { return inputEnabled; }

    // A finger went down, moved or went up at a screen pixel (origin bottom-left).
    void TouchDown(int finger, Vec2 screen);
    void TouchMove(int finger, Vec2 screen);
    void TouchUp(int finger, Vec2 screen);
    // Ends a touch without a click (the finger was cancelled or the app paused).
    void TouchCancel(int finger);

    // The item a touch at this screen pixel would reach, or null (nothing, a blocker, input off).
    TappableItem* HitTest(Vec2 screen) const;

private:
    struct Hit {
        TappableItem* item = nullptr;
        Camera* camera = nullptr;
    };
    // A finger that holds an item: the touched item first, then its parent items.
    struct HeldTouch {
        std::vector<Handle<TappableItem>> items;
        Handle<Camera> camera;
        Vec2 screen;
    };
    Hit FindHit(Vec2 screen) const;
    static void Place(TappableItem& item, const HeldTouch& touch);

    std::map<int, HeldTouch> down;
    bool inputEnabled = true;
};

} // namespace engine
