#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class UiFont;

// A canvas label: plain or rich text (colour, size and bold tags) laid out in the rectangle, wrapped or on
// one line, optionally shrunk to the largest size that fits. Text from outside the game (player and server
// names, push arguments) should go in with markup off, so tags in it show literally. Layout happens when
// something changed and is read back after Rebuild or a forced layout (line count, resulting size).
class Text : public Cloneable<Text, Graphic> {
public:
    enum class HorizontalOverflow {
        Wrap,
        Overflow
    };
    enum class VerticalOverflow {
        Truncate,
        Overflow
    };

    const std::string& text() const { return content; }
    void SetText(std::string value);
    // The font; the UI's default font when none was set.
    std::shared_ptr<const UiFont> font() const;
    void SetFont(std::shared_ptr<const UiFont> value);
    int fontSize() const { return size; }
    void SetFontSize(int value);
    bool bold() const { return boldStyle; }
    void SetBold(bool value);
    TextAnchor alignment() const { return anchor; }
    void SetAlignment(TextAnchor value);
    float lineSpacing() const { return spacing; }
    void SetLineSpacing(float value);
    // Markup on (default) or off: off shows every character as it stands.
    bool supportRichText() const { return richText; }
    void SetSupportRichText(bool value);
    HorizontalOverflow horizontalOverflow() const { return hOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow value);
    VerticalOverflow verticalOverflow() const { return vOverflow; }
    void SetVerticalOverflow(VerticalOverflow value);

    // Auto-size: the largest size from max down to min that fits the rectangle.
    bool resizeTextForBestFit() const { return bestFit; }
    void SetResizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return minSize; }
    int resizeTextMaxSize() const { return maxSize; }
    void SetResizeTextRange(int min, int max);

    // The size the text is drawn at (the auto-size result, else fontSize), as of the last layout.
    int resultingFontSize();
    // Number of lines shown, as of the last layout.
    int lineCount();
    // Width of the text on one line per paragraph, at fontSize.
    float preferredWidth();
    // Height of the text wrapped at the rectangle's width, at fontSize.
    float preferredHeight();
    // Lays the text out now if anything changed.
    void Rebuild();
    // The characters as the markup setting reads them.
    const std::vector<RichChar>& characters();
    // The last layout (lines and placed characters).
    const TextLayoutResult& layout();

    void SetAllDirty() override;
    const Texture* mainTexture() const override;

protected:
    void OnPopulateMesh(UiMesh& out) override;

private:
    void Changed();
    TextSettings Settings(float textSize) const;

    std::string content;
    std::shared_ptr<const UiFont> ownFont;
    int size = 14;
    bool boldStyle = false;
    TextAnchor anchor = TextAnchor::UpperLeft;
    float spacing = 1.0f;
    bool richText = true;
    HorizontalOverflow hOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow vOverflow = VerticalOverflow::Truncate;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;

    bool parsed = false;
    std::vector<RichChar> chars;
    bool laidOut = false;
    Rect laidOutArea;
    int resulting = 14;
    TextLayoutResult result;
};

} // namespace engine
