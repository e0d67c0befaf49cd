#include "core/EconomyExporter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/Numbers.h"
#include "platform/Preferences.h"

namespace {

const char* const backupKey = "localEconomy";

// True when the JSON text of `text` is the text itself in quotes: printable ASCII without a quote or
// a backslash, so nothing needs escaping or replacing.
bool QuotesAsIs(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

std::string Quoted(std::string_view text)
{
    // The table's keys and most values need no escaping; building a JSON value to write each of the
    // several hundred members of a backup was most of the cost of writing it.
    if (QuotesAsIs(text)) {
        std::string quoted;
        quoted.reserve(text.size() + 2);
        quoted += '"';
        quoted += text;
        quoted += '"';
        return quoted;
    }
    return engine::DumpJson(engine::JsonValue(std::string(text)));
}

template <class T, class Format>
std::string JoinList(const std::vector<T>& values, std::string_view separator, Format format)
{
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += format(values[i]);
    }
    return text + "]";
}

std::string Member(std::string_view key, std::string_view value)
{
    std::string member = Quoted(key);
    member.reserve(member.size() + 1 + value.size());
    member += ':';
    member += value;
    return member;
}

} // namespace

std::string EconomyExporter::ExportFloat(float value)
{
    // A backup must stay readable JSON: never write NaN or infinities.
    if (std::isnan(value)) {
        value = 0.0f;
    } else if (std::isinf(value)) {
        value = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    }
    return engine::FormatFixed(static_cast<double>(value), 5);
}

std::string EconomyExporter::MakeValue(std::string_view key, float value)
{
    return Member(key, ExportFloat(value));
}

std::string EconomyExporter::MakeValue(std::string_view key, int value)
{
    return Member(key, std::to_string(value));
}

std::string EconomyExporter::MakeValue(std::string_view key, bool value)
{
    return Member(key, value ? "\"true\"" : "\"false\"");
}

std::string EconomyExporter::MakeValue(std::string_view key, std::string_view value)
{
    return Member(key, Quoted(value));
}

std::string EconomyExporter::MakeValue(std::string_view key, const std::vector<int>& value)
{
    return Member(key, JoinList(value, ", ", [](int v) { return std::to_string(v); }));
}

std::string EconomyExporter::MakeValue(std::string_view key, const std::vector<float>& value)
{
    return Member(key, JoinList(value, ", ", [](float v) { return ExportFloat(v); }));
}

std::string EconomyExporter::MakeValue(std::string_view key, const std::vector<std::string>& value)
{
    return Member(key, JoinList(value, ",", [](const std::string& v) { return Quoted(v); }));
}

std::string EconomyExporter::MakeFieldValue(std::string_view key, const EconomyLoader::FieldValue& value)
{
    return std::visit([key](const auto& v) { return MakeValue(key, v); }, value);
}

std::string EconomyExporter::GetEconomyAsJSON()
{
    std::string text = "{";
    // About 40 characters a key: one allocation for the whole text in most economies.
    text.reserve(EconomyLoader::Keys().size() * 40);
    for (const EconomyLoader::KeyDescriptor& descriptor : EconomyLoader::Keys()) {
        // The economy label closes the text.
        if (descriptor.key == "economy_version") {
            continue;
        }
        text += MakeFieldValue(descriptor.key, EconomyLoader::CurrentValue(descriptor));
        text += ",";
    }
    // The store's prices and the achievements' awards, from the tables their folders registered.
    text += EconomyLoader::EconomyTablesBackupMembers();
    text += MakeValue("economy_version", EconomyLoader::subEconomyGroup);
    text += "}";
    return text;
}

void EconomyExporter::SaveEconomyToPrefs()
{
    platform::Preferences& prefs = platform::Preferences::Get();
    prefs.SetString(backupKey, GetEconomyAsJSON());
    prefs.Save();
}

std::string EconomyExporter::LoadEconomyFromPrefs()
{
    platform::Preferences& prefs = platform::Preferences::Get();
    if (!prefs.HasKey(backupKey)) {
        return {};
    }
    return prefs.GetString(backupKey, "");
}
