/*
 * Turns a string and its settings into textured quads, one or two for each visible glyph. Work is
 * kept in two stages: the parsed characters, which depend on the string and the markup switch, and
 * the layout, which also depends on the font, the settings and the rectangle. Setters only mark
 * stages stale through parsed and laidOut; Rebuild redoes them when a layout value is read or the
 * mesh is filled.
 */
#include "engine/ui/Text.h"

#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/BitmapFont.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiService.h"

namespace engine {

namespace {

// How far an italic character leans per unit of height above the baseline.
constexpr float ItalicSlant = 0.2f;

} // namespace

void Text::SetText(std::string value)
{
    if (value == content) {
        return;
    }
    content = std::move(value);
    // The styled characters come from the string, so they go stale with it; setters that affect
    // only the layout leave parsed alone.
    parsed = false;
    Changed();
}

std::shared_ptr<const UiFont> Text::font() const
{
    if (ownFont) {
        return ownFont;
    }
    // Looked up on each call and not stored, so ownFont stays empty and the text follows the
    // service's default.
    return Engine::Current().Service<UiService>().DefaultFont();
}

void Text::SetFont(std::shared_ptr<const UiFont> value)
{
    ownFont = std::move(value);
    Changed();
}

void Text::SetFontSize(int value)
{
    size = value > 0 ? value : 1;
    Changed();
}

void Text::SetBold(bool value)
{
    boldStyle = value;
    Changed();
}

void Text::SetAlignment(TextAnchor value)
{
    anchor = value;
    Changed();
}

void Text::SetLineSpacing(float value)
{
    spacing = value;
    Changed();
}

void Text::SetSupportRichText(bool value)
{
    if (value != richText) {
        richText = value;
        parsed = false;
        Changed();
    }
}

void Text::SetHorizontalOverflow(HorizontalOverflow value)
{
    hOverflow = value;
    Changed();
}

void Text::SetVerticalOverflow(VerticalOverflow value)
{
    vOverflow = value;
    Changed();
}

void Text::SetResizeTextForBestFit(bool value)
{
    bestFit = value;
    Changed();
}

void Text::SetResizeTextRange(int min, int max)
{
    // The minimum is settled first because the maximum is checked against it: (20, 10) becomes
    // 20..20 and (0, 5) becomes 1..5.
    minSize = min > 0 ? min : 1;
    maxSize = max >= minSize ? max : minSize;
    Changed();
}

void Text::SetAllDirty()
{
    Changed();
}

// Lays nothing out itself, so several setters in a row cost a single layout at the next read.
void Text::Changed()
{
    laidOut = false;
    SetVerticesDirty();
}

const std::vector<RichChar>& Text::characters()
{
    if (!parsed) {
        chars = RichText::Parse(content, richText);
        parsed = true;
    }
    return chars;
}

TextSettings Text::Settings(float textSize) const
{
    TextSettings s;
    s.fontSize = textSize;
    s.area = rectTransform()->rect();
    s.wrap = hOverflow == HorizontalOverflow::Wrap;
    s.truncate = vOverflow == VerticalOverflow::Truncate;
    s.lineSpacing = spacing;
    s.alignment = anchor;
    s.bold = boldStyle;
    return s;
}

void Text::Rebuild()
{
    const Rect area = rectTransform()->rect();
    // A resized rectangle does not pass through Changed, so it is noticed here by comparing areas.
    if (laidOut && area == laidOutArea) {
        return;
    }
    const auto f = font();
    const auto& cs = characters();
    // The final size has to be known before Run; without best fit it is simply the set size.
    resulting =
        bestFit ? TextLayout::BestFit(cs, *f, Settings(static_cast<float>(size)), minSize, maxSize) : size;
    result = TextLayout::Run(cs, *f, Settings(static_cast<float>(resulting)));
    laidOut = true;
    laidOutArea = area;
    // A query such as lineCount can cause this layout outside mesh filling, so the mesh is marked
    // to follow it.
    SetVerticesDirty();
}

const TextLayoutResult& Text::layout()
{
    Rebuild();
    return result;
}

int Text::resultingFontSize()
{
    Rebuild();
    return resulting;
}

int Text::lineCount()
{
    Rebuild();
    return result.lineCount();
}

// Measures at the set size, not the best-fit one, with wrapping off so the rectangle does not
// break lines. The cached layout is left untouched.
float Text::preferredWidth()
{
    TextSettings s = Settings(static_cast<float>(size));
    s.wrap = false;
    s.truncate = false;
    return TextLayout::Run(characters(), *font(), s).width;
}

// Wrapping stays as set, so the height depends on the rectangle's current width.
float Text::preferredHeight()
{
    TextSettings s = Settings(static_cast<float>(size));
    s.truncate = false;
    return TextLayout::Run(characters(), *font(), s).height;
}

const Texture* Text::mainTexture() const
{
    return font()->texture();
}

void Text::OnPopulateMesh(UiMesh& out)
{
    // Must come first: the indices in result.chars point into the characters this layout was made
    // from.
    Rebuild();
    const auto f = font();
    const auto& cs = characters();
    const Color base = color();
    for (const PlacedChar& placed : result.chars) {
        const RichChar& c = cs[placed.index];
        const BitmapGlyph* glyph = f->Glyph(c.code);
        if (glyph == nullptr || glyph->width <= 0 || glyph->height <= 0) {
            continue;
        }
        Color tint = base;
        if (c.hasColor) {
            tint = c.color;
            // A tag replaces the colour but its alpha is multiplied, so fading the whole text
            // fades tagged characters too: 0.5 and 0.5 give 0.25.
            tint.a *= base.a;
        }
        // Scales the glyph's metrics from the font's own pixel size: a font of 16 placed at 32
        // gives 2.
        const float k = placed.size / f->pixelSize();
        const float left = placed.x + glyph->xOffset * k;
        const float top = placed.baseline + glyph->yTop * k;
        const float bottom = top - glyph->height * k;
        const float right = left + glyph->width * k;
        // Atlas coordinates are v down; the mesh speaks v up.
        const float u0 = glyph->uv.x;
        const float u1 = glyph->uv.x + glyph->uv.width;
        // Example: a glyph at y 0.25 with height 0.25 gets vTop 0.75 and vBottom 0.5.
        const float vTop = 1.0f - glyph->uv.y;
        const float vBottom = 1.0f - (glyph->uv.y + glyph->uv.height);
        const float lean = c.italic ? ItalicSlant : 0.0f;
        // Bold draws the glyph twice, the second time shifted sideways. A bold tag inside bold
        // text still gives two strokes.
        const int strokes = (c.bold || boldStyle) ? 2 : 1;
        const float strokeOffset = TextLayout::BoldOffset(placed.size);
        for (int s = 0; s < strokes; ++s) {
            const float dx = s * strokeOffset;
            // The lean is measured from the baseline: an edge 10 above it moves 2 to the right,
            // one 5 below moves 1 to the left.
            const float topShift = lean * (top - placed.baseline);
            const float bottomShift = lean * (bottom - placed.baseline);
            // The triangles count on the four corners being added in a row: bottom-left, top-left,
            // top-right, bottom-right.
            const int first = out.AddVertex({left + dx + bottomShift, bottom}, tint, {u0, vBottom});
            out.AddVertex({left + dx + topShift, top}, tint, {u0, vTop});
            out.AddVertex({right + dx + topShift, top}, tint, {u1, vTop});
            out.AddVertex({right + dx + bottomShift, bottom}, tint, {u1, vBottom});
            out.AddTriangle(first, first + 1, first + 2);
            out.AddTriangle(first + 2, first + 3, first);
        }
    }
}

} // namespace engine
