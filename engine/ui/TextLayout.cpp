/*
 * Breaks styled characters into lines and places them in a rectangle. TextLayout::Run lets a
 * Breaker walk the characters once, filling pen positions and advances by character index and a
 * list of lines; it then measures those lines, drops what truncation cuts off, and aligns the rest
 * into absolute positions. BestFit repeats that whole run at falling sizes until one fits. Nothing
 * is kept between calls.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiFont.h"

namespace engine {

namespace {

// Tolerance for summed float advances and heights, so content that exactly fills the rectangle is
// not wrapped or cut by rounding.
constexpr float Slack = 0.001f;

bool IsSpace(char32_t c)
{
    return c == ' ' || c == '\t';
}

// Pen positions are relative to the start of the character's line until Run adds the alignment
// offset. The inputs are held by reference and must outlive the breaker.
struct Breaker {
    const std::vector<RichChar>& chars;
    const UiFont& font;
    const TextSettings& settings;
    std::vector<float> pen;
    std::vector<float> advance;
    std::vector<TextLine> lines;

    float Scale(float size) const { return size / font.pixelSize(); }

    void Close(std::size_t first, std::size_t end)
    {
        TextLine line;
        line.first = first;
        line.end = end;
        float maxSize = 0;
        for (std::size_t i = first; i < end; ++i) {
            maxSize = std::max(maxSize, TextLayout::CharSize(chars[i], settings.fontSize));
        }
        // An empty line, as between two newlines, has no characters to measure and takes the
        // text's own size, so it keeps its height.
        if (maxSize <= 0) {
            maxSize = settings.fontSize;
        }
        // Trailing spaces stay in the line's range but not in its width, so they do not shift
        // centred or right-aligned text.
        std::size_t last = end;
        while (last > first && IsSpace(chars[last - 1].code)) {
            --last;
        }
        line.width = last > first ? pen[last - 1] + advance[last - 1] : 0.0f;
        line.height = font.lineHeight() * Scale(maxSize) * settings.lineSpacing;
        line.ascent = font.ascent() * Scale(maxSize);
        lines.push_back(line);
    }

    void Run()
    {
        const std::size_t n = chars.size();
        pen.assign(n, 0.0f);
        advance.assign(n, 0.0f);
        const float width = settings.area.width;
        std::size_t start = 0;
        std::size_t lastSpace = n; // none on this line
        float x = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const RichChar& c = chars[i];
            if (c.code == '\n') {
                Close(start, i);
                start = i + 1;
                lastSpace = n;
                x = 0;
                continue;
            }
            const float size = TextLayout::CharSize(c, settings.fontSize);
            float adv = font.Advance(c.code) * Scale(size);
            if (c.bold || settings.bold) {
                adv += TextLayout::BoldOffset(size);
            }
            advance[i] = adv;
            // A space never starts a break and may hang over the edge. Requiring i > start leaves
            // at least one character on each wrapped line, even at width 0.
            if (settings.wrap && !IsSpace(c.code) && i > start && x + adv > width + Slack) {
                // With width 50 and advances of 10, "aaa bbb" overflows at index 5: the line
                // closes as [0, 3), the space is dropped, pen[4] shifts from 40 to 0 and x from 50
                // to 10.
                if (lastSpace != n && lastSpace >= start) {
                    Close(start, lastSpace);
                    start = lastSpace + 1;
                    // When the space directly precedes i, pen[i] is not written yet, so x itself
                    // is the shift and becomes 0.
                    const float shift = start < i ? pen[start] : x;
                    for (std::size_t j = start; j < i; ++j) {
                        pen[j] -= shift;
                    }
                    x -= shift;
                } else {
                    Close(start, i);
                    start = i;
                    x = 0;
                }
                lastSpace = n;
            }
            pen[i] = x;
            x += adv;
            if (IsSpace(c.code)) {
                lastSpace = i;
            }
        }
        // Runs even with nothing left, so empty text gives one line and a final newline adds an
        // empty one.
        Close(start, n);
    }
};

} // namespace

float TextLayout::CharSize(const RichChar& c, float textSize)
{
    // An absolute size ignores the text's size, so BestFit cannot shrink such characters.
    return c.absoluteSize > 0 ? c.absoluteSize : textSize * c.sizeScale;
}

float TextLayout::BoldOffset(float size)
{
    // Size 14 gives 1 and size 40 gives 2.
    return std::max(1.0f, std::round(size / 24.0f));
}

TextLayoutResult TextLayout::Run(const std::vector<RichChar>& chars, const UiFont& font,
                                 const TextSettings& settings)
{
    Breaker breaker{chars, font, settings, {}, {}, {}};
    breaker.Run();

    TextLayoutResult result;
    float total = 0;
    float widest = 0;
    for (const TextLine& line : breaker.lines) {
        total += line.height;
        widest = std::max(widest, line.width);
    }
    result.fits =
        total <= settings.area.height + Slack && (settings.wrap || widest <= settings.area.width + Slack);

    float kept = 0;
    for (const TextLine& line : breaker.lines) {
        // Stops at the first line that does not fit; when that is the first line, nothing is
        // shown.
        if (settings.truncate && kept + line.height > settings.area.height + Slack) {
            break;
        }
        kept += line.height;
        result.width = std::max(result.width, line.width);
        result.lines.push_back(line);
    }
    result.height = kept;

    const Rect& area = settings.area;
    // Y points up. With height 100, 40 kept and a middle anchor, the text starts 30 below the top
    // edge; if it is taller than the area the free space is negative and it spills over both
    // edges.
    float top = area.yMax() - (area.height - kept) * VerticalShare(settings.alignment);
    for (const TextLine& line : result.lines) {
        const float left = area.x + (area.width - line.width) * HorizontalShare(settings.alignment);
        const float baseline = top - line.ascent;
        for (std::size_t i = line.first; i < line.end; ++i) {
            result.chars.push_back(
                {i, left + breaker.pen[i], baseline, CharSize(chars[i], settings.fontSize)});
        }
        top -= line.height;
    }
    return result;
}

int TextLayout::BestFit(const std::vector<RichChar>& chars, const UiFont& font, TextSettings settings,
                        int minSize, int maxSize)
{
    settings.truncate = false;
    for (int size = maxSize; size > minSize; --size) {
        settings.fontSize = static_cast<float>(size);
        if (Run(chars, font, settings).fits) {
            return size;
        }
    }
    // minSize is returned without being tried. If the range is reversed, the loop never runs and
    // the smaller number is returned.
    return std::min(minSize, maxSize);
}

} // namespace engine
