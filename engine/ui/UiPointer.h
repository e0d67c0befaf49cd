#pragma once

#include "engine/base/Math.h"

namespace engine {

// The primary touch as the canvas UI reads it each frame: position in screen pixels (origin bottom-left),
// whether it went down this frame, is held, or went up this frame.
struct UiPointer {
    Vec2 position;
    bool down = false;
    bool held = false;
    bool up = false;
};

} // namespace engine
