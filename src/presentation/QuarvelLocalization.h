#pragma once

#include <string>
#include <vector>

#include "engine/base/Json.h"

// Settings of the language choice, read from the resource "QuarvelLocalizationSettings".
struct QuarvelLocalization_Settings {
    // How the string table's language is chosen.
    enum class FindLanguage {
        Language = 0,
        LanguageWithDialect = 1,
        DialectWithLanguageFallback = 2
    };

    FindLanguage FindLanguageFunction = FindLanguage::Language;
    std::string FallbackLanguage = "en";
    std::string FallbackLanguageDialect = "en-us";
    std::vector<std::string> SupportedLanguages{"en"};
    std::vector<std::string> SupportedDialects{"en-us"};

    // Settings from a JSON object; absent or malformed fields keep the defaults above.
    static QuarvelLocalization_Settings FromJson(const engine::JsonValue& json);
};

// Chooses the app's language once per run from the device locale and serves texts from that
// language's string table ("Localization Strings/<language>_strings") by '/'-separated key path.
// All state is class-level; every getter sets it up on first use.
class QuarvelLocalization {
public:
    // Sets up the language state once; later calls return at once.
    static void Load();
    // The supported language (useFallback) or the device's own language code.
    static std::string GetLanguage(bool useFallback = true);
    // The supported dialect (useFallback) or the device's own locale with '-' ("en-US").
    static std::string GetLanguageWithDialect(bool useFallback = true);
    // The dialect when the device dialect is supported, else the language.
    static std::string GetDialectWithLanguageFallback(bool useFallback = true);
    // The language text that names the string table, by the settings' rule.
    static std::string GetSettingsLanguage();
    // Text at the key path (index >= 0 picks an array element); "" when missing.
    static std::string GetLocalizedString(const std::string& idPath, int index = -1);
    // The table node at the key path; null when missing.
    static engine::JsonValue GetLocalizedJSONNode(const std::string& idPath, int index = -1);
    // The device language code ("en").
    static std::string Android_GetSystemLanguageShort();
    // The device locale with '_' replaced by '-' ("en-US").
    static std::string Android_GetSystemLanguage();

    // Forgets the chosen language and table (tests start clean).
    static void ResetForTests();

    static std::string LANGUAGE;
    static std::string LANGUAGE_DIALECT;
    static std::string LANGUAGE_SUPPORTED;
    static std::string LANGUAGE_DIALECT_SUPPORTED;
    static bool isSetup;
    static QuarvelLocalization_Settings Settings;
    static std::string currentLocalizationFileName;
    static engine::JsonValue currentLocalizationJSON;

private:
    static const engine::JsonValue* FindNode(const std::string& idPath, int index);
};
