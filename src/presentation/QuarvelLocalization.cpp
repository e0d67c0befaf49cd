/*
 * Picks a language from the device locale and looks up texts in that language's JSON string table.
 * Load fills the static language fields once, guarded by isSetup, and GetSettingsLanguage selects
 * one of them by the settings' rule. FindNode turns that choice into a table name, loads the table
 * when the name differs from the cached one, and walks the key path through it. The two public
 * lookups share FindNode and differ in what they make of the node it returns.
 */
#include "presentation/QuarvelLocalization.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "platform/Device.h"

std::string QuarvelLocalization::LANGUAGE;
std::string QuarvelLocalization::LANGUAGE_DIALECT;
std::string QuarvelLocalization::LANGUAGE_SUPPORTED;
std::string QuarvelLocalization::LANGUAGE_DIALECT_SUPPORTED;
bool QuarvelLocalization::isSetup = false;
QuarvelLocalization_Settings QuarvelLocalization::Settings;
std::string QuarvelLocalization::currentLocalizationFileName;
engine::JsonValue QuarvelLocalization::currentLocalizationJSON;

namespace {

std::string Lower(std::string text)
{
    // std::tolower is defined only for unsigned char values and EOF, so the lambda takes unsigned
    // char; a negative char passed straight in would be undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Both sides are lowered, so a device dialect "en-US" matches a settings entry "en-us".
bool ListedIgnoringCase(const std::vector<std::string>& list, const std::string& code)
{
    std::string wanted = Lower(code);
    return std::any_of(list.begin(), list.end(), [&](const std::string& e) { return Lower(e) == wanted; });
}

std::string Dashed(std::string text)
{
    std::replace(text.begin(), text.end(), '_', '-');
    return text;
}

// A missing key or a value that is not an array gives the fallback. An array is taken as it is,
// minus its non-string elements, so an empty array gives an empty list; Load then finds no code
// listed and uses the fallback language.
std::vector<std::string> StringList(const engine::JsonValue& json, const char* key,
                                    const std::vector<std::string>& fallback)
{
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) {
        return fallback;
    }
    std::vector<std::string> out;
    for (const auto& e : *it) {
        if (e.is_string()) {
            out.push_back(e.get<std::string>());
        }
    }
    return out;
}

} // namespace

QuarvelLocalization_Settings QuarvelLocalization_Settings::FromJson(const engine::JsonValue& json)
{
    QuarvelLocalization_Settings s;
    if (!json.is_object()) {
        return s;
    }
    auto rule = json.find("FindLanguageFunction");
    if (rule != json.end()) {
        if (rule->is_number_integer()) {
            // The number is not range-checked: a value outside 0 to 2 matches no case in
            // GetSettingsLanguage, which then returns the plain language.
            s.FindLanguageFunction = static_cast<FindLanguage>(rule->get<int>());
        } else if (rule->is_string()) {
            // An unknown name leaves the default rule, Language, in place; that is also why the
            // name "Language" needs no branch of its own.
            std::string name = rule->get<std::string>();
            if (name == "LanguageWithDialect") {
                s.FindLanguageFunction = FindLanguage::LanguageWithDialect;
            } else if (name == "DialectWithLanguageFallback") {
                s.FindLanguageFunction = FindLanguage::DialectWithLanguageFallback;
            }
        }
    }
    auto text = [&](const char* key, std::string& out) {
        auto it = json.find(key);
        if (it != json.end() && it->is_string()) {
            out = it->get<std::string>();
        }
    };
    text("FallbackLanguage", s.FallbackLanguage);
    text("FallbackLanguageDialect", s.FallbackLanguageDialect);
    s.SupportedLanguages = StringList(json, "SupportedLanguages", s.SupportedLanguages);
    s.SupportedDialects = StringList(json, "SupportedDialects", s.SupportedDialects);
    return s;
}

void QuarvelLocalization::Load()
{
    if (isSetup) {
        return;
    }
    // Set before the work, so a missing settings resource is reported once and not looked for
    // again on later calls.
    isSetup = true;
    if (auto json = engine::Resources::LoadJson("QuarvelLocalizationSettings")) {
        Settings = QuarvelLocalization_Settings::FromJson(*json);
    } else {
        engine::Log::Warning(
            "QuarvelLocalizationSettings resource missing; using the default language settings");
        Settings = QuarvelLocalization_Settings();
    }
    LANGUAGE = Dashed(Android_GetSystemLanguageShort());
    LANGUAGE_DIALECT = Android_GetSystemLanguage();
    // The supported values start as exact copies of the device's, and a listed code keeps the
    // device's spelling. GetDialectWithLanguageFallback compares the two dialect fields
    // case-sensitively, so rewriting "en-US" to the listed "en-us" here would make a supported
    // dialect look unsupported.
    LANGUAGE_SUPPORTED = LANGUAGE;
    LANGUAGE_DIALECT_SUPPORTED = LANGUAGE_DIALECT;
    if (!ListedIgnoringCase(Settings.SupportedLanguages, LANGUAGE)) {
        LANGUAGE_SUPPORTED = Settings.FallbackLanguage;
    }
    // With the default settings a device set to "en-GB" keeps the language "en", but its dialect
    // is not listed and becomes "en-us".
    if (!ListedIgnoringCase(Settings.SupportedDialects, LANGUAGE_DIALECT)) {
        LANGUAGE_DIALECT_SUPPORTED = Settings.FallbackLanguageDialect;
    }
    engine::Log::Info("<color=magenta>Localization Language: " + LANGUAGE + "</color>");
    engine::Log::Info("<color=magenta>Localization Language Dialect: " + LANGUAGE_DIALECT + "</color>");
    engine::Log::Info("<color=magenta>Localization Supported Language: " + LANGUAGE_SUPPORTED + "</color>");
    engine::Log::Info(
        "<color=magenta>Localization Supported Language Dialect: " + LANGUAGE_DIALECT_SUPPORTED + "</color>");
}

