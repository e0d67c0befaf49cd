#include "engine/render/SpanFiller.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Corners farther out than this are refused: their products would leave 64-bit range.
constexpr float MaxCoordinate = 4.0e6f;

// A corner in half pixels: whole pixels doubled, so that pixel centres (odd values) sit between them.
struct HalfPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// Twice the signed area of a b p (positive when a, b, p turn clockwise on screen, y down).
std::int64_t Cross(HalfPoint a, HalfPoint b, std::int64_t px, std::int64_t py)
{
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Pixels whose centre lies exactly on an edge belong to the triangle only for its top and left edges,
// so that neighbours sharing the edge never both take them.
bool IsTopLeft(HalfPoint a, HalfPoint b, bool clockwise)
{
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t FloorDiv(std::int64_t n, std::int64_t d)
{
    std::int64_t q = n / d;
    if (n % d != 0 && (n < 0) != (d < 0)) {
        --q;
    }
    return q;
}

std::int64_t CeilDiv(std::int64_t n, std::int64_t d)
{
    return -FloorDiv(-n, d);
}

// Colour channels along one line of pixels: each value is numerator / area exactly, stepped by adding a
// quotient and a remainder instead of dividing at every pixel. Integer is int32 while the triangle's
// area allows, int64 otherwise.
template <typename Integer>
void FillLine(std::uint8_t* pixel, std::ptrdiff_t stride, std::int64_t count,
              const std::int64_t (&numerator)[3], const std::int64_t (&stepValue)[3],
              const std::int64_t (&stepRest)[3], std::int64_t area, const int (&shift)[3],
              std::uint32_t alphaBits)
{
    // The three values are kept packed as the pixel holds them: each step adds its channel's quotient
    // (and the carry out of its remainder) at the channel's place. Values stay within 0..255 at every
    // pixel of the line, so no channel spills into the next.
    std::uint32_t packed = alphaBits;
    Integer rest[3];
    Integer addRest[3];
    std::uint32_t addPacked[3];
    std::uint32_t unit[3];
    for (int k = 0; k < 3; ++k) {
        packed += static_cast<std::uint32_t>(numerator[k] / area) << shift[k];
        rest[k] = static_cast<Integer>(numerator[k] % area);
        addRest[k] = static_cast<Integer>(stepRest[k]);
        addPacked[k] = static_cast<std::uint32_t>(stepValue[k]) << shift[k];
        unit[k] = std::uint32_t{1} << shift[k];
    }
    const auto whole = static_cast<Integer>(area);
    for (std::int64_t n = 0; n < count; ++n) {
        *reinterpret_cast<std::uint32_t*>(pixel) = packed;
        pixel += stride;
        for (int k = 0; k < 3; ++k) {
            rest[k] += addRest[k];
            const bool carry = rest[k] >= whole;
            packed += addPacked[k] + (carry ? unit[k] : 0u);
            rest[k] -= carry ? whole : 0;
        }
    }
}

#if defined(__SSE2__)
// The same steps with the three remainders side by side in one vector: the carries out of them pick, from
// a table of eight, what they add to the packed pixel beyond the whole quotients.
template <>
void FillLine<std::int32_t>(std::uint8_t* pixel, std::ptrdiff_t stride, std::int64_t count,
                            const std::int64_t (&numerator)[3], const std::int64_t (&stepValue)[3],
                            const std::int64_t (&stepRest)[3], std::int64_t area, const int (&shift)[3],
                            std::uint32_t alphaBits)
{
    std::uint32_t packed = alphaBits;
    std::uint32_t step = 0;
    std::int32_t rest[3];
    std::uint32_t unit[3];
    for (int k = 0; k < 3; ++k) {
        packed += static_cast<std::uint32_t>(numerator[k] / area) << shift[k];
        rest[k] = static_cast<std::int32_t>(numerator[k] % area);
        step += static_cast<std::uint32_t>(stepValue[k]) << shift[k];
        unit[k] = std::uint32_t{1} << shift[k];
    }
    std::uint32_t carried[8];
    for (int mask = 0; mask < 8; ++mask) {
        carried[mask] = step;
        for (int k = 0; k < 3; ++k) {
            carried[mask] += (mask >> k & 1) != 0 ? unit[k] : 0u;
        }
    }
    const auto whole = static_cast<std::int32_t>(area);
    // Remainders stay below the area (under 2^30), so their sums never leave 32 bits; the fourth lane
    // never carries.
    __m128i rests = _mm_set_epi32(0, rest[2], rest[1], rest[0]);
    const __m128i adds =
        _mm_set_epi32(0, static_cast<std::int32_t>(stepRest[2]), static_cast<std::int32_t>(stepRest[1]),
                      static_cast<std::int32_t>(stepRest[0]));
    const __m128i below = _mm_set_epi32(0x7fffffff, whole - 1, whole - 1, whole - 1);
    const __m128i wholes = _mm_set_epi32(0, whole, whole, whole);
    for (std::int64_t n = 0; n < count; ++n) {
        *reinterpret_cast<std::uint32_t*>(pixel) = packed;
        pixel += stride;
        rests = _mm_add_epi32(rests, adds);
        const __m128i carry = _mm_cmpgt_epi32(rests, below);
        rests = _mm_sub_epi32(rests, _mm_and_si128(carry, wholes));
        packed += carried[_mm_movemask_ps(_mm_castsi128_ps(carry)) & 7];
    }
}
#endif

bool Usable(const RenderVertex& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= MaxCoordinate &&
           std::fabs(v.y) <= MaxCoordinate;
}

// Corners of a blended textured triangle farther out than this many half pixels are left to SDL: within it
// every weight and texel product that SDL keeps in 32 bits stays in range, so its results are exact.
constexpr std::int64_t BlitHalfLimit = std::int64_t{1} << 13;

// floor(numerator / area) along a line of pixels, stepped by a whole quotient and a remainder.
struct Quotient {
    std::int64_t value = 0;
    std::int64_t rest = 0;
    std::int64_t stepValue = 0;
    std::int64_t stepRest = 0;

    void SetStep(std::int64_t step, std::int64_t area)
    {
        stepValue = FloorDiv(step, area);
        stepRest = step - stepValue * area;
    }
    void Start(std::int64_t numerator, std::int64_t area)
    {
        value = FloorDiv(numerator, area);
        rest = numerator - value * area;
    }
    void Next(std::int64_t area)
    {
        value += stepValue;
        rest += stepRest;
        if (rest >= area) {
            rest -= area;
            ++value;
        }
    }
};

// One texel blended over one target pixel with SDL's integer rounding: the texel multiplied by the
// modulating colour, its colour by its alpha, then the target kept by what the alpha leaves. A target
// without alpha reads as opaque and gets no alpha bits.
inline void BlendTexel(const SpanSurface& surface, std::uint8_t* pixel, const std::uint8_t* texel,
                       const std::uint32_t (&modulate)[4], bool modulateColour, bool modulateAlpha)
{
    std::uint32_t sr = texel[0];
    std::uint32_t sg = texel[1];
    std::uint32_t sb = texel[2];
    std::uint32_t sa = texel[3];
    if (modulateColour) {
        sr = sr * modulate[0] / 255;
        sg = sg * modulate[1] / 255;
        sb = sb * modulate[2] / 255;
    }
    if (modulateAlpha) {
        sa = sa * modulate[3] / 255;
    }
    auto* target = reinterpret_cast<std::uint32_t*>(pixel);
    if (sa == 0 && surface.aMask != 0) {
        // Blending nothing over a pixel gives the pixel back exactly.
        return;
    }
    std::uint32_t dr = sr;
    std::uint32_t dg = sg;
    std::uint32_t db = sb;
    std::uint32_t da = 255;
    if (sa != 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
        const std::uint32_t old = *target;
        const std::uint32_t keep = 255 - sa;
        dr = sr + keep * ((old >> surface.rShift) & 0xffu) / 255;
        dg = sg + keep * ((old >> surface.gShift) & 0xffu) / 255;
        db = sb + keep * ((old >> surface.bShift) & 0xffu) / 255;
        da = sa + keep * (surface.aMask != 0 ? (old >> surface.aShift) & 0xffu : 255u) / 255;
    }
    *target = dr << surface.rShift | dg << surface.gShift | db << surface.bShift |
              ((da << surface.aShift) & surface.aMask);
}

} // namespace

void SpanFiller::FillTriangle(const SpanSurface& surface, const RenderVertex& a, const RenderVertex& b,
                              const RenderVertex& c, int originX, int originY)
{
    if (!Usable(a) || !Usable(b) || !Usable(c) || surface.pixels == nullptr) {
        return;
    }
    // Corners are cut to whole pixels toward zero, as the software renderer does.
    const auto half = [originX, originY](const RenderVertex& v) {
        return HalfPoint{(static_cast<std::int64_t>(static_cast<int>(v.x)) + originX) * 2,
                         (static_cast<std::int64_t>(static_cast<int>(v.y)) + originY) * 2};
    };
    const HalfPoint p[3] = {half(a), half(b), half(c)};
    std::int64_t area = Cross(p[0], p[1], p[2].x, p[2].y);
    if (area == 0) {
        return;
    }
    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    area *= sign;

    const std::int64_t minX = std::min({p[0].x, p[1].x, p[2].x}) / 2;
    const std::int64_t maxX = std::max({p[0].x, p[1].x, p[2].x}) / 2;
    const std::int64_t minY = std::min({p[0].y, p[1].y, p[2].y}) / 2;
    const std::int64_t maxY = std::max({p[0].y, p[1].y, p[2].y}) / 2;
    const std::int64_t clipX0 = std::max<std::int64_t>(surface.clip.x, 0);
    const std::int64_t clipY0 = std::max<std::int64_t>(surface.clip.y, 0);
    const std::int64_t clipX1 = std::min<std::int64_t>(surface.clip.x + surface.clip.width, surface.width);
    const std::int64_t clipY1 = std::min<std::int64_t>(surface.clip.y + surface.clip.height, surface.height);
    const std::int64_t x0 = std::max(minX, clipX0);
    const std::int64_t x1 = std::min(maxX, clipX1);
    const std::int64_t y0 = std::max(minY, clipY0);
    const std::int64_t y1 = std::min(maxY, clipY1);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }

    // Edge i runs from corner i+1 to corner i+2; its function is the weight of corner i.
    HalfPoint from[3];
    HalfPoint to[3];
    std::int64_t bias[3];
    std::int64_t stepX[3];
    std::int64_t stepY[3];
    for (int i = 0; i < 3; ++i) {
        from[i] = p[(i + 1) % 3];
        to[i] = p[(i + 2) % 3];
        bias[i] = IsTopLeft(from[i], to[i], clockwise) ? 0 : -1;
        stepX[i] = sign * 2 * (from[i].y - to[i].y);
        stepY[i] = sign * 2 * (to[i].x - from[i].x);
    }
    // Lines of pixels run along the box's longer side, so that tall thin triangles (a strip's quads) pay
    // the set-up of a line once per column rather than once per row.
    const bool columns = x1 - x0 < y1 - y0;
    const std::int64_t lines = columns ? x1 - x0 : y1 - y0;
    const std::int64_t length = columns ? y1 - y0 : x1 - x0;
    const std::ptrdiff_t alongStride = columns ? surface.pitch : 4;
    const std::ptrdiff_t acrossStride = columns ? 4 : surface.pitch;
    std::int64_t along[3];
    std::int64_t across[3];
    std::int64_t lineWeight[3];
    for (int i = 0; i < 3; ++i) {
        along[i] = columns ? stepY[i] : stepX[i];
        across[i] = columns ? stepX[i] : stepY[i];
        lineWeight[i] = sign * Cross(from[i], to[i], 2 * x0 + 1, 2 * y0 + 1);
    }
    const RenderVertex* corner[3] = {&a, &b, &c};
    const bool uniform = a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a && a.r == c.r && a.g == c.g &&
                         a.b == c.b && a.a == c.a;
    // The triangles drawn here are opaque, so alpha mixes to 255 wherever the colours do not.
    const std::uint32_t alphaBits = (static_cast<std::uint32_t>(a.a) << surface.aShift) & surface.aMask;
    const int shift[3] = {surface.rShift, surface.gShift, surface.bShift};
    const std::uint32_t flat = alphaBits | (static_cast<std::uint32_t>(a.r) << shift[0]) |
                               (static_cast<std::uint32_t>(a.g) << shift[1]) |
                               (static_cast<std::uint32_t>(a.b) << shift[2]);
    std::int64_t channel[3][3];
    for (int i = 0; i < 3; ++i) {
        channel[0][i] = corner[i]->r;
        channel[1][i] = corner[i]->g;
        channel[2][i] = corner[i]->b;
    }
    std::int64_t stepValue[3];
    std::int64_t stepRest[3];
    for (int k = 0; k < 3; ++k) {
        const std::int64_t step =
            along[0] * channel[k][0] + along[1] * channel[k][1] + along[2] * channel[k][2];
        stepValue[k] = FloorDiv(step, area);
        stepRest[k] = step - stepValue[k] * area;
    }
    const bool narrow = area < (std::int64_t{1} << 30);

    std::uint8_t* lineStart = surface.pixels + static_cast<std::ptrdiff_t>(y0) * surface.pitch + x0 * 4;
    for (std::int64_t line = 0; line < lines; ++line, lineStart += acrossStride) {
        std::int64_t first = 0;
        std::int64_t last = length - 1;
        for (int i = 0; i < 3 && first <= last; ++i) {
            const std::int64_t k = lineWeight[i] + bias[i];
            if (along[i] > 0) {
                first = std::max(first, CeilDiv(-k, along[i]));
            } else if (along[i] < 0) {
                last = std::min(last, FloorDiv(k, -along[i]));
            } else if (k < 0) {
                last = -1;
            }
        }
        if (first <= last) {
            std::uint8_t* pixel = lineStart + first * alongStride;
            const std::int64_t count = last - first + 1;
            if (uniform) {
                if (columns) {
                    for (std::int64_t n = 0; n < count; ++n, pixel += alongStride) {
                        *reinterpret_cast<std::uint32_t*>(pixel) = flat;
                    }
                } else {
                    auto* row = reinterpret_cast<std::uint32_t*>(pixel);
                    std::fill(row, row + count, flat);
                }
            } else {
                std::int64_t w[3];
                for (int i = 0; i < 3; ++i) {
                    w[i] = lineWeight[i] + along[i] * first;
                }
                std::int64_t numerator[3];
                for (int k = 0; k < 3; ++k) {
                    numerator[k] = w[0] * channel[k][0] + w[1] * channel[k][1] + w[2] * channel[k][2];
                }
                if (narrow) {
                    FillLine<std::int32_t>(pixel, alongStride, count, numerator, stepValue, stepRest, area,
                                           shift, alphaBits);
                } else {
                    FillLine<std::int64_t>(pixel, alongStride, count, numerator, stepValue, stepRest, area,
                                           shift, alphaBits);
                }
            }
        }
        for (int i = 0; i < 3; ++i) {
            lineWeight[i] += across[i];
        }
    }
}

