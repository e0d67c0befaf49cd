#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
} // namespace engine

// The star balance on the airstrike screen: a canvas label that shows the number with group separators,
// set at once or counted to a new value over half a second, as the title's and the store's counters do.
class AirstrikeStarCounter : public engine::Cloneable<AirstrikeStarCounter> {
public:
    // Shows `value` at once ("N0") and remembers it as the shown number.
    void SetStarDisplay(int value);
    // Stops a running count and counts from the number shown now to `value` over 0.5 s.
    void SetStarValueTween(int value);

    // The label; nothing is shown without one.
    engine::Handle<engine::Text> StarText;
    // The number on screen.
    int displayValue = 0;
    // The number the running count has reached.
    int updateValue = 0;
    // The running count, if any.
    engine::Tween updateTween;
};
