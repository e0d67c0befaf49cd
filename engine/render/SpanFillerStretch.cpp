// The span filler's scaled copy of a smooth picture: SDL's software renderer scales such a copy into a
// temporary surface with linear filtering and then blends that over the target; this does both in one
// pass over the target, with the same integer steps, so every pixel comes out the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/SpanFiller.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Texels are mixed with weights of this many bits, positions kept in 16.16 fixed point.
constexpr int WeightBits = 7;
constexpr std::uint32_t WeightOne = 1u << WeightBits;
// Beyond this many pixels a side the renderer's 32-bit position sums would wrap.
constexpr int SideLimit = 16384;

// Where one axis of a stretch samples: target pixel 0's centre in source texels from texel 0's centre
// (16.16), the step per target pixel, and how many target pixels at each end lie past the outer texel
// centres (those take the edge texel alone).
struct StretchAxis {
    std::int64_t start = 0;
    std::int64_t step = 0;
    int leadPad = 0;
    int trailPad = 0;
};

StretchAxis StretchSteps(int sourceCount, int targetCount)
{
    StretchAxis axis;
    axis.step = (static_cast<std::uint32_t>(sourceCount) << 16) / static_cast<std::uint32_t>(targetCount);
    // Half a step rounded, less half a texel.
    axis.start = ((axis.step * 0x8000 + 0x8000) >> 16) - 0x8000;
    std::int64_t at = axis.start;
    for (int i = 0; i < targetCount; ++i, at += axis.step) {
        if (at < 0) {
            ++axis.leadPad;
        } else if ((at >> 16) > sourceCount - 2) {
            ++axis.trailPad;
        }
    }
    return axis;
}

// The weight of the next texel at a position: the 7 bits below the whole texel.
std::uint32_t Weight(std::int64_t at)
{
    return static_cast<std::uint32_t>(at >> (16 - WeightBits)) & (WeightOne - 1);
}

// Texels are mixed down each column first, with the lower row's weight, and the sums kept whole (16 bits
// a channel); then across with the right column's weight, and cut once at the end. A target row mixes
// every source column it needs down once, into `columns` (four channels a column), and then each pixel
// across from two neighbouring columns there.
void MixColumns(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t down, int count,
                std::uint16_t* columns)
{
    const std::uint32_t up = WeightOne - down;
    int c = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i upWeight = _mm_set1_epi16(static_cast<short>(up));
    const __m128i downWeight = _mm_set1_epi16(static_cast<short>(down));
    for (; c + 2 <= count; c += 2) {
        const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper + c));
        const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower + c));
        const __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), upWeight),
                                            _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), downWeight));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + 4 * c), mixed);
    }
#endif
    for (; c < count; ++c) {
        for (int k = 0; k < 4; ++k) {
            columns[4 * c + k] = static_cast<std::uint16_t>(((upper[c] >> (8 * k)) & 0xffu) * up +
                                                            ((lower[c] >> (8 * k)) & 0xffu) * down);
        }
    }
}

// One column alone (at the picture's edges): its sums cut back to bytes.
std::uint32_t EdgeTexel(const std::uint16_t* column)
{
    std::uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        out |= (static_cast<std::uint32_t>(column[k]) >> WeightBits) << (8 * k);
    }
    return out;
}

// The texel between the columns at `pair` and the one after it, `across` of the way to the second.
std::uint32_t MixAcross(const std::uint16_t* pair, std::uint32_t across)
{
#if defined(__SSE2__)
    const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair));
    // Each channel's left and right sums side by side, then both weighed and added in one step.
    const __m128i sideBySide = _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8));
    const __m128i weights = _mm_set1_epi32(static_cast<int>(across << 16 | (WeightOne - across)));
    const __m128i mixed = _mm_srli_epi32(_mm_madd_epi16(sideBySide, weights), 2 * WeightBits);
    const __m128i packed = _mm_packs_epi32(mixed, mixed);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, packed)));
#else
    std::uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        out |= ((pair[k] * (WeightOne - across) + pair[4 + k] * across) >> (2 * WeightBits)) << (8 * k);
    }
    return out;
#endif
}

