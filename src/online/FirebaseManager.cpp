#include "online/FirebaseManager.h"

#include "platform/AnalyticsSink.h"
#include "platform/RemoteConfig.h"

#include <memory>

namespace {

std::unique_ptr<FirebaseManager>& Bridge()
{
    static std::unique_ptr<FirebaseManager> bridge;
    return bridge;
}

std::string Dashes(std::string text)
{
    for (char& c : text) {
        if (c == '-') {
            c = '_';
        }
    }
    return text;
}

std::string Normalised(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : Dashes(text)) {
        if (c == ' ') {
            continue;
        }
        out += c == '.' ? '_' : c;
    }
    return out;
}

} // namespace

FirebaseManager& FirebaseManager::instance()
{
    auto& bridge = Bridge();
    if (!bridge) {
        bridge = std::make_unique<FirebaseManager>();
    }
    return *bridge;
}

void FirebaseManager::ResetInstance()
{
    Bridge().reset();
}

void FirebaseManager::LogFirebase(const std::string& eventName)
{
    platform::AnalyticsSink::Get().LogEvent({Dashes(eventName), {}});
}

void FirebaseManager::LogFirebase(const std::string& eventName, const std::optional<Parameters>& parameters)
{
    platform::AnalyticsEvent event{Normalised(eventName), {}};
    if (parameters) {
        for (const auto& [name, value] : *parameters) {
            event.parameters.emplace_back(Normalised(name), Normalised(value));
        }
    }
    platform::AnalyticsSink::Get().LogEvent(event);
}

std::optional<engine::JsonValue> FirebaseManager::GetRemoteJSON(const std::string& key)
{
    std::optional<std::string> text = GetRemoteString(key);
    if (!text) {
        return std::nullopt;
    }
    // A key without a value is an empty text value, which has no members.
    if (text->empty()) {
        return engine::JsonValue(std::string());
    }
    return engine::ParseJson(*text);
}

double FirebaseManager::GetRemoteNumber(const std::string& key, double defaultValue)
{
    return platform::RemoteConfig::Get().GetNumber(key).value_or(defaultValue);
}

std::optional<std::string> FirebaseManager::GetRemoteString(const std::string& key)
{
    return platform::RemoteConfig::Get().GetString(key);
}

bool FirebaseManager::GetRemoteBool(const std::string& key)
{
    return platform::RemoteConfig::Get().GetBool(key);
}
