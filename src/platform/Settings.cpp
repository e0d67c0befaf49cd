/*
 * Reads the deployment settings from a JSON file into texts by key and reports those a feature
 * cannot use. Load() passes the file's text to FromJson(), which sorts the members into usable
 * values and two sets of type marks. Require(), RequireHost() and OptionalText() consult these and
 * share one record of what was logged, so that repeated calls do not repeat a line.
 */
#include "platform/Settings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/base/FileText.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "platform/http/HttpHeaders.h"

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
        // For example, {"a": 5, "b": [1]} stores "5" for a and marks it as not a text, while b
        // gets a type mark and no value. Require() can then return a, but OptionalText() refuses
        // both.
        if (value.IsObject() || value.IsArray()) {
            settings.wrongType.insert(key);
            continue;
        }
        settings.values[key] = value.AsText();
        if (!value.IsString() && !value.IsNull()) {
            settings.notText.insert(key);
        }
    }
    return settings;
}

Settings Settings::Load(const std::filesystem::path& file)
{
    if (file.empty()) {
        engine::Log::Warning("No settings file is known; online features stay off");
        return Settings();
    }
    std::string problem;
    std::optional<std::string> text = engine::ReadFileText(file, MaxFileBytes, problem);
    if (!text) {
        // The problem text is worded to follow the file's name. The comparison needs the exact
        // words from ReadFileText(); any others take the second form.
        engine::Log::Warning((problem == "does not exist"
                                  ? "No settings file at " + file.string()
                                  : "The settings file " + file.string() + " " + problem) +
                             "; online features stay off");
        return Settings();
    }
    return FromJson(*text);
}

std::filesystem::path Settings::DefaultFile()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative value counts as unset, so the location does not depend on the working
    // directory.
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
    // The map's transparent comparison lets find() take the string_view without building a string.
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

bool Settings::IsSecureHost(std::string_view address)
{
    auto startsWith = [&](std::string_view prefix) {
        // The strict size test wants at least one character after the prefix, so a bare scheme is
        // refused.
        return address.size() > prefix.size() &&
               HttpHeaders::SameName(address.substr(0, prefix.size()), prefix);
    };
    for (char c : address) {
        // Spaces, control characters and DEL are refused anywhere in the address, a trailing
        // newline included. The unsigned cast keeps bytes above 0x7F from comparing as negative.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    if (startsWith("https://")) {
        return true;
    }
    if (!startsWith("http://")) {
        return false;
    }
    // Nothing on the way to this machine's own loopback address can rewrite a reply.
    std::string_view rest = address.substr(7);
    // For "localhost:8080/api" the authority is "localhost:8080", the host "localhost" and the
    // port part ":8080".
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        // Colons inside brackets belong to the host, so "[::1]:80" is cut after the bracket. With
        // no closing bracket, npos + 1 wraps to 0: the host becomes empty, the port part starts
        // with '[' and the address is refused.
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    std::string_view port = authority.substr(host.size());
    // Digits alone may follow the colon. In "localhost:1@other" the real host comes after the '@',
    // and this test refuses it.
    if (!port.empty() &&
        (port.front() != ':' || port.find_first_not_of("0123456789", 1) != std::string_view::npos)) {
        return false;
    }
    // The match is exact and case-sensitive, so "localhost.other" does not pass.
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

std::string Settings::RequireHost(std::string_view key, std::string_view feature)
{
    std::string value = Require(key, feature);
    // An empty value was already handled by Require(), so this branch deals with addresses that
    // are present but refused.
    if (!value.empty() && !IsSecureHost(value)) {
        // The address itself is a deployment secret: only the key is named.
        if (reported.insert(std::string(key) + '\n' + std::string(feature)).second) {
            engine::Log::Warning("Setting \"" + std::string(key) +
                                 "\" is not an https address: " + std::string(feature) + " is off");
        }
        return std::string();
    }
    return value;
}

std::string Settings::Require(std::string_view key, std::string_view feature)
{
    std::string value = Get(key);
    // The key is recorded only when the value is empty, and insert() reports true just the first
    // time. The newline keeps pairs such as "ab" + "c" and "a" + "bc" apart.
    if (value.empty() && reported.insert(std::string(key) + '\n' + std::string(feature)).second) {
        engine::Log::Warning("Setting \"" + std::string(key) + "\" " +
                             (wrongType.count(key) ? "has the wrong type" : "is missing") + ": " +
                             std::string(feature) + " is off");
    }
    return value;
}

std::string Settings::OptionalText(std::string_view key, std::string_view fallback)
{
    // A missing key carries no type mark, so it takes this path and gives "" without a log line.
    if (!wrongType.count(key) && !notText.count(key)) {
        return Get(key);
    }
    if (reported.insert(std::string(key) + '\n' + std::string(fallback)).second) {
        engine::Log::Warning("Setting \"" + std::string(key) +
                             "\" has the wrong type (it takes a text): " + std::string(fallback));
    }
    return std::string();
}

} // namespace platform