// An untinted texel (RGBA bytes, alpha in the top byte) over a pixel of the same layout, as the renderer's
// pixel-alpha blit rounds it: clear texels leave the pixel, opaque ones replace it, the rest give each
// colour (texel * alpha >> 8) + (pixel * (255 - alpha) >> 8), and alpha (alpha * 255 >> 8) +
// (pixel's alpha * (255 - alpha) >> 8).
inline void BlendPlain(std::uint32_t* pixel, std::uint32_t texel)
{
    const std::uint32_t alpha = texel >> 24;
    if (alpha == 0) {
        return;
    }
    if (alpha == 255) {
        *pixel = texel;
        return;
    }
#if defined(__SSE2__)
    // Four channels side by side in 16 bits; alpha's own weight is 255 (alpha | 255).
    const __m128i zero = _mm_setzero_si128();
    const __m128i texelWords = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(texel)), zero);
    const __m128i pixelWords = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*pixel)), zero);
    const __m128i alphas = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i texelWeights = _mm_or_si128(alphas, _mm_set_epi16(0, 0, 0, 0, 255, 0, 0, 0));
    const __m128i pixelWeights = _mm_xor_si128(alphas, _mm_set1_epi16(255));
    const __m128i sum = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(texelWords, texelWeights), 8),
                                      _mm_srli_epi16(_mm_mullo_epi16(pixelWords, pixelWeights), 8));
    *pixel = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
    const std::uint32_t old = *pixel;
    const std::uint32_t keep = 255 - alpha;
    std::uint32_t out = ((alpha * 255 >> 8) + ((old >> 24) * keep >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= ((((texel >> shift) & 0xffu) * alpha >> 8) + (((old >> shift) & 0xffu) * keep >> 8)) << shift;
    }
    *pixel = out;
#endif
}

// A texel multiplied by a tint and blended over a pixel of the same layout, as the renderer's general
// blit rounds it: every product divided by 255.
inline void BlendTinted(std::uint32_t* pixel, std::uint32_t texel, SpanTint tint)
{
    std::uint32_t sa = (texel >> 24) * tint.a / 255;
    if (sa == 0) {
        return;
    }
    std::uint32_t sr = (texel & 0xffu) * tint.r / 255;
    std::uint32_t sg = ((texel >> 8) & 0xffu) * tint.g / 255;
    std::uint32_t sb = ((texel >> 16) & 0xffu) * tint.b / 255;
    const std::uint32_t old = *pixel;
    std::uint32_t da = 255;
    std::uint32_t dr = sr;
    std::uint32_t dg = sg;
    std::uint32_t db = sb;
    if (sa < 255) {
        const std::uint32_t keep = 255 - sa;
        dr = sr * sa / 255 + keep * (old & 0xffu) / 255;
        dg = sg * sa / 255 + keep * ((old >> 8) & 0xffu) / 255;
        db = sb * sa / 255 + keep * ((old >> 16) & 0xffu) / 255;
        da = sa + keep * (old >> 24) / 255;
    }
    *pixel = dr | dg << 8 | db << 16 | da << 24;
}

