#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One backend analytics event: its name and text parameters in insertion order.
struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;

    bool operator==(const AnalyticsEvent&) const = default;
};

// The backend analytics on this machine: events are appended as JSON lines to a file in the data
// folder, and kept in memory while recording is on (tests). Failures are logged once and never
// reported to the caller.
class AnalyticsSink {
public:
    // No file: events are only recorded in memory.
    AnalyticsSink() = default;
    // Appends events to `filePath` (created when missing); recording in memory is off. Once the file
    // has grown past `maxFileBytes` it becomes "<filePath>.1" (replacing an older one) and a new file
    // is begun, so the log never takes more than about twice that.
    explicit AnalyticsSink(std::string filePath, std::uintmax_t maxFileBytes = DefaultMaxFileBytes);
    static constexpr std::uintmax_t DefaultMaxFileBytes = 1u << 20;

    void LogEvent(const AnalyticsEvent& event);

    // Events recorded in memory, oldest first.
    const std::vector<AnalyticsEvent>& Events() const { return events; }
    void ClearEvents() { events.clear(); }
    void SetRecording(bool on) { recording = on; }

    // The installed sink (an in-memory recorder when none was installed).
    static AnalyticsSink& Get();
    // Installs a sink (nullptr restores the in-memory default). Returns the previous one.
    static std::unique_ptr<AnalyticsSink> Install(std::unique_ptr<AnalyticsSink> sink);

private:
    // Moves a full log aside.
    void Rotate();

    std::string filePath;
    std::uintmax_t maxFileBytes = DefaultMaxFileBytes;
    // Bytes in the file, as far as this sink knows (read when it opens, counted as it writes).
    std::uintmax_t fileBytes = 0;
    std::vector<AnalyticsEvent> events;
    bool recording = true;
    bool writeFailed = false;
    bool rotateFailed = false;
};

} // namespace platform
