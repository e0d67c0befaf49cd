#include "engine/toolkit/BitmapFont.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/FontFace.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr int AtlasWidth = 1024;
// Glyphs start on multiples of this and keep at least this much empty space between them, so that every
// reduced atlas still holds each glyph in texels of its own.
constexpr int Padding = 1 << engine::BitmapFont::ReducedLevels;

int AlignUp(int value)
{
    return (value + Padding - 1) / Padding * Padding;
}

// Half the size each way, each texel the average coverage of the four it replaces (white ink).
std::vector<std::uint8_t> Halved(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    const int w = width / 2;
    const int h = height / 2;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4, 0);
    auto alpha = [&](int x, int y) {
        return static_cast<int>(pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3]);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sum = alpha(2 * x, 2 * y) + alpha(2 * x + 1, 2 * y) + alpha(2 * x, 2 * y + 1) +
                            alpha(2 * x + 1, 2 * y + 1);
            std::uint8_t* dst = &out[(static_cast<std::size_t>(y) * w + x) * 4];
            dst[0] = 255;
            dst[1] = 255;
            dst[2] = 255;
            dst[3] = static_cast<std::uint8_t>((sum + 2) / 4);
        }
    }
    return out;
}

// An atlas as coverage only: one byte a texel, and the boxes the glyphs were written to.
struct Coverage {
    int width = 0;
    int height = 0;
    // The rows from the top down to the last glyph's; the rows below them (the atlas is a power of two
    // tall) are clear and not kept.
    std::vector<std::uint8_t> alpha;
    std::vector<std::array<int, 4>> boxes; // x, y, width, height
};

// The glyphs of the RGBA atlas that reach into rows firstRow..endRow, each whole, into `pixels` (rows
// `pitch` bytes apart, zero on entry): white ink inside the glyph boxes (tinted by the vertex colour) with
// the glyph's coverage as alpha; everything outside the boxes is clear.
void ExpandRowsInto(const Coverage& coverage, std::uint8_t* pixels, int pitch, int firstRow, int endRow)
{
    for (const auto& [x0, y0, w, h] : coverage.boxes) {
        if (y0 >= endRow || y0 + h <= firstRow) {
            continue;
        }
        for (int y = y0; y < y0 + h; ++y) {
            const std::uint8_t* alpha = coverage.alpha.data() + static_cast<std::size_t>(y) * coverage.width;
            for (int x = x0; x < x0 + w; ++x) {
                std::uint8_t* dst =
                    pixels + static_cast<std::ptrdiff_t>(y) * pitch + static_cast<std::ptrdiff_t>(x) * 4;
                dst[0] = 255;
                dst[1] = 255;
                dst[2] = 255;
                dst[3] = alpha[x];
            }
        }
    }
}

// The RGBA atlas as bytes.
std::vector<std::uint8_t> Expanded(const Coverage& coverage)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(coverage.width) * coverage.height * 4, 0);
    ExpandRowsInto(coverage, pixels.data(), coverage.width * 4, 0, coverage.height);
    return pixels;
}

std::vector<char32_t> CharacterSet()
{
    std::vector<char32_t> set;
    auto range = [&](char32_t from, char32_t to) {
        for (char32_t c = from; c <= to; ++c) {
            set.push_back(c);
        }
    };
    range(0x20, 0x7e);
    range(0xa0, 0x17f);
    range(0x391, 0x3c9);
    range(0x400, 0x45f);
    for (char32_t c : {U'∞', U'…', U'•', U'€', U'×', U'÷', U'–', U'—', U'‘', U'’', U'“',     U'”',
                       U'←', U'→', U'↑', U'↓', U'★', U'☆', U'✓', U'♥', U'™', U'№', U'\uFFFD'}) {
        set.push_back(c);
    }
    return set;
}

struct Crop {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

// Tight box of the pixels with any coverage; empty when none.
Crop InkBox(const GlyphImage& image)
{
    Crop box{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] != 0) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
        }
    }
    if (box.x1 <= box.x0) {
        return {};
    }
    return box;
}

} // namespace

// What drawing a face's glyphs gives: metrics, glyph boxes and the atlas's coverage, before any texture.
struct BitmapFontRaster {
    float size = 0;
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;
    float missingAdvance = 0;
    std::unordered_map<char32_t, BitmapGlyph> glyphs;
    std::shared_ptr<const Coverage> coverage;
};