// Draws the part `shown` (surface pixels, inside `target`) of the whole stretch to `target`.
template <bool Plain>
void StretchRows(const SpanSurface& surface, const SpanPicture& picture, PixelRect source, PixelRect target,
                 PixelRect shown, SpanTint tint)
{
    const StretchAxis across = StretchSteps(source.width, target.width);
    const StretchAxis down = StretchSteps(source.height, target.height);
    const std::uint8_t* origin = picture.pixels + static_cast<std::ptrdiff_t>(source.y) * picture.pitch +
                                 static_cast<std::ptrdiff_t>(source.x) * 4;
    const auto blend = [tint](std::uint32_t* pixel, std::uint32_t texel) {
        if constexpr (Plain) {
            static_cast<void>(tint);
            BlendPlain(pixel, texel);
        } else {
            BlendTinted(pixel, texel, tint);
        }
    };
    // Each column's four sums, and four more so that the last pair can be read whole.
    std::vector<std::uint16_t> columns(4 * static_cast<std::size_t>(source.width) + 4, 0);
    const int middleEnd = target.width - across.trailPad;
    // Target columns and rows drawn, counted from the target's own corner.
    const int firstColumn = shown.x - target.x;
    const int endColumn = firstColumn + shown.width;
    const int leadEnd = std::min(across.leadPad, endColumn);
    const int shownMiddleEnd = std::min(middleEnd, endColumn);
    const int firstRow = shown.y - target.y;
    const int endRow = firstRow + shown.height;
    int mixedRow = -1;
    std::uint32_t mixedWeight = 0;
    std::int64_t atY = down.start + down.step * firstRow;
    for (int row = firstRow; row < endRow; ++row, atY += down.step) {
        const bool inside = row >= down.leadPad && row < target.height - down.trailPad;
        const int sourceRow =
            inside ? static_cast<int>(atY >> 16) : (row < down.leadPad ? 0 : source.height - 1);
        const std::uint32_t weight = inside ? Weight(atY) : 0;
        if (sourceRow != mixedRow || weight != mixedWeight) {
            const std::uint8_t* upper = origin + static_cast<std::ptrdiff_t>(sourceRow) * picture.pitch;
            const std::uint8_t* lower = weight != 0 ? upper + picture.pitch : upper;
            MixColumns(reinterpret_cast<const std::uint32_t*>(upper),
                       reinterpret_cast<const std::uint32_t*>(lower), weight, source.width, columns.data());
            mixedRow = sourceRow;
            mixedWeight = weight;
        }
        auto* pixel = reinterpret_cast<std::uint32_t*>(
                          surface.pixels + static_cast<std::ptrdiff_t>(target.y + row) * surface.pitch) +
                      shown.x;
        int column = firstColumn;
        if (column < leadEnd) {
            const std::uint32_t edge = EdgeTexel(columns.data());
            for (; column < leadEnd; ++column, ++pixel) {
                blend(pixel, edge);
            }
        }
        if (column < across.leadPad) {
            // Nothing of the middle is shown.
            continue;
        }
        std::int64_t atX = across.start + across.step * column;
        for (; column < shownMiddleEnd; ++column, ++pixel, atX += across.step) {
            const std::uint16_t* pair = columns.data() + 4 * static_cast<std::ptrdiff_t>(atX >> 16);
            // Clear columns on both sides mix to a clear texel, which leaves the pixel as it is either way.
            if ((pair[3] | pair[7]) == 0) {
                continue;
            }
            blend(pixel, MixAcross(pair, Weight(atX)));
        }
        if (column < endColumn) {
            const std::uint32_t edge =
                EdgeTexel(columns.data() + 4 * (static_cast<std::ptrdiff_t>(source.width) - 1));
            for (; column < endColumn; ++column, ++pixel) {
                blend(pixel, edge);
            }
        }
    }
}

// Below this many pixels shown, a stretch is drawn texel by texel even when its picture is one colour.
constexpr std::int64_t OneColourArea = 1024;

// True when every texel of `source` is the same, which is then `texel`.
bool OneColour(const SpanPicture& picture, PixelRect source, std::uint32_t& texel)
{
    const std::uint8_t* origin = picture.pixels + static_cast<std::ptrdiff_t>(source.y) * picture.pitch +
                                 static_cast<std::ptrdiff_t>(source.x) * 4;
    texel = *reinterpret_cast<const std::uint32_t*>(origin);
    for (int row = 0; row < source.height; ++row) {
        const auto* line =
            reinterpret_cast<const std::uint32_t*>(origin + static_cast<std::ptrdiff_t>(row) * picture.pitch);
        for (int column = 0; column < source.width; ++column) {
            if (line[column] != texel) {
                return false;
            }
        }
    }
    return true;
}

