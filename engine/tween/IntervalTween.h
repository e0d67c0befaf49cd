#pragma once

#include "engine/tween/TweenCore.h"

namespace engine {

// A tween that writes nothing: a timed wait whose callbacks do the work (delayed calls, sequence intervals).
class IntervalTween final : public TweenCore {
public:
    explicit IntervalTween(float seconds) { duration = seconds; }

protected:
    void Evaluate(int, double, bool, bool) override {}
};

} // namespace engine