namespace {

// A textured triangle as the blit takes it: corners in half pixels, texel positions of the corners (the far
// edges pulled in), twice its area (made positive) and its turning.
struct BlitCorners {
    HalfPoint p[3];
    HalfPoint s[3];
    std::int64_t area = 0;
    bool clockwise = false;
};

enum class BlitSetUp {
    Refused,
    Empty,
    Ready
};

// Checks a textured triangle against the software triangle path's exact range and sets it up for the blit:
// Refused where that path would compute out of range, Empty where it covers nothing.
BlitSetUp SetUpBlit(const SpanPicture& picture, const RenderVertex& a, const RenderVertex& b,
                    const RenderVertex& c, int originX, int originY, BlitCorners& out)
{
    if (picture.pixels == nullptr || picture.width <= 0 || picture.height <= 0) {
        return BlitSetUp::Refused;
    }
    const RenderVertex* corner[3] = {&a, &b, &c};
    HalfPoint* p = out.p;
    HalfPoint* s = out.s;
    for (int i = 0; i < 3; ++i) {
        const RenderVertex& v = *corner[i];
        if (!Usable(v) || !(v.u >= 0.0f && v.u <= 1.0f && v.v >= 0.0f && v.v <= 1.0f)) {
            return BlitSetUp::Refused;
        }
        p[i] = HalfPoint{(static_cast<std::int64_t>(static_cast<int>(v.x)) + originX) * 2,
                         (static_cast<std::int64_t>(static_cast<int>(v.y)) + originY) * 2};
        if (p[i].x > BlitHalfLimit || p[i].x < -BlitHalfLimit || p[i].y > BlitHalfLimit ||
            p[i].y < -BlitHalfLimit) {
            return BlitSetUp::Refused;
        }
        s[i] = HalfPoint{static_cast<int>(v.u * static_cast<float>(picture.width)),
                         static_cast<int>(v.v * static_cast<float>(picture.height))};
    }
    // The mix reaches its corners' values, so the texels on the far edges are pulled in by one.
    const std::int64_t sMinX = std::min({s[0].x, s[1].x, s[2].x});
    const std::int64_t sMaxX = std::max({s[0].x, s[1].x, s[2].x});
    const std::int64_t sMinY = std::min({s[0].y, s[1].y, s[2].y});
    const std::int64_t sMaxY = std::max({s[0].y, s[1].y, s[2].y});
    for (int i = 0; i < 3; ++i) {
        HalfPoint& texel = s[i];
        if (sMaxX > sMinX && texel.x == sMaxX) {
            --texel.x;
        }
        if (sMaxY > sMinY && texel.y == sMaxY) {
            --texel.y;
        }
        if (texel.x >= picture.width || texel.y >= picture.height) {
            return BlitSetUp::Refused;
        }
    }
    std::int64_t area = Cross(p[0], p[1], p[2].x, p[2].y);
    if (area == 0) {
        return BlitSetUp::Empty;
    }
    out.clockwise = area > 0;
    area *= out.clockwise ? 1 : -1;
    constexpr std::int64_t Int32Max = 0x7fffffff;
    if (s[2].x * area > Int32Max || s[2].y * area > Int32Max) {
        return BlitSetUp::Refused;
    }
    out.area = area;
    return BlitSetUp::Ready;
}

} // namespace

