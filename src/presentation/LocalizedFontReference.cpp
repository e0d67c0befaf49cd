/*
 * Decides which bitmap font, scale and character width a text gets in the current language. Awake
 * claims the single shared slot, Start splits the language lists and builds the width table, and
 * FindReplacingFont answers from these. Whether the default fonts cover the language is a stored
 * answer, so UpdateDefaultSupportCheck has to run again after a language change.
 */
#include "presentation/LocalizedFontReference.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "presentation/QuarvelLocalization.h"

void FontReferenceEntry::MakeLanguageArray()
{
    supportedLanguageArray = LocalizedFontReference::LanguageStringToArray(supportedLanguages);
    if (!supportedLanguageArray) {
        engine::Log::Warning("font reference entry has no specified supported languages");
    }
    if (fontScale <= 0.0f) {
        fontScale = 1.0f;
    }
}

bool FontReferenceEntry::HasLanguage(const std::string& code) const
{
    // An entry whose list was never split, or was empty, matches no language.
    if (!supportedLanguageArray) {
        engine::Log::Warning("no check for supported language in font entry established");
        return false;
    }
    return std::find(supportedLanguageArray->begin(), supportedLanguageArray->end(), code) !=
           supportedLanguageArray->end();
}

engine::Handle<LocalizedFontReference>& LocalizedFontReference::Slot()
{
    // Created on first use, so it does not depend on the order in which static objects are set up.
    static engine::Handle<LocalizedFontReference> one;
    return one;
}

LocalizedFontReference* LocalizedFontReference::instance()
{
    return Slot().Get();
}

void LocalizedFontReference::Awake()
{
    // The first reference keeps the slot; a later one destroys only its own component, not the
    // object it sits on.
    if (Slot() && Slot().Get() != this) {
        engine::Engine::Current().Destroy(this);
        return;
    }
    Slot() = engine::Handle<LocalizedFontReference>(this);
    if (gameObject()->parent() == nullptr) {
        engine::Engine::Current().DontDestroyOnLoad(gameObject());
    }
}

void LocalizedFontReference::OnDestroy()
{
    // A rejected duplicate is destroyed too, and must not empty the slot that belongs to the live
    // reference.
    if (Slot().Get() == this) {
        Slot().Reset();
    }
}

void LocalizedFontReference::Start()
{
    for (FontReferenceEntry& entry : fontEntries) {
        entry.MakeLanguageArray();
    }
    defaultSupportedLanguageArray = LanguageStringToArray(defaultFontSupport);
    if (!defaultSupportedLanguageArray) {
        engine::Log::Warning("need to set default font support in LocalizedFontReference");
    } else {
        UpdateDefaultSupportCheck();
    }
    charWidthDict.clear();
    for (const CharWidthScale& w : characterWidths) {
        // When a language is listed twice the later width wins; a width of 0 or less becomes 1.
        charWidthDict[w.language] = w.charWidth <= 0.0f ? 1.0f : w.charWidth;
    }
}

std::optional<std::vector<std::string>> LocalizedFontReference::LanguageStringToArray(const std::string& text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> codes;
    std::string current;
    for (char c : text) {
        // Each comma closes a code, even an empty one: "en, fr" gives "en" and "fr", while "en,"
        // gives "en" and an empty code.
        if (c == ',') {
            codes.push_back(current);
            current.clear();
        } else if (c != ' ') {
            current.push_back(c);
        }
    }
    codes.push_back(current);
    return codes;
}

void LocalizedFontReference::UpdateDefaultSupportCheck()
{
    if (!defaultSupportedLanguageArray) {
        engine::Log::Warning("default language check not available or set up");
        // With no list the defaults count as not covering the language, so FindReplacingFont
        // searches the entries.
        defaultSupportsCurrentLanguage = false;
        return;
    }
    std::string code = QuarvelLocalization::GetLanguage(true);
    defaultSupportsCurrentLanguage =
        std::find(defaultSupportedLanguageArray->begin(), defaultSupportedLanguageArray->end(), code) !=
        defaultSupportedLanguageArray->end();
}

std::shared_ptr<engine::BitmapFont> LocalizedFontReference::FindReplacingFont(
    const std::shared_ptr<engine::BitmapFont>& source, float& scale, float& width)
{
    // On this path, and when no entry matches, scale and width keep the values the caller passed
    // in.
    if (defaultSupportsCurrentLanguage) {
        return source;
    }
    std::string code = QuarvelLocalization::GetLanguage(true);
    for (const FontReferenceEntry& entry : fontEntries) {
        // Fonts are compared by pointer, not by content, and the first entry that fits both font
        // and language wins, so the order of fontEntries matters.
        if (entry.sourceFontData != source || !entry.HasLanguage(code)) {
            continue;
        }
        // The width changes only if the language has a factor of its own, whereas the scale is set
        // on every match.
        auto w = charWidthDict.find(code);
        if (w != charWidthDict.end()) {
            width = w->second;
        }
        scale = entry.fontScale;
        return entry.replacingFontData;
    }
    return source;
}
