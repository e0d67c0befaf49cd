#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class BitmapFont;
}

// One font replacement: the source font is swapped for the replacing font in the listed languages.
struct FontReferenceEntry {
    std::shared_ptr<engine::BitmapFont> sourceFontData;
    std::shared_ptr<engine::BitmapFont> replacingFontData;
    // Comma list of language codes; spaces are ignored.
    std::string supportedLanguages;
    float fontScale = 1.0f;
    std::optional<std::vector<std::string>> supportedLanguageArray;

    // Splits supportedLanguages; warns when there are none; a scale of 0 or less becomes 1.
    void MakeLanguageArray();
    // True when the split list holds the code (exact comparison).
    bool HasLanguage(const std::string& code) const;
};

// How many of a text box's characters one character of a language counts for.
struct CharWidthScale {
    std::string language;
    float charWidth = 1.0f;
};

// The one persistent record of which languages the default bitmap fonts cover, which font
// replaces which in the other languages (with a scale), and a character-width factor per language.
class LocalizedFontReference : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The live reference, or nullptr.
    static LocalizedFontReference* instance();
    // The font to use for the source font in the current language; may update scale and width.
    std::shared_ptr<engine::BitmapFont> FindReplacingFont(const std::shared_ptr<engine::BitmapFont>& source,
                                                          float& scale, float& width);
    // A comma list split into codes with spaces removed; none for an empty text.
    static std::optional<std::vector<std::string>> LanguageStringToArray(const std::string& text);
    // Tests whether the default fonts cover the current language.
    void UpdateDefaultSupportCheck();

    std::vector<FontReferenceEntry> fontEntries;
    std::string defaultFontSupport;
    std::vector<CharWidthScale> characterWidths;

    std::optional<std::vector<std::string>> defaultSupportedLanguageArray;
    std::map<std::string, float> charWidthDict;
    bool defaultSupportsCurrentLanguage = false;

private:
    static engine::Handle<LocalizedFontReference>& Slot();
};
