/*
 * Adapts a shared BitmapFont to the UiFont interface by forwarding each query, replacing only
 * unusable sizes with fallbacks. The wrapped font must not be null, as no method checks it.
 */
#include "engine/ui/BitmapUiFont.h"

#include "engine/render/Texture.h"
#include "engine/toolkit/BitmapFont.h"

namespace engine {

BitmapUiFont::BitmapUiFont(std::shared_ptr<BitmapFont> font) : bitmap(std::move(font)) {}

std::shared_ptr<BitmapUiFont> BitmapUiFont::Load(const std::string& name, const std::string& ttfPath,
                                                 int pixelSize)
{
    return std::make_shared<BitmapUiFont>(BitmapFont::Build(name, ttfPath, pixelSize));
}

const std::string& BitmapUiFont::name() const
{
    return bitmap->name();
}

float BitmapUiFont::pixelSize() const
{
    // Keeps the result above zero, so it can be used as a divisor.
    return bitmap->pixelSize() > 0 ? bitmap->pixelSize() : 1.0f;
}

float BitmapUiFont::ascent() const
{
    return bitmap->ascent();
}

float BitmapUiFont::descent() const
{
    return bitmap->descent();
}

float BitmapUiFont::lineHeight() const
{
    // Falls back to the guarded pixel size: if both are zero, the line height is 1.
    return bitmap->lineHeight() > 0 ? bitmap->lineHeight() : pixelSize();
}

float BitmapUiFont::Advance(char32_t codepoint) const
{
    return bitmap->Advance(codepoint);
}

const BitmapGlyph* BitmapUiFont::Glyph(char32_t codepoint) const
{
    return bitmap->Glyph(codepoint);
}

const Texture* BitmapUiFont::texture() const
{
    // The caller gets no ownership of the texture.
    return bitmap->texture().get();
}

} // namespace engine
