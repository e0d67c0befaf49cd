#pragma once

#include "engine/base/KeyIndex.h"

namespace engine {

class TweenCore;

// A tween counts in the index while it is active (neither finished nor killed, its target alive).
struct TweenIsLive {
    bool operator()(const TweenCore& tween) const;
};

// The tweens of each key (a tween's target or owning object), in the order they were added, for the
// TweenManager (see KeyIndex).
using TweenKeyIndex = KeyIndex<TweenCore, TweenIsLive>;

} // namespace engine
