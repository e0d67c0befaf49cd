#include "online/FirebaseManager.h"

#include "platform/AnalyticsSink.h"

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
