#include "platform/Settings.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace platform {

namespace {

std::unique_ptr<Settings>& Installed()
{
    static std::unique_ptr<Settings> settings;
    return settings;
}

} // namespace

Settings Settings::FromJson(std::string_view text)
{
    Settings settings;
    std::optional<engine::JsonValue> document = engine::ParseJson(text);
    if (!document || !document->is_object()) {
        engine::Log::Error("The settings are not a JSON object; every setting counts as missing");
        return settings;
    }
    for (const auto& [key, value] : engine::JsonReader(*document).Members()) {
        if (!value.IsObject() && !value.IsArray()) {
            settings.values[key] = value.AsText();
        }
    }
    return settings;
}

Settings Settings::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Warning("No settings file at " + file.string() + "; online features stay off");
        return Settings();
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromJson(text);
}

std::filesystem::path Settings::DefaultFile()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "tumblezot" / "settings.json";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0' && std::filesystem::path(home).is_absolute()) {
        return std::filesystem::path(home) / ".config" / "tumblezot" / "settings.json";
    }
    return {};
}

Settings& Settings::Get()
{
    std::unique_ptr<Settings>& settings = Installed();
    if (!settings) {
        settings = std::make_unique<Settings>();
    }
    return *settings;
}

std::unique_ptr<Settings> Settings::Install(std::unique_ptr<Settings> settings)
{
    std::unique_ptr<Settings> previous = std::move(Installed());
    Installed() = std::move(settings);
    return previous;
}

std::string Settings::Get(std::string_view key) const
{
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

std::string Settings::Require(std::string_view key, std::string_view feature)
{
    std::string value = Get(key);
    if (value.empty() && reported.insert(std::string(key)).second) {
        engine::Log::Warning("Setting \"" + std::string(key) + "\" is missing: " + std::string(feature) +
                             " is off");
    }
    return value;
}

} // namespace platform
