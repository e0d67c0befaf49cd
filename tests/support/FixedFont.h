#pragma once

#include <string>

#include "engine/ui/UiFont.h"

namespace tz {

// Exact metrics for layout checks: at 10 pixels every character advances 6, lines are 10 apart, and there
// is nothing to draw.
class FixedFont final : public engine::UiFont {
public:
    const std::string& name() const override { return fontName; }
    float pixelSize() const override { return 10; }
    float ascent() const override { return 8; }
    float descent() const override { return 2; }
    float lineHeight() const override { return 10; }
    float Advance(char32_t) const override { return 6; }
    const engine::BitmapGlyph* Glyph(char32_t) const override { return nullptr; }
    const engine::Texture* texture() const override { return nullptr; }

private:
    std::string fontName = "Fixed";
};

} // namespace tz
