#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips the canvas elements under its object to its rectangle (screen-aligned bounds of it): they draw only
// inside it and catch touches only inside it. A scroll view's viewport carries one.
class RectMask2D : public Cloneable<RectMask2D> {};

} // namespace engine