// A stretch of a one-colour picture: equal texels mix to that texel at every position, so each shown pixel
// is the texel blended over it, as BlendPlain or BlendTinted gives it. With the texel fixed, each of a
// pixel's bytes maps to its blended byte alone: four tables of 256 do the blend.
void FillOneColour(const SpanSurface& surface, PixelRect shown, std::uint32_t texel, SpanTint tint,
                   bool plain)
{
    std::uint32_t table[4][256];
    std::uint32_t whole = 0;
    bool replace = false;
    if (plain) {
        const std::uint32_t alpha = texel >> 24;
        if (alpha == 0) {
            return;
        }
        replace = alpha == 255;
        whole = texel;
        const std::uint32_t keep = 255 - alpha;
        for (int k = 0; k < 4; ++k) {
            const std::uint32_t own = k == 3 ? alpha * 255 >> 8 : ((texel >> (8 * k)) & 0xffu) * alpha >> 8;
            for (std::uint32_t v = 0; v < 256; ++v) {
                table[k][v] = (own + (v * keep >> 8)) << (8 * k);
            }
        }
    } else {
        const std::uint32_t sa = (texel >> 24) * tint.a / 255;
        if (sa == 0) {
            return;
        }
        const std::uint32_t sr = (texel & 0xffu) * tint.r / 255;
        const std::uint32_t sg = ((texel >> 8) & 0xffu) * tint.g / 255;
        const std::uint32_t sb = ((texel >> 16) & 0xffu) * tint.b / 255;
        replace = sa == 255;
        whole = sr | sg << 8 | sb << 16 | 255u << 24;
        const std::uint32_t keep = 255 - sa;
        const std::uint32_t own[4] = {sr * sa / 255, sg * sa / 255, sb * sa / 255, sa};
        for (int k = 0; k < 4; ++k) {
            for (std::uint32_t v = 0; v < 256; ++v) {
                table[k][v] = (own[k] + keep * v / 255) << (8 * k);
            }
        }
    }
    for (int row = 0; row < shown.height; ++row) {
        auto* pixel = reinterpret_cast<std::uint32_t*>(
                          surface.pixels + static_cast<std::ptrdiff_t>(shown.y + row) * surface.pitch) +
                      shown.x;
        if (replace) {
            std::fill(pixel, pixel + shown.width, whole);
            continue;
        }
        for (int column = 0; column < shown.width; ++column) {
            const std::uint32_t old = pixel[column];
            pixel[column] = table[0][old & 0xffu] | table[1][(old >> 8) & 0xffu] |
                            table[2][(old >> 16) & 0xffu] | table[3][old >> 24];
        }
    }
}

} // namespace

bool SpanFiller::StretchLinear(const SpanSurface& surface, const SpanPicture& picture, PixelRect source,
                               PixelRect target, SpanTint tint)
{
    if (surface.pixels == nullptr || picture.pixels == nullptr || surface.rShift != 0 ||
        surface.gShift != 8 || surface.bShift != 16 || surface.aShift != 24 || surface.aMask != 0xff000000u) {
        return false;
    }
    if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0 ||
        source.width > SideLimit || source.height > SideLimit || target.width > SideLimit ||
        target.height > SideLimit || (source.width == target.width && source.height == target.height)) {
        return false;
    }
    if (source.x < 0 || source.y < 0 || source.x > picture.width - source.width ||
        source.y > picture.height - source.height) {
        return false;
    }
    const int clipLeft = surface.clip.x > 0 ? surface.clip.x : 0;
    const int clipTop = surface.clip.y > 0 ? surface.clip.y : 0;
    const int clipRight = surface.clip.x + surface.clip.width < surface.width
                              ? surface.clip.x + surface.clip.width
                              : surface.width;
    const int clipBottom = surface.clip.y + surface.clip.height < surface.height
                               ? surface.clip.y + surface.clip.height
                               : surface.height;
    const bool insideClip = target.x >= clipLeft && target.y >= clipTop &&
                            target.x <= clipRight - target.width && target.y <= clipBottom - target.height;
    // A target reaching past the surface is scaled whole into a temporary by the renderer and the part
    // inside the clip blended from there: the same pixels as drawing that part here. One inside the
    // surface but cut by the clip is cut before scaling there, so its steps differ: that stays with SDL.
    const bool pastSurface = target.x < 0 || target.y < 0 || target.x > surface.width - target.width ||
                             target.y > surface.height - target.height;
    if (!insideClip && !pastSurface) {
        return false;
    }
    PixelRect shown = target;
    if (!insideClip) {
        const int left = std::max(target.x, clipLeft);
        const int top = std::max(target.y, clipTop);
        const int right = std::min(target.x + target.width, clipRight);
        const int bottom = std::min(target.y + target.height, clipBottom);
        if (right <= left || bottom <= top) {
            return true;
        }
        shown = PixelRect{left, top, right - left, bottom - top};
    }
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    std::uint32_t texel = 0;
    if (static_cast<std::int64_t>(shown.width) * shown.height >= OneColourArea &&
        OneColour(picture, source, texel)) {
        FillOneColour(surface, shown, texel, tint, plain);
        return true;
    }
    if (plain) {
        StretchRows<true>(surface, picture, source, target, shown, tint);
    } else {
        StretchRows<false>(surface, picture, source, target, shown, tint);
    }
    return true;
}

} // namespace engine
