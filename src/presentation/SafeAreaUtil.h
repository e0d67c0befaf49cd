#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

// Pulls the edges of a canvas rectangle in by the screen's unsafe margins (notch, rounded corners,
// system bars) once, when the object starts. Sits on an object with a RectTransform under a Canvas; the
// safe area comes from the device layer. The first mode flag set decides which edges move; with none,
// all four do.
class SafeAreaUtil : public engine::Cloneable<SafeAreaUtil> {
public:
    void Start() override;

    // Fits the rectangle to the safe area, then raises OnSetSafeArea with the top and bottom insets.
    void SetupSafeArea();

    // Modes, checked in this order.
    bool TopHeightFullRect = false;    // the top edge moves down
    bool BottomHeightFullRect = false; // the bottom edge moves up
    bool LeftHeightFullRect = false;   // the left edge moves right
    bool HorizontalFullRect = false;   // the left and right edges move in
    bool TopHeightOnly = false;        // the rectangle grows taller by the top inset
    bool BottomHeightOnly = false;     // the rectangle grows taller by the bottom inset

    // Raised after each fit with the top and bottom insets in screen pixels.
    engine::Event<float, float> OnSetSafeArea;
};