std::string QuarvelLocalization::GetLanguage(bool useFallback)
{
    Load();
    return useFallback ? LANGUAGE_SUPPORTED : LANGUAGE;
}

std::string QuarvelLocalization::GetLanguageWithDialect(bool useFallback)
{
    Load();
    return useFallback ? LANGUAGE_DIALECT_SUPPORTED : LANGUAGE_DIALECT;
}

std::string QuarvelLocalization::GetDialectWithLanguageFallback(bool useFallback)
{
    Load();
    // The two fields differ only when Load replaced an unlisted dialect with the fallback. With
    // the default settings and useFallback set, "en-GB" therefore gives "en", while "en-US" is
    // listed and gives "en-US".
    if (LANGUAGE_DIALECT != LANGUAGE_DIALECT_SUPPORTED) {
        return useFallback ? LANGUAGE_SUPPORTED : LANGUAGE;
    }
    return useFallback ? LANGUAGE_DIALECT_SUPPORTED : LANGUAGE_DIALECT;
}

std::string QuarvelLocalization::GetSettingsLanguage()
{
    Load();
    switch (Settings.FindLanguageFunction) {
    case QuarvelLocalization_Settings::FindLanguage::LanguageWithDialect:
        return GetLanguageWithDialect(true);
    case QuarvelLocalization_Settings::FindLanguage::DialectWithLanguageFallback:
        return GetDialectWithLanguageFallback(true);
    // The plain language is returned after the switch, so a rule value outside the enumerators
    // ends up there too.
    case QuarvelLocalization_Settings::FindLanguage::Language:
        break;
    }
    return GetLanguage(true);
}

// The result points into currentLocalizationJSON, so it holds only until another table is loaded
// or the state is reset; both callers copy what they need before returning. Null means that some
// step of the path or the index did not match.
const engine::JsonValue* QuarvelLocalization::FindNode(const std::string& idPath, int index)
{
    std::string tableName = GetSettingsLanguage() + "_strings";
    if (tableName != currentLocalizationFileName) {
        // The name is stored and the old table dropped before loading. If the load fails, the
        // table stays a null value, the warning is not repeated on each lookup, and no text of the
        // previous language can be returned.
        currentLocalizationFileName = tableName;
        currentLocalizationJSON = engine::JsonValue();
        // The language text comes from the device, so it must be a safe resource name.
        std::string path = "Localization Strings/" + tableName;
        if (auto json = engine::Resources::LoadJson(path)) {
            currentLocalizationJSON = std::move(*json);
        } else {
            engine::Log::Warning("No string table " + path);
        }
    }
    const engine::JsonValue* node = &currentLocalizationJSON;
    size_t start = 0;
    // Each pass takes one segment: "menu/play" looks up "menu" in the root, then "play" in the
    // node found. The last segment is the one with no '/' after it. An empty path is still one
    // segment, looked up as an empty key.
    while (true) {
        size_t end = idPath.find('/', start);
        std::string segment =
            idPath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // This also ends the lookup when no table was loaded, because a null value is not an
        // object.
        if (!node->is_object()) {
            return nullptr;
        }
        auto it = node->find(segment);
        if (it == node->end()) {
            return nullptr;
        }
        node = &*it;
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    // A negative index returns the node itself, arrays included. From 0 up the node must be an
    // array with that element; the sign is tested first, so the casts to size_t cannot wrap.
    if (index >= 0) {
        if (!node->is_array() || static_cast<size_t>(index) >= node->size()) {
            return nullptr;
        }
        node = &(*node)[static_cast<size_t>(index)];
    }
    return node;
}

std::string QuarvelLocalization::GetLocalizedString(const std::string& idPath, int index)
{
    const engine::JsonValue* node = FindNode(idPath, index);
    // Only single values become text: an array reached without an index gives an empty string,
    // while numbers and booleans go on to JsonValueAsText.
    if (node == nullptr || node->is_array() || node->is_object() || node->is_null()) {
        return "";
    }
    return engine::JsonValueAsText(*node);
}

engine::JsonValue QuarvelLocalization::GetLocalizedJSONNode(const std::string& idPath, int index)
{
    // Returns a copy, so the caller's value outlives a later change of table.
    const engine::JsonValue* node = FindNode(idPath, index);
    return node ? *node : engine::JsonValue();
}

std::string QuarvelLocalization::Android_GetSystemLanguageShort()
{
    return platform::Device::Get().LanguageCode();
}

std::string QuarvelLocalization::Android_GetSystemLanguage()
{
    // Dashes match the form of the default dialect entries such as "en-us"; the comparison in Load
    // ignores case but not the separator.
    return Dashed(platform::Device::Get().Locale());
}

// Clearing isSetup makes the next getter run Load again, and clearing the file name makes the next
// lookup load its table afresh.
void QuarvelLocalization::ResetForTests()
{
    isSetup = false;
    LANGUAGE.clear();
    LANGUAGE_DIALECT.clear();
    LANGUAGE_SUPPORTED.clear();
    LANGUAGE_DIALECT_SUPPORTED.clear();
    Settings = QuarvelLocalization_Settings();
    currentLocalizationFileName.clear();
    currentLocalizationJSON = engine::JsonValue();
}
