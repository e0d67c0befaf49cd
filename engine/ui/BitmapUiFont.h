#pragma once

#include <memory>
#include <string>

#include "engine/ui/UiFont.h"

namespace engine {

class BitmapFont;

// A UiFont over a bitmap font (glyph atlas built from a TrueType face).
class BitmapUiFont final : public UiFont {
public:
    explicit BitmapUiFont(std::shared_ptr<BitmapFont> font);
    // Builds the atlas of a TrueType face at a pixel size.
    static std::shared_ptr<BitmapUiFont> Load(const std::string& name, const std::string& ttfPath,
                                              int pixelSize);

    const std::string& name() const override;
    float pixelSize() const override;
    float ascent() const override;
    float descent() const override;
    float lineHeight() const override;
    float Advance(char32_t codepoint) const override;
    const BitmapGlyph* Glyph(char32_t codepoint) const override;
    const Texture* texture() const override;

private:
    std::shared_ptr<BitmapFont> bitmap;
};

} // namespace engine
