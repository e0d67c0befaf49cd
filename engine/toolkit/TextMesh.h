#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class BitmapFont;

// Where a text's block sits relative to its object.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Bitmap text drawn from a font's glyph atlas. One font pixel is 1/100 world unit times the text scale.
// Lines break at '\n' and, with word wrap on, before a word that would pass the wrap width (object
// units). With inline styling on, "<color=#rrggbb>" or "<color=#rrggbbaa>" ... "</color>" tint the text
// between them. Character and line spacing are in font pixels; `maxCharacters` (-1 = all) limits how many
// characters show.
class TextMesh : public Cloneable<TextMesh, Renderer> {
public:
    // The font; the library's default font when none was set.
    std::shared_ptr<BitmapFont> font() const;
    void SetFont(std::shared_ptr<BitmapFont> value) { textFont = std::move(value); }

    const std::string& text() const { return content; }
    void SetText(std::string value) { content = std::move(value); }
    Vec2 scale() const { return textScale; }
    void SetScale(Vec2 value) { textScale = value; }
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float characterSpacing = 0;
    float lineSpacing = 0;
    bool wordWrap = false;
    float wordWrapWidth = 0;
    int maxCharacters = -1;
    bool inlineStyling = false;
    // An outline around every glyph, this many font pixels wide (so it grows with the text), drawn under
    // the glyphs in `outlineColor`, its alpha times the text's so the outline fades with the text.
    // 0: no outline.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    // The text block's box in object space (width of the widest line, ascent of the first line to the
    // descent of the last), computed from the font metrics without building the mesh.
    Bounds EstimatedBounds() const;
    Bounds WorldBounds() const override;
    void Draw(DrawContext& context) override;

    // One placed glyph in object space, for tests and hit boxes.
    struct PlacedGlyph {
        char32_t codepoint = 0;
        Rect box;
        Rect uv;
        Color color;
    };
    // Lays the text out as it would be drawn.
    std::vector<PlacedGlyph> Layout() const;

private:
    struct LaidOut {
        std::vector<PlacedGlyph> glyphs;
        Rect block;
    };
    LaidOut Build(bool withGlyphs) const;

    // Everything the block's box depends on, as last measured: bounds are asked of every text at
    // every frame, their layout only changes when one of these does.
    struct BlockInputs {
        const BitmapFont* font = nullptr;
        std::string content;
        Vec2 scale;
        TextAnchor anchor = TextAnchor::MiddleCenter;
        float characterSpacing = 0;
        float lineSpacing = 0;
        bool wordWrap = false;
        float wordWrapWidth = 0;
        int maxCharacters = -1;
        bool inlineStyling = false;
    };
    bool BlockInputsMatch(const BitmapFont* currentFont) const;

    struct StyledChar {
        char32_t codepoint;
        Color color;
    };
    static void Style(const std::u32string& text, Color base, bool markup, std::vector<StyledChar>& out,
                      std::vector<Color>& stack);
    // Buffers the layout works in, kept between layouts.
    struct Scratch {
        std::u32string decoded;
        std::vector<StyledChar> chars;
        std::vector<Color> colorStack;
        std::vector<StyledChar> laid;
        std::vector<std::size_t> lineStarts;
        std::vector<float> widths;
    };

    mutable Scratch scratch;
    mutable std::shared_ptr<BitmapFont> textFont;
    mutable BlockInputs measuredFor;
    mutable Rect measuredBlock;
    mutable bool measured = false;
    std::string content;
    Vec2 textScale{1, 1};
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};

} // namespace engine
