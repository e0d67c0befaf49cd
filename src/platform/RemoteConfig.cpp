/*
 * Builds the typed reads on the virtual GetValue(), so a facility that overrides it gets text,
 * number and boolean reads that agree. Get() fills the shared slot with the default on first use,
 * and Install() swaps the slot's content.
 */
#include "platform/RemoteConfig.h"

#include "engine/base/Numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform {

namespace {

std::unique_ptr<RemoteConfig>& Installed()
{
    static std::unique_ptr<RemoteConfig> facility;
    return facility;
}

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::optional<RemoteConfigValue> RemoteConfig::GetValue(const std::string&) const
{
    return std::nullopt;
}

std::optional<std::string> RemoteConfig::GetString(const std::string& key) const
{
    std::optional<RemoteConfigValue> value = GetValue(key);
    if (!value) {
        return std::nullopt;
    }
    return std::move(value->text);
}

std::optional<double> RemoteConfig::GetNumber(const std::string& key) const
{
    std::optional<RemoteConfigValue> value = GetValue(key);
    // Unlike the text and boolean reads, a number from an in-app default is refused: a default of
    // "5" gives none here.
    if (!value || !value->fromServer) {
        return std::nullopt;
    }
    std::optional<double> number = engine::ParseDouble(value->text);
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    return number;
}

bool RemoteConfig::GetBool(const std::string& key) const
{
    std::optional<RemoteConfigValue> value = GetValue(key);
    if (!value) {
        return false;
    }
    const std::string text = Lower(value->text);
    // The whole text has to match, without trimming: "Yes" is true, but "2" and " true" are false.
    return text == "1" || text == "true" || text == "t" || text == "yes" || text == "y" || text == "on";
}

RemoteConfig& RemoteConfig::Get()
{
    std::unique_ptr<RemoteConfig>& facility = Installed();
    if (!facility) {
        facility = std::make_unique<RemoteConfig>();
    }
    return *facility;
}

std::unique_ptr<RemoteConfig> RemoteConfig::Install(std::unique_ptr<RemoteConfig> facility)
{
    std::unique_ptr<RemoteConfig> previous = std::move(Installed());
    Installed() = std::move(facility);
    return previous;
}

} // namespace platform
