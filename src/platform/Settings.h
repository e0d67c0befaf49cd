#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace platform {

// The deployment settings: web API hosts, keys, salts, store pages and service ids, read from a
// JSON file outside the source tree. A missing setting turns its feature off: Require() logs one
// line per missing (or wrongly typed) key and feature. Values are secrets as far as logging goes: they are
// never written out.
class Settings {
public:
    // No settings at all.
    Settings() = default;
    // Settings from a JSON object of names to texts (numbers and bools are read as their text).
    // Malformed text gives no settings and an error line.
    static Settings FromJson(std::string_view text);
    // Settings from a file; a missing, unreadable (a folder, say), oversized or malformed file gives no
    // settings and one log line.
    static Settings Load(const std::filesystem::path& file);
    // Settings files beyond this many bytes are refused.
    static constexpr std::size_t MaxFileBytes = 1 << 20;
    // $XDG_CONFIG_HOME/tumblezot/settings.json, else ~/.config/tumblezot/settings.json; empty when neither is
    // known.
    static std::filesystem::path DefaultFile();

    // The settings the game uses; installed by the app (empty settings otherwise).
    static Settings& Get();
    // Installs settings (nullptr restores empty ones). Returns the previous ones.
    static std::unique_ptr<Settings> Install(std::unique_ptr<Settings> settings);

    // The value, or "" when missing. Logs nothing.
    std::string Get(std::string_view key) const;
    // True when the key has a non-empty value.
    bool Has(std::string_view key) const { return !Get(key).empty(); }
    // The value for a feature; when missing, logs once per key and feature that `feature` is off and
    // gives "".
    std::string Require(std::string_view key, std::string_view feature);
    // The value of a setting that must be a JSON text (a file path, say); "" when missing, without a word.
    // A value of another kind is not used: one line says it has the wrong type and what happens instead
    // (`fallback`), and "" is given.
    std::string OptionalText(std::string_view key, std::string_view fallback);
    // As Require, for the address of a host the game talks to: anything but an https address (plain
    // http only to this machine's own loopback host) is refused like a missing value, with one line.
    std::string RequireHost(std::string_view key, std::string_view feature);
    // True for "https://host..." and for plain http to localhost, 127.0.0.1 or [::1].
    static bool IsSecureHost(std::string_view address);
    // Sets a value (tests, developer settings).
    void Set(std::string_view key, std::string_view value)
    {
        values[std::string(key)] = std::string(value);
        wrongType.erase(std::string(key));
        notText.erase(std::string(key));
    }

private:
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> reported;
    // Keys whose value was an object or an array: never usable, reported as of the wrong type.
    std::set<std::string, std::less<>> wrongType;
    // Keys whose value was a number or a boolean (kept as its text).
    std::set<std::string, std::less<>> notText;
};

} // namespace platform
