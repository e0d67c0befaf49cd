#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Texture;
struct BitmapFontRaster;

// One glyph of a bitmap font, in font pixels: pen advance, ink box relative to the pen on the baseline
// (y up), and the ink's place in the atlas (0..1, v down).
struct BitmapGlyph {
    float advance = 0;
    float xOffset = 0;
    float yTop = 0; // top of the ink above the baseline
    float width = 0;
    float height = 0;
    Rect uv; // x, y = top-left in the atlas, 0..1
};

// A glyph atlas with metrics, rasterised from a TrueType face with SDL2_ttf when loaded. Covers printable
// ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and symbols the game shows ("∞", "…", "•", "€", "×").
// A code point it lacks still advances the pen (so text never collapses), but draws nothing.
class BitmapFont {
public:
    // Builds a font; on any failure the font has no atlas, logs an error, but still lays text out.
    static std::shared_ptr<BitmapFont> Build(std::string name, const std::string& ttfPath, int pixelSize);
    // Draws the glyphs and metrics of a font without making its textures or logging: safe on any thread.
    // Null when the face cannot be opened (Build then says why).
    static std::shared_ptr<const BitmapFontRaster> Rasterise(const std::string& ttfPath, int pixelSize);
    // The font of glyphs drawn by Rasterise, with its textures; the same font Build makes from that face.
    static std::shared_ptr<BitmapFont> FromRaster(std::string name, const BitmapFontRaster& raster);

    // Atlases after the full-size one: each halves the one before, its texels the average of four.
    static constexpr int ReducedLevels = 3;

    const std::string& name() const { return fontName; }
    // Atlas texture; null when the face could not be opened.
    const std::shared_ptr<Texture>& texture() const { return atlas; }
    // The atlas to draw from when one font pixel covers `targetPixels` target pixels: the full-size one
    // down to half a target pixel a font pixel, then the reduced ones, so that a glyph drawn small is
    // sampled from an averaged atlas and its thin strokes cannot fall between the samples. Glyph uv
    // rectangles are the same in every level. Null when the face could not be opened.
    const std::shared_ptr<Texture>& TextureFor(float targetPixels) const;
    // Glyph of a code point, or null when the font lacks it.
    const BitmapGlyph* Glyph(char32_t codepoint) const;
    // Pen advance of a code point in font pixels; a missing glyph advances like a space (never zero).
    float Advance(char32_t codepoint) const;

    float pixelSize() const { return size; }
    float ascent() const { return fontAscent; }
    float descent() const { return fontDescent; }
    // Distance between baselines in font pixels.
    float lineHeight() const { return fontLineHeight; }

    // Decodes UTF-8; malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);
    // The same into `out` (replaced), reusing its room.
    static void DecodeUtf8(std::string_view text, std::u32string& out);

private:
    BitmapFont() = default;

    std::string fontName;
    std::shared_ptr<Texture> atlas;
    std::vector<std::shared_ptr<Texture>> reduced; // halves, then quarters, then eighths
    std::unordered_map<char32_t, BitmapGlyph> glyphs;
    float size = 0;
    float fontAscent = 0;
    float fontDescent = 0;
    float fontLineHeight = 0;
    float missingAdvance = 0;
};

} // namespace engine
