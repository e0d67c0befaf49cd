#pragma once

#include <cstdint>
#include <span>

#include "engine/render/RenderVertex.h"

namespace engine {

// A 32-bit pixel target with 8 bits per channel, as the span filler writes it.
struct SpanSurface {
    std::uint8_t* pixels = nullptr;
    // Bytes from one row to the next.
    int pitch = 0;
    int width = 0;
    int height = 0;
    // The pixels that may be written (clipped to the surface by the filler itself).
    PixelRect clip;
    // Where each channel sits in a pixel; alpha is written only under aMask (0: no alpha).
    int rShift = 0;
    int gShift = 8;
    int bShift = 16;
    int aShift = 24;
    std::uint32_t aMask = 0xff000000u;
};

// A picture as the software renderer holds a texture: 8-bit RGBA bytes in that order, row 0 at the top.
struct SpanPicture {
    const std::uint8_t* pixels = nullptr;
    // Bytes from one row to the next.
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// The colour a copied picture is multiplied by (white and opaque: the picture as it is).
struct SpanTint {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

// Fills opaque plain-colour triangles row by row, each covered pixel visited once, replacing what is
// there. It covers exactly the pixels SDL's software triangle path covers and gives them its colours:
// corners cut to whole pixels, a pixel taken when its centre is inside (on an edge only for top and left
// edges), colours the integer barycentric mix of the corners' colours. Two triangles that share an edge
// (a quad of a shaded strip) therefore meet without gap or overlap.
class SpanFiller {
public:
    // Fills the triangle a b c (positions in target pixels, y down) shifted by (originX, originY) whole
    // pixels; it is taken as opaque (where the corners' colours differ, the alpha written is a's). Flat
    // triangles, and triangles with a corner that is not finite or lies beyond 4 million pixels, draw
    // nothing.
    static void FillTriangle(const SpanSurface& surface, const RenderVertex& a, const RenderVertex& b,
                             const RenderVertex& c, int originX, int originY);
    // Blends the textured triangle a b c over the target as SDL's software triangle path does with alpha
    // blending: the same pixels (corners cut to whole pixels, the top-left rule), each sampling the
    // picture at the integer barycentric mix of the corners' texel positions (cut from u * width and
    // v * height, the largest pulled in by one), its colour multiplied by the corners' colour (mixed the
    // same way where they differ) and blended with the integer rounding of that path. Returns false, with
    // nothing drawn, for a triangle that path would compute out of its exact range (a corner beyond 4096
    // pixels, not finite, or with u or v outside 0..1, or a huge area): the caller lets that path draw it.
    static bool BlitTriangle(const SpanSurface& surface, const SpanPicture& picture, const RenderVertex& a,
                             const RenderVertex& b, const RenderVertex& c, int originX, int originY);
    // True when BlitTriangle would draw the triangle itself, false where it would hand it back.
    static bool BlitsExactly(const SpanPicture& picture, const RenderVertex& a, const RenderVertex& b,
                             const RenderVertex& c, int originX, int originY);
    // Copies the picture's `source` rectangle scaled to the `target` rectangle (surface pixels) with linear
    // filtering, multiplied by `tint` and blended over the surface, giving the pixels SDL's software
    // renderer gives a smooth texture copied to another size: each target pixel's centre mapped back in
    // 16.16 fixed point, the four texels around it mixed with 7-bit weights (down first, one rounding at
    // the end), columns and rows past the outer texel centres held at the edge; then blended with its
    // alpha in that renderer's rounding (8-bit shifts untinted, divisions by 255 tinted). A target reaching
    // past the surface's edges draws its part inside the clip (that renderer scales such a copy whole into
    // a temporary surface and blends the part inside the clip from there). Returns false, drawing nothing,
    // where that renderer goes another way or its fixed point would wrap: a target on the surface but not
    // wholly inside the clip, the source not inside the picture, the target at the source's own size,
    // either empty or over 16384 pixels a side, or a surface whose bytes are not laid out as the picture's.
    static bool StretchLinear(const SpanSurface& surface, const SpanPicture& picture, PixelRect source,
                              PixelRect target, SpanTint tint);
    // Fills indexed triangles in order; indices must be in range.
    static void FillTriangles(const SpanSurface& surface, std::span<const RenderVertex> vertices,
                              std::span<const int> indices, int originX, int originY);
};

} // namespace engine
