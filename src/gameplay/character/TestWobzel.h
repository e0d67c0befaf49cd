#pragma once

#include <string>

#include "engine/scene/Component.h"

// A figure of the hat test bench: remembers the animator frame its hat was last placed for, so the
// bench places a hat only when the figure's frame changes. Put on each figure by the bench.
class TestWobzel : public engine::Cloneable<TestWobzel> {
public:
    // The animator frame of the last hat placement (-1: none yet).
    int lastFrame = -1;
};
