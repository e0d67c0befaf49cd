#pragma once

#include "engine/base/Math.h"

// How a layer renderer's own colour takes part in the drawing.
enum class KivoSpriteColorMode {
    // The key frames decide colour and alpha.
    Normal = 0,
    // The renderer's current colour replaces the tint colour, at full strength.
    OverrideColor = 1,
    // The alpha is taken from the key frames afresh each draw.
    OverrideAlpha = 2,
    // Both of the above.
    OverrideColorAndAlpha = 3,
};

// What a layered animator talks to on each layer object: the renderer that shows one layer.
// Implemented by the world-sprite and the canvas renderers.
class IKivoSprite {
public:
    virtual ~IKivoSprite() = default;

    // The library item's registration offset, in world units; used by the next geometry update.
    virtual void SetOffset(engine::Vec2 offset) = 0;
    // The layer's 2x2 matrix and position (world units, y down). Rebuilds geometry only when something
    // changed or `forced` is set.
    virtual void SetTransform(float mA, float mB, float mC, float mD, float mX, float mY, bool forced) = 0;
    // The renderer's current colour.
    virtual engine::Color GetColor() const = 0;
    // Alpha `a`, and a tint toward `tintColor` by `tintPercent` (clamped to 0..1).
    virtual void SetColor(float a, engine::Color tintColor, float tintPercent) = 0;
    // Visibility flag of the key frame in effect.
    virtual void SetVisibility(bool visible) = 0;
    virtual KivoSpriteColorMode GetColorMode() const = 0;
};