bool SpanFiller::BlitsExactly(const SpanPicture& picture, const RenderVertex& a, const RenderVertex& b,
                              const RenderVertex& c, int originX, int originY)
{
    BlitCorners corners;
    return SetUpBlit(picture, a, b, c, originX, originY, corners) != BlitSetUp::Refused;
}

bool SpanFiller::BlitTriangle(const SpanSurface& surface, const SpanPicture& picture, const RenderVertex& a,
                              const RenderVertex& b, const RenderVertex& c, int originX, int originY)
{
    if (surface.pixels == nullptr) {
        return false;
    }
    BlitCorners corners;
    const BlitSetUp setUp = SetUpBlit(picture, a, b, c, originX, originY, corners);
    if (setUp != BlitSetUp::Ready) {
        return setUp == BlitSetUp::Empty;
    }
    const RenderVertex* corner[3] = {&a, &b, &c};
    const HalfPoint* p = corners.p;
    const HalfPoint* s = corners.s;
    const std::int64_t area = corners.area;
    const bool clockwise = corners.clockwise;
    const std::int64_t sign = clockwise ? 1 : -1;

    const std::int64_t clipX0 = std::max<std::int64_t>(surface.clip.x, 0);
    const std::int64_t clipY0 = std::max<std::int64_t>(surface.clip.y, 0);
    const std::int64_t clipX1 = std::min<std::int64_t>(surface.clip.x + surface.clip.width, surface.width);
    const std::int64_t clipY1 = std::min<std::int64_t>(surface.clip.y + surface.clip.height, surface.height);
    const std::int64_t x0 = std::max(std::min({p[0].x, p[1].x, p[2].x}) / 2, clipX0);
    const std::int64_t x1 = std::min(std::max({p[0].x, p[1].x, p[2].x}) / 2, clipX1);
    const std::int64_t y0 = std::max(std::min({p[0].y, p[1].y, p[2].y}) / 2, clipY0);
    const std::int64_t y1 = std::min(std::max({p[0].y, p[1].y, p[2].y}) / 2, clipY1);
    if (x0 >= x1 || y0 >= y1) {
        return true;
    }

    // Edge i runs from corner i+1 to corner i+2; its function is the weight of corner i.
    std::int64_t bias[3];
    std::int64_t stepX[3];
    std::int64_t stepY[3];
    std::int64_t rowWeight[3];
    for (int i = 0; i < 3; ++i) {
        const HalfPoint from = p[(i + 1) % 3];
        const HalfPoint to = p[(i + 2) % 3];
        bias[i] = IsTopLeft(from, to, clockwise) ? 0 : -1;
        stepX[i] = sign * 2 * (from.y - to.y);
        stepY[i] = sign * 2 * (to.x - from.x);
        rowWeight[i] = sign * Cross(from, to, 2 * x0 + 1, 2 * y0 + 1);
    }
    // Texel positions are the corners' positions mixed by weight, relative to corner c.
    const std::int64_t du[2] = {s[0].x - s[2].x, s[1].x - s[2].x};
    const std::int64_t dv[2] = {s[0].y - s[2].y, s[1].y - s[2].y};
    Quotient u;
    Quotient v;
    u.SetStep(stepX[0] * du[0] + stepX[1] * du[1], area);
    v.SetStep(stepX[0] * dv[0] + stepX[1] * dv[1], area);

    const bool uniform = a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a && a.r == c.r && a.g == c.g &&
                         a.b == c.b && a.a == c.a;
    bool modulateColour = false;
    bool modulateAlpha = false;
    std::int64_t channel[4][3];
    for (int i = 0; i < 3; ++i) {
        const RenderVertex& k = *corner[i];
        modulateColour = modulateColour || k.r != 255 || k.g != 255 || k.b != 255;
        modulateAlpha = modulateAlpha || k.a != 255;
        channel[0][i] = k.r;
        channel[1][i] = k.g;
        channel[2][i] = k.b;
        channel[3][i] = k.a;
    }
    std::uint32_t modulate[4] = {a.r, a.g, a.b, a.a};
    Quotient mix[4];
    for (int k = 0; k < 4; ++k) {
        mix[k].SetStep(stepX[0] * channel[k][0] + stepX[1] * channel[k][1] + stepX[2] * channel[k][2], area);
    }

    const std::int64_t length = x1 - x0;
    std::uint8_t* rowStart = surface.pixels + static_cast<std::ptrdiff_t>(y0) * surface.pitch + x0 * 4;
    for (std::int64_t y = y0; y < y1; ++y, rowStart += surface.pitch) {
        std::int64_t first = 0;
        std::int64_t last = length - 1;
        for (int i = 0; i < 3 && first <= last; ++i) {
            const std::int64_t k = rowWeight[i] + bias[i];
            if (stepX[i] > 0) {
                first = std::max(first, CeilDiv(-k, stepX[i]));
            } else if (stepX[i] < 0) {
                last = std::min(last, FloorDiv(k, -stepX[i]));
            } else if (k < 0) {
                last = -1;
            }
        }
        if (first <= last) {
            std::int64_t w[3];
            for (int i = 0; i < 3; ++i) {
                w[i] = rowWeight[i] + stepX[i] * first;
            }
            u.Start(w[0] * du[0] + w[1] * du[1] + s[2].x * area, area);
            v.Start(w[0] * dv[0] + w[1] * dv[1] + s[2].y * area, area);
            if (!uniform) {
                for (int k = 0; k < 4; ++k) {
                    mix[k].Start(w[0] * channel[k][0] + w[1] * channel[k][1] + w[2] * channel[k][2], area);
                }
            }
            std::uint8_t* pixel = rowStart + first * 4;
            for (std::int64_t n = first; n <= last; ++n, pixel += 4) {
                if (!uniform) {
                    for (int k = 0; k < 4; ++k) {
                        modulate[k] = static_cast<std::uint32_t>(mix[k].value);
                        mix[k].Next(area);
                    }
                }
                const std::uint8_t* texel = picture.pixels +
                                            static_cast<std::ptrdiff_t>(v.value) * picture.pitch +
                                            static_cast<std::ptrdiff_t>(u.value) * 4;
                BlendTexel(surface, pixel, texel, modulate, modulateColour, modulateAlpha);
                u.Next(area);
                v.Next(area);
            }
        }
        for (int i = 0; i < 3; ++i) {
            rowWeight[i] += stepY[i];
        }
    }
    return true;
}

void SpanFiller::FillTriangles(const SpanSurface& surface, std::span<const RenderVertex> vertices,
                               std::span<const int> indices, int originX, int originY)
{
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        FillTriangle(surface, vertices[static_cast<std::size_t>(indices[t])],
                     vertices[static_cast<std::size_t>(indices[t + 1])],
                     vertices[static_cast<std::size_t>(indices[t + 2])], originX, originY);
    }
}

} // namespace engine
