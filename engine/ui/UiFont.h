#pragma once

#include <string>

#include "engine/base/Math.h"

namespace engine {

class Texture;
struct BitmapGlyph;

// Metrics and glyphs a canvas text lays out and draws with, in pixels at the font's own size; a text of
// another size scales them. Texts lay out through this interface alone, so layout can be checked with
// exact metrics and without a rasterised face.
class UiFont {
public:
    virtual ~UiFont() = default;
    virtual const std::string& name() const = 0;
    // The size the metrics are given at.
    virtual float pixelSize() const = 0;
    virtual float ascent() const = 0;
    virtual float descent() const = 0;
    // Distance between baselines.
    virtual float lineHeight() const = 0;
    // Pen advance of a code point; never zero, also for a code point the font lacks.
    virtual float Advance(char32_t codepoint) const = 0;
    // The glyph to draw, or nullptr when there is nothing to draw.
    virtual const BitmapGlyph* Glyph(char32_t codepoint) const = 0;
    // The atlas the glyphs come from, or nullptr.
    virtual const Texture* texture() const = 0;
};

} // namespace engine
