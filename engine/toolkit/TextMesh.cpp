#include "engine/toolkit/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/BitmapFont.h"
#include "engine/toolkit/FontLibrary.h"

namespace engine {

namespace {

constexpr float PixelsPerUnit = 100.0f;
// The least a drawn glyph covers on the target each way, in target pixels. A glyph box thinner than a
// pixel can fall between pixel centres, and the software renderer drops a screen-aligned one outright (it
// truncates the box to whole pixels), so the narrow glyphs ("i", "l", ".") vanished from small texts. A
// little over one pixel, so rounding on the way to the target never takes it under.
constexpr float MinGlyphPixels = 1.05f;
// Below this line height in target pixels a text is too small to read (one popping in from scale 0, say)
// and its glyphs keep their own size, so it shrinks to nothing rather than to a row of dots.
constexpr float MinReadableLinePixels = 4.0f;

// Grows the span from `a` to `b` about its middle to at least `least`, keeping its direction.
void Widen(float& a, float& b, float least)
{
    if (std::fabs(b - a) >= least) {
        return;
    }
    const float middle = (a + b) * 0.5f;
    const float half = (b >= a ? least : -least) * 0.5f;
    a = middle - half;
    b = middle + half;
}

std::optional<Color> ParseHexColor(std::u32string_view hex)
{
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char32_t c : hex) {
        int digit = -1;
        if (c >= U'0' && c <= U'9') {
            digit = static_cast<int>(c - U'0');
        } else if (c >= U'a' && c <= U'f') {
            digit = static_cast<int>(c - U'a') + 10;
        } else if (c >= U'A' && c <= U'F') {
            digit = static_cast<int>(c - U'A') + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    if (hex.size() == 6) {
        value = (value << 8) | 0xff;
    }
    return Color::FromBytes(static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value));
}

} // namespace

// Splits markup from text into out (replaced); unknown or malformed tags stay as text.
void TextMesh::Style(const std::u32string& text, Color base, bool markup, std::vector<StyledChar>& out,
                     std::vector<Color>& stack)
{
    out.clear();
    stack.assign(1, base);
    constexpr std::u32string_view open = U"<color=#";
    constexpr std::u32string_view close = U"</color>";
    const std::u32string_view all = text;
    for (std::size_t i = 0; i < text.size();) {
        if (markup && all.substr(i, open.size()) == open) {
            const std::size_t end = text.find(U'>', i);
            if (end != std::u32string::npos) {
                if (auto c = ParseHexColor(all.substr(i + open.size(), end - i - open.size()))) {
                    stack.push_back(base * *c);
                    i = end + 1;
                    continue;
                }
            }
        }
        if (markup && all.substr(i, close.size()) == close) {
            if (stack.size() > 1) {
                stack.pop_back();
            }
            i += close.size();
            continue;
        }
        out.push_back({text[i], stack.back()});
        ++i;
    }
}

std::shared_ptr<BitmapFont> TextMesh::font() const
{
    if (!textFont && Engine::HasCurrent()) {
        textFont = Engine::Current().Service<FontLibrary>().Font();
    }
    return textFont;
}

TextMesh::LaidOut TextMesh::Build(bool withGlyphs) const
{
    LaidOut result;
    const std::shared_ptr<BitmapFont> f = font();
    if (!f) {
        return result;
    }
    // Measuring happens whenever the content changes (a counter, every frame): it works in buffers the
    // text keeps, so it allocates nothing once they have grown.
    Scratch& w = scratch;
    BitmapFont::DecodeUtf8(content, w.decoded);
    Style(w.decoded, Color::White(), inlineStyling, w.chars, w.colorStack);
    const std::vector<StyledChar>& chars = w.chars;
    const float wrapPixels = wordWrapWidth / std::max(std::fabs(textScale.x), 1e-6f) * PixelsPerUnit;
    auto advance = [&](char32_t c) { return f->Advance(c) + characterSpacing; };

    // Break into lines: line l holds laid[lineStarts[l]] up to the next line's start.
    std::vector<StyledChar>& laid = w.laid;
    std::vector<std::size_t>& lineStarts = w.lineStarts;
    std::vector<float>& widths = w.widths;
    laid.clear();
    lineStarts.assign(1, 0);
    widths.assign(1, 0.0f);
    const auto lineSize = [&](std::size_t l) {
        return (l + 1 < lineStarts.size() ? lineStarts[l + 1] : laid.size()) - lineStarts[l];
    };
    std::size_t i = 0;
    while (i < chars.size()) {
        if (chars[i].codepoint == U'\n') {
            lineStarts.push_back(laid.size());
            widths.push_back(0);
            ++i;
            continue;
        }
        // A word and the spaces before it go together.
        std::size_t end = i;
        while (end < chars.size() && chars[end].codepoint == U' ') {
            ++end;
        }
        while (end < chars.size() && chars[end].codepoint != U' ' && chars[end].codepoint != U'\n') {
            ++end;
        }
        float wordWidth = 0;
        std::size_t firstLetter = i;
        while (firstLetter < end && chars[firstLetter].codepoint == U' ') {
            ++firstLetter;
        }
        for (std::size_t k = i; k < end; ++k) {
            wordWidth += advance(chars[k].codepoint);
        }
        if (wordWrap && wrapPixels > 0 && laid.size() != lineStarts.back() &&
            widths.back() + wordWidth > wrapPixels) {
            lineStarts.push_back(laid.size());
            widths.push_back(0);
            i = firstLetter; // the breaking spaces vanish
            continue;
        }
        for (std::size_t k = i; k < end; ++k) {
            laid.push_back(chars[k]);
            widths.back() += advance(chars[k].codepoint);
        }
        i = end;
    }
    const std::size_t lineCount = lineStarts.size();
    for (std::size_t l = 0; l < lineCount; ++l) {
        if (lineSize(l) != 0) {
            widths[l] -= characterSpacing;
        }
    }

    const float lineStep = f->lineHeight() + lineSpacing;
    const float blockWidth = *std::max_element(widths.begin(), widths.end());
    const float blockHeight = f->ascent() + f->descent() + lineStep * static_cast<float>(lineCount - 1);
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const float top = row == 0 ? 0.0f : (row == 1 ? blockHeight * 0.5f : blockHeight);
    auto lineLeft = [&](float width) { return column == 0 ? 0.0f : (column == 1 ? -width * 0.5f : -width); };
    const float kx = textScale.x / PixelsPerUnit;
    const float ky = textScale.y / PixelsPerUnit;
    const float blockLeft = lineLeft(blockWidth);
    result.block = Rect{blockLeft * kx, (top - blockHeight) * ky, blockWidth * kx, blockHeight * ky};
    if (kx < 0) {
        result.block =
            Rect::MinMax(result.block.xMax(), result.block.yMin(), result.block.xMin(), result.block.yMax());
    }
    if (ky < 0) {
        result.block =
            Rect::MinMax(result.block.xMin(), result.block.yMax(), result.block.xMax(), result.block.yMin());
    }
    if (!withGlyphs) {
        return result;
    }

    int shown = 0;
    for (std::size_t l = 0; l < lineCount; ++l) {
        const float baseline = top - f->ascent() - lineStep * static_cast<float>(l);
        float pen = lineLeft(widths[l]);
        for (std::size_t k = lineStarts[l], lineEnd = lineStarts[l] + lineSize(l); k < lineEnd; ++k) {
            const StyledChar& c = laid[k];
            if (maxCharacters >= 0 && shown >= maxCharacters) {
                return result;
            }
            ++shown;
            if (const BitmapGlyph* g = f->Glyph(c.codepoint); g != nullptr && g->width > 0) {
                PlacedGlyph placed;
                placed.codepoint = c.codepoint;
                const float x0 = pen + g->xOffset;
                const float y1 = baseline + g->yTop;
                placed.box = Rect{x0 * kx, (y1 - g->height) * ky, g->width * kx, g->height * ky};
                placed.uv = g->uv;
                placed.color = c.color;
                result.glyphs.push_back(placed);
            }
            pen += advance(c.codepoint);
        }
    }
    return result;
}

std::vector<TextMesh::PlacedGlyph> TextMesh::Layout() const
{
    return Build(true).glyphs;
}

bool TextMesh::BlockInputsMatch(const BitmapFont* currentFont) const
{
    const BlockInputs& m = measuredFor;
    return measured && m.font == currentFont && m.content == content && m.scale == textScale &&
           m.anchor == anchor && m.characterSpacing == characterSpacing && m.lineSpacing == lineSpacing &&
           m.wordWrap == wordWrap && m.wordWrapWidth == wordWrapWidth && m.maxCharacters == maxCharacters &&
           m.inlineStyling == inlineStyling;
}

Bounds TextMesh::EstimatedBounds() const
{
    const BitmapFont* currentFont = font().get();
    if (!BlockInputsMatch(currentFont)) {
        measuredBlock = Build(false).block;
        // Field by field, so the kept copy of the content reuses its room.
        BlockInputs& m = measuredFor;
        m.font = currentFont;
        m.content = content;
        m.scale = textScale;
        m.anchor = anchor;
        m.characterSpacing = characterSpacing;
        m.lineSpacing = lineSpacing;
        m.wordWrap = wordWrap;
        m.wordWrapWidth = wordWrapWidth;
        m.maxCharacters = maxCharacters;
        m.inlineStyling = inlineStyling;
        measured = true;
    }
    const Rect block = measuredBlock;
    return Bounds{Vec3(block.center(), 0), Vec3(block.width * 0.5f, block.height * 0.5f, 0)};
}

Bounds TextMesh::WorldBounds() const
{
    const Bounds local = EstimatedBounds();
    return BoundsOfLocalRect(Rect::MinMax(local.min().x, local.min().y, local.max().x, local.max().y));
}

void TextMesh::Draw(DrawContext& context)
{
    const std::shared_ptr<BitmapFont> f = font();
    if (!f || !f->texture() || content.empty()) {
        return;
    }
    const LaidOut laid = Build(true);
    const Affine2D map = LocalToWorld();
    const Color tint = color();
    // Target pixels per object unit along the text's own axes (the target's pixels are square).
    const float pixelsX = map.axisX.Length() * std::fabs(context.PixelsPerUnit());
    const float pixelsY = map.axisY.Length() * std::fabs(context.PixelsPerUnit());
    // Target pixels one font pixel covers.
    const float fontPixel =
        std::min(std::fabs(textScale.x) * pixelsX, std::fabs(textScale.y) * pixelsY) / PixelsPerUnit;
    const bool readable = pixelsX > 0.0f && f->lineHeight() * fontPixel >= MinReadableLinePixels;
    vertices.clear();
    indices.clear();
    const bool flipV = textScale.y < 0;
    // One glyph quad, moved by `shift` object units and drawn in `c`.
    const auto addGlyph = [&](const PlacedGlyph& g, Vec2 shift, const Color& c) {
        // Atlas uv has its origin top-left; vertices take v up.
        const float u0 = g.uv.x;
        const float u1 = g.uv.x + g.uv.width;
        const float vTop = 1.0f - g.uv.y;
        const float vBottom = 1.0f - (g.uv.y + g.uv.height);
        const int base = static_cast<int>(vertices.size());
        // Box y grows up: yMax is the glyph's top.
        float left = g.box.xMin();
        float right = g.box.xMax();
        float top = std::max(g.box.yMin(), g.box.yMax());
        float bottom = std::min(g.box.yMin(), g.box.yMax());
        if (readable) {
            Widen(left, right, MinGlyphPixels / pixelsX);
            Widen(bottom, top, MinGlyphPixels / pixelsY);
        }
        left += shift.x;
        right += shift.x;
        top += shift.y;
        bottom += shift.y;
        vertices.push_back(context.Vertex(map.Apply({left, top}), {u0, flipV ? vBottom : vTop}, c));
        vertices.push_back(context.Vertex(map.Apply({right, top}), {u1, flipV ? vBottom : vTop}, c));
        vertices.push_back(context.Vertex(map.Apply({right, bottom}), {u1, flipV ? vTop : vBottom}, c));
        vertices.push_back(context.Vertex(map.Apply({left, bottom}), {u0, flipV ? vTop : vBottom}, c));
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    if (outlineWidth > 0.0f && readable) {
        // Eight copies around each glyph, all before the glyphs so the fill covers them.
        const float dx = outlineWidth * std::fabs(textScale.x) / PixelsPerUnit;
        const float dy = outlineWidth * std::fabs(textScale.y) / PixelsPerUnit;
        constexpr float Diagonal = 0.7071f;
        const Vec2 shifts[] = {{dx, 0.0f},
                               {-dx, 0.0f},
                               {0.0f, dy},
                               {0.0f, -dy},
                               {dx * Diagonal, dy * Diagonal},
                               {-dx * Diagonal, dy * Diagonal},
                               {dx * Diagonal, -dy * Diagonal},
                               {-dx * Diagonal, -dy * Diagonal}};
        for (const PlacedGlyph& g : laid.glyphs) {
            Color c = outlineColor;
            c.a *= (tint * g.color).a;
            for (const Vec2& shift : shifts) {
                addGlyph(g, shift, c);
            }
        }
    }
    for (const PlacedGlyph& g : laid.glyphs) {
        addGlyph(g, {0.0f, 0.0f}, tint * g.color);
    }
    context.Add(KeyFor(context), f->TextureFor(fontPixel).get(), vertices, indices);
}

} // namespace engine
