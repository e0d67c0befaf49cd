#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class TextMesh;
}

// Extra letter and line spacing of a text box in one language.
struct LanguageSpacingEntry {
    std::string language;
    float spacing = 0.0f;
    float lineSpacing = 0.0f;
};

// The word-wrap width of a text box in one language.
struct LanguageWordWrapEntry {
    std::string language;
    int wrapLength = 0;
};

// Fills a bitmap-font text box from a text key and adapts it to the language: swaps its font for
// one with the language's characters, applies per-language spacing and wrapping, and squeezes the
// text horizontally when a translation is longer than the box was laid out for.
class TextBoxLocalizer : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Sets the text from localizationKey / localizationSubKey, then squeezes.
    void UpdateLocalizedText();
    // Swaps the font for the current language.
    void UpdateTextBoxFont();
    // Squeezes the text to fit maxIntendedCharacters.
    void UpdateTextBoxCompression();
    bool HasLocalizedYet() const { return hasLocalized; }

    std::string localizationKey;
    int localizationSubKey = -1;
    bool automaticallyLocalize = true;
    bool automaticallySetFont = true;
    int maxIntendedCharacters = 0;
    bool automaticallyCompress = true;
    bool compressVertically = false;
    bool enableWordWrapThreshold = false;
    float widthPercentBeforeWrap = 0.5f;
    int wordWrapLength = 500;
    std::vector<LanguageSpacingEntry> spacingEntries;
    std::vector<LanguageWordWrapEntry> wrapEntries;

    float textBoxXScaleOriginal = 1.0f;
    float textBoxYScaleOriginal = 1.0f;
    int lastMaxIntended = 0;
    int lastStringLength = 0;
    bool updatedCompressionSinceLastChange = false;
    bool wordWrapSettingEnabled = false;
    bool hasLocalized = false;
    float chosenFontScale = 1.0f;
    float charWidthFactor = 1.0f;

private:
    engine::TextMesh* textMesh = nullptr;
};
