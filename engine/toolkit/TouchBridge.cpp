/*
 * Turns the primary touch's state in each platform pump into down, move, up and cancel calls on
 * the TapDispatcher, using 0 as the first argument throughout.
 */
#include "engine/toolkit/TouchBridge.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/TapDispatcher.h"

namespace engine {

TouchBridge::TouchBridge()
{
    InputSystem::Current();
}

void TouchBridge::OnPlatformPump()
{
    InputSystem& input = InputSystem::Current();
    TapDispatcher& taps = Engine::Current().Service<TapDispatcher>();
    if (input.GetTouchDown()) {
        taps.TouchDown(0, input.TouchPosition());
    }
    if (input.GetTouch() && !input.GetTouchDown() && !input.GetTouchUp()) {
        taps.TouchMove(0, input.TouchPosition());
    }
    if (input.GetTouchUp()) {
        taps.TouchUp(0, input.TouchPosition());
    } else if (wasHeld && !input.GetTouch() && !input.GetTouchDown()) {
        // The touch was held at the last pump and is now gone without an up.
        taps.TouchCancel(0);
    }
    wasHeld = input.GetTouch();
}

} // namespace engine