namespace {

// Draws every glyph of the set from an open face and packs them into one atlas.
std::shared_ptr<const BitmapFontRaster> RasteriseFace(const FontFace& face, int pixelSize)
{
    auto raster = std::make_shared<BitmapFontRaster>();
    raster->size = static_cast<float>(pixelSize);
    raster->ascent = static_cast<float>(face.Ascent());
    raster->descent = static_cast<float>(face.Descent());
    raster->lineHeight = static_cast<float>(face.LineSkip());
    raster->missingAdvance = raster->size * 0.3f;
    auto& glyphs = raster->glyphs;

    struct Pending {
        char32_t codepoint;
        GlyphImage image;
        Crop ink;
        int atlasX = 0;
        int atlasY = 0;
    };
    std::vector<Pending> pending;
    for (char32_t c : CharacterSet()) {
        GlyphMetrics metrics;
        if (!face.Metrics(c, metrics)) {
            continue;
        }
        BitmapGlyph glyph;
        glyph.advance = static_cast<float>(metrics.advance);
        glyphs[c] = glyph;
        GlyphImage image = face.RenderGlyph(c);
        const Crop ink = InkBox(image);
        if (ink.x1 > ink.x0) {
            // The pen sits where the ink's left edge minus the face's left bearing is.
            glyphs[c].xOffset = static_cast<float>(metrics.minX);
            glyphs[c].yTop = static_cast<float>(face.Ascent() - ink.y0);
            // The box runs on past the ink, right and down, to whole texels of the smallest atlas: a
            // renderer that cuts a glyph's rectangle to whole texels then loses none of its ink.
            glyphs[c].width = static_cast<float>(AlignUp(ink.x1 - ink.x0));
            glyphs[c].height = static_cast<float>(AlignUp(ink.y1 - ink.y0));
            pending.push_back({c, std::move(image), ink});
        }
    }
    if (auto space = glyphs.find(U' '); space != glyphs.end() && space->second.advance > 0) {
        raster->missingAdvance = space->second.advance;
    }

    // Shelf packing, tallest first.
    std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        return (a.ink.y1 - a.ink.y0) > (b.ink.y1 - b.ink.y0);
    });
    int penX = Padding;
    int penY = Padding;
    int shelf = 0;
    for (Pending& p : pending) {
        const int w = p.ink.x1 - p.ink.x0;
        const int h = p.ink.y1 - p.ink.y0;
        if (penX + w + Padding > AtlasWidth) {
            penX = Padding;
            penY = AlignUp(penY + shelf + Padding);
            shelf = 0;
        }
        p.atlasX = penX;
        p.atlasY = penY;
        penX = AlignUp(penX + w + Padding);
        shelf = std::max(shelf, AlignUp(h));
    }
    int atlasHeight = Padding;
    while (atlasHeight < penY + shelf + Padding) {
        atlasHeight *= 2;
    }
    // The atlas is kept as one byte of coverage a texel and painted as RGBA only when a renderer needs it.
    auto coverage = std::make_shared<Coverage>();
    coverage->width = AtlasWidth;
    coverage->height = atlasHeight;
    coverage->alpha.assign(static_cast<std::size_t>(AtlasWidth) * std::min(penY + shelf, atlasHeight), 0);
    for (const Pending& p : pending) {
        const int w = p.ink.x1 - p.ink.x0;
        const int h = p.ink.y1 - p.ink.y0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                coverage->alpha[static_cast<std::size_t>(p.atlasY + y) * AtlasWidth + p.atlasX + x] =
                    p.image.rgba[(static_cast<std::size_t>(p.ink.y0 + y) * p.image.width + p.ink.x0 + x) * 4 +
                                 3];
            }
        }
        coverage->boxes.push_back({p.atlasX, p.atlasY, w, h});
        BitmapGlyph& glyph = glyphs[p.codepoint];
        glyph.uv = Rect{static_cast<float>(p.atlasX) / AtlasWidth, static_cast<float>(p.atlasY) / atlasHeight,
                        glyph.width / AtlasWidth, glyph.height / atlasHeight};
    }
    raster->coverage = std::move(coverage);
    return raster;
}

} // namespace

