#include "platform/AnalyticsSink.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace platform {

namespace {

std::unique_ptr<AnalyticsSink>& Installed()
{
    static std::unique_ptr<AnalyticsSink> sink;
    return sink;
}

} // namespace

AnalyticsSink::AnalyticsSink(std::string path) : filePath(std::move(path)), recording(false) {}

void AnalyticsSink::LogEvent(const AnalyticsEvent& event)
{
    if (recording) {
        events.push_back(event);
    }
    if (filePath.empty()) {
        return;
    }
    nlohmann::ordered_json line;
    line["event"] = event.name;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [name, value] : event.parameters) {
        parameters[name] = value;
    }
    line["parameters"] = std::move(parameters);
    std::ofstream file(filePath, std::ios::app | std::ios::binary);
    // Texts from outside may hold invalid UTF-8; they are replaced rather than failing the event.
    file << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    if (!file && !writeFailed) {
        engine::Log::Error("Analytics log \"" + filePath + "\" could not be written");
    }
    writeFailed = !file;
}

AnalyticsSink& AnalyticsSink::Get()
{
    auto& sink = Installed();
    if (!sink) {
        sink = std::make_unique<AnalyticsSink>();
    }
    return *sink;
}

std::unique_ptr<AnalyticsSink> AnalyticsSink::Install(std::unique_ptr<AnalyticsSink> sink)
{
    auto previous = std::move(Installed());
    Installed() = std::move(sink);
    return previous;
}

} // namespace platform
