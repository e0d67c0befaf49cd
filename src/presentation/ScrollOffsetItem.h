#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine

// Bends a vertical list: an item's side decorations move sideways with the item's height in the scroll
// view, so the list looks curved. Runs after every frame's updates; the airstrike screen also calls
// UpdatePosition right after filling its lists.
class ScrollOffsetItem : public engine::Cloneable<ScrollOffsetItem> {
public:
    void LateUpdate() override;

    // Places the decorations for the item's current height in the view.
    void UpdatePosition();

    engine::Handle<engine::RectTransform> LeftOffset;
    engine::Handle<engine::RectTransform> LeftOffsetB;
    engine::Handle<engine::RectTransform> RightOffset;
    // The item's rectangle (its own when none) and the scroll view above it (the nearest when none).
    engine::Handle<engine::RectTransform> item;
    engine::Handle<engine::ScrollRect> scroller;
};