std::shared_ptr<BitmapFont> BitmapFont::Build(std::string name, const std::string& ttfPath, int pixelSize)
{
    // Every glyph of the set is drawn at once: the face reads its file into memory first.
    std::unique_ptr<FontFace> face = FontFace::Open(ttfPath, pixelSize, FaceReading::Whole);
    if (!face) {
        std::shared_ptr<BitmapFont> font(new BitmapFont());
        font->fontName = std::move(name);
        font->size = static_cast<float>(pixelSize);
        font->fontAscent = font->size * 0.8f;
        font->fontDescent = font->size * 0.2f;
        font->fontLineHeight = font->size * 1.2f;
        font->missingAdvance = font->size * 0.3f;
        Log::Error("BitmapFont '" + font->fontName + "': no face, text will be invisible");
        return font;
    }
    return FromRaster(std::move(name), *RasteriseFace(*face, pixelSize));
}

std::shared_ptr<const BitmapFontRaster> BitmapFont::Rasterise(const std::string& ttfPath, int pixelSize)
{
    std::string error;
    std::unique_ptr<FontFace> face = FontFace::TryOpen(ttfPath, pixelSize, FaceReading::Whole, error);
    return face ? RasteriseFace(*face, pixelSize) : nullptr;
}

std::shared_ptr<BitmapFont> BitmapFont::FromRaster(std::string name, const BitmapFontRaster& raster)
{
    std::shared_ptr<BitmapFont> font(new BitmapFont());
    font->fontName = std::move(name);
    font->size = raster.size;
    font->fontAscent = raster.ascent;
    font->fontDescent = raster.descent;
    font->fontLineHeight = raster.lineHeight;
    font->missingAdvance = raster.missingAdvance;
    font->glyphs = raster.glyphs;
    std::shared_ptr<const Coverage> coverage = raster.coverage;
    int levelWidth = coverage->width;
    int levelHeight = coverage->height;
    for (int k = 1; k <= ReducedLevels; ++k) {
        levelWidth /= 2;
        levelHeight /= 2;
        font->reduced.push_back(Texture::Painted("font:" + font->fontName + ":" + std::to_string(k),
                                                 levelWidth, levelHeight, [coverage, k] {
                                                     std::vector<std::uint8_t> level = Expanded(*coverage);
                                                     int w = coverage->width;
                                                     int h = coverage->height;
                                                     for (int i = 0; i < k; ++i) {
                                                         level = Halved(level, w, h);
                                                         w /= 2;
                                                         h /= 2;
                                                     }
                                                     return level;
                                                 }));
    }
    font->atlas =
        Texture::PaintedInRows("font:" + font->fontName, coverage->width, coverage->height,
                               [coverage](std::uint8_t* pixels, int pitch, int firstRow, int endRow) {
                                   ExpandRowsInto(*coverage, pixels, pitch, firstRow, endRow);
                               });
    return font;
}

const std::shared_ptr<Texture>& BitmapFont::TextureFor(float targetPixels) const
{
    // Level k serves while a target pixel spans 2^k to 2^(k+1) font pixels.
    float fontPixelsPerTargetPixel = targetPixels > 0.0f ? 1.0f / targetPixels : 1e9f;
    std::size_t k = 0;
    while (k < reduced.size() && fontPixelsPerTargetPixel >= 2.0f) {
        fontPixelsPerTargetPixel /= 2.0f;
        ++k;
    }
    return k == 0 || !atlas ? atlas : reduced[k - 1];
}

const BitmapGlyph* BitmapFont::Glyph(char32_t codepoint) const
{
    auto found = glyphs.find(codepoint);
    return found == glyphs.end() ? nullptr : &found->second;
}

float BitmapFont::Advance(char32_t codepoint) const
{
    const BitmapGlyph* glyph = Glyph(codepoint);
    if (glyph == nullptr || glyph->advance <= 0) {
        return missingAdvance > 0 ? missingAdvance : 1.0f;
    }
    return glyph->advance;
}

std::u32string BitmapFont::DecodeUtf8(std::string_view text)
{
    std::u32string out;
    DecodeUtf8(text, out);
    return out;
}

void BitmapFont::DecodeUtf8(std::string_view text, std::u32string& out)
{
    out.clear();
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xe0) == 0xc0) {
            cp = lead & 0x1f;
            extra = 1;
        } else if ((lead & 0xf0) == 0xe0) {
            cp = lead & 0x0f;
            extra = 2;
        } else if ((lead & 0xf8) == 0xf0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

} // namespace engine
