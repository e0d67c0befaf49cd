#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class UiFont;

// What a text is laid out into.
struct TextSettings {
    float fontSize = 14;
    // The rectangle, relative to the element's pivot.
    Rect area;
    bool wrap = true;
    // Drops the lines that do not fit the rectangle's height.
    bool truncate = true;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Bold for every character (the text's own style).
    bool bold = false;
};

// One character placed on its line: pen position and baseline in the element's local space.
struct PlacedChar {
    std::size_t index = 0;
    float x = 0;
    float baseline = 0;
    float size = 0;
};

// One laid-out line: characters [first, end) of the input.
struct TextLine {
    std::size_t first = 0;
    std::size_t end = 0;
    float width = 0;
    float height = 0;
    float ascent = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    std::vector<PlacedChar> chars;
    // Widest line and summed line heights of the kept lines.
    float width = 0;
    float height = 0;
    // Every line fits the rectangle (before truncation).
    bool fits = true;
    int lineCount() const { return static_cast<int>(lines.size()); }
};

// Line breaking and placement of styled characters: breaks at newlines and, when wrapping, at the last
// space that keeps a line inside the width (a word wider than the line is broken between characters);
// lines are aligned inside the rectangle.
class TextLayout {
public:
    static TextLayoutResult Run(const std::vector<RichChar>& chars, const UiFont& font,
                                const TextSettings& settings);
    // The size one character is drawn at for a text of the given size.
    static float CharSize(const RichChar& c, float textSize);
    // Extra advance and offset of the second stroke that makes a character bold.
    static float BoldOffset(float size);
    // The largest whole size from maxSize down to minSize at which the text fits; minSize when none does.
    static int BestFit(const std::vector<RichChar>& chars, const UiFont& font, TextSettings settings,
                       int minSize, int maxSize);
};

} // namespace engine
