#pragma once

#include "engine/base/Math.h"

namespace engine {
class TappableItem;
}

// The press feedback of the toolkit's buttons: a button shrinks (or darkens) while pressed and comes
// back when released. These are the operations the game has always called as ManagerUtilities'
// HandleDownScale, HandleButtonScaleAssign and so on; they keep those names here, with the job they
// belong to. Static only; runs on the main thread.
class ButtonPressFeedback {
public:
    // Tint of a pressed button: (147, 123, 65) out of 255.
    static constexpr engine::Color buttonDownColor{0.5764706f, 0.48235294f, 0.25490198f, 1.0f};
    // Tint of a released button: (187, 172, 99) out of 255.
    static constexpr engine::Color buttonUpColor{0.73333335f, 0.6745098f, 0.3882353f, 1.0f};

    // Scales the item's object to 0.9 (release: back to 1) over 0.25 s, ease OutBack.
    static void HandleDownScale(engine::TappableItem& clickedItem);
    static void HandleReleaseScale(engine::TappableItem& clickedItem);
    // Subscribes (removes) the scale feedback to the item's press and release events.
    static void HandleButtonScaleAssign(engine::TappableItem* button);
    static void HandleButtonScaleRemove(engine::TappableItem* button);
    // Tints the item's toolkit sprite to buttonDownColor (release: buttonUpColor) over 0.25 s, ease
    // OutCubic; nothing without a sprite.
    static void HandleDownColor(engine::TappableItem& clickedItem);
    static void HandleReleaseColor(engine::TappableItem& clickedItem);
    // Subscribes (removes) the colour feedback to the item's press and release events.
    static void HandleButtonColorAssign(engine::TappableItem* button);
    static void HandleButtonColorRemove(engine::TappableItem* button);
};
