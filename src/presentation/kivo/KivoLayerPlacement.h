#pragma once

#include "engine/base/Math.h"

namespace engine {
class Transform;
}

// Where a Kivo layer is placed on a frame: its matrix (a, b, c, d) and position (x, y). The world sprite,
// the canvas sprite and the canvas image all keep one, so they compare, measure and place points by
// the same rule.
struct KivoLayerPlacement {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const KivoLayerPlacement&) const = default;

    // A point (u, w), already taken relative to the registration offset, through the matrix; the layer
    // data's y points down, the result's up.
    engine::Vec2 Place(float u, float w) const;
};

// What both layer renderers keep between frames: the placement, the registration offset and the alpha
// last applied. Each is taken only when a new value arrives, so an unchanged frame redoes nothing.
struct KivoLayerState {
    KivoLayerPlacement placement;
    engine::Vec2 offset;
    // The offset changed since the placement was last taken.
    bool offsetChanged = false;
    float alpha = 1.0f;

    // A layer switching to an item with another registration point must not keep the old one.
    void SetOffset(engine::Vec2 value);
    // Takes `next` and returns true when the geometry must be redone: the placement or the offset
    // changed, or `forced` is set.
    bool TakePlacement(const KivoLayerPlacement& next, bool forced);
    // Takes `value` and returns true when it differs from the alpha last taken.
    bool TakeAlpha(float value);
    // Puts the layer object at the placement's position (y flipped), keeping its depth.
    void PlaceObject(engine::Transform& object) const;
};
