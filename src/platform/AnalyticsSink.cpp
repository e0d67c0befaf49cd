/*
 * Appends each analytics event to a log file as one line of JSON and, while recording is on, also
 * keeps a copy in memory. A running byte count decides when LogEvent has Rotate move the full file
 * aside. File trouble is logged and the event call carries on. Get and Install share one slot,
 * filled on first use.
 */
#include "platform/AnalyticsSink.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace {

std::unique_ptr<AnalyticsSink>& Installed()
{
    static std::unique_ptr<AnalyticsSink> sink;
    return sink;
}

} // namespace

AnalyticsSink::AnalyticsSink(std::string path, std::uintmax_t maxBytes)
    : filePath(std::move(path)), maxFileBytes(maxBytes), recording(false)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(filePath, error);
    // A missing file gives an error and a huge size; taken as it is, that size would force a
    // rotation at the first event.
    fileBytes = error ? 0 : size;
}

void AnalyticsSink::Rotate()
{
    std::error_code error;
    // Replaces an earlier ".1" file, so one older log is kept at most.
    std::filesystem::rename(filePath, filePath + ".1", error);
    if (error) {
        // Kept growing rather than lost; said once.
        if (!rotateFailed) {
            engine::Log::Error("Analytics log \"" + filePath + "\" could not be rotated");
        }
        rotateFailed = true;
        // The count stays over the limit, so the next event tries the rename again.
        return;
    }
    fileBytes = 0;
}

void AnalyticsSink::LogEvent(const AnalyticsEvent& event)
{
    if (recording) {
        events.push_back(event);
    }
    if (filePath.empty()) {
        return;
    }
    // The ordered kind keeps "event" ahead of "parameters" in the line.
    nlohmann::ordered_json line;
    line["event"] = event.name;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [name, value] : event.parameters) {
        parameters[name] = value;
    }
    line["parameters"] = std::move(parameters);
    // Checked before the write, so a file may pass the limit by its last line: with a limit of
    // 1000, 990 bytes plus 50 gives 1040, and the next event rotates.
    if (fileBytes >= maxFileBytes) {
        Rotate();
    }
    // Texts from outside may hold invalid UTF-8; they are replaced rather than failing the event.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    std::ofstream file(filePath, std::ios::app | std::ios::binary);
    file << text;
    file.flush();
    if (!file && !writeFailed) {
        engine::Log::Error("Analytics log \"" + filePath + "\" could not be written");
    }
    // Cleared by a write that works, so each new run of failures is logged once.
    writeFailed = !file;
    if (file) {
        fileBytes += text.size();
    }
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
