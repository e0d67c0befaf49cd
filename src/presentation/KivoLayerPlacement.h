#pragma once

#include "engine/base/Math.h"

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

    // (length of the matrix's first column, of its second column).
    engine::Vec2 Scale() const;
    // Degrees: 90 - atan2(d, c).
    float RotationDegrees() const;
    // A point (u, w), already taken relative to the registration offset, through the matrix; the layer
    // data's y points down, the result's up.
    engine::Vec2 Place(float u, float w) const;
};
