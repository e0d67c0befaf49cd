#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel {
    Info,
    Warning,
    Error
};

// One log line as it reached the sinks.
struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// Process-wide logging with a console sink and optional capture sinks (tests).
// Colour tags such as <color=#ff0000>...</color> pass through to sinks and are stripped on the console.
class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Adds a sink; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Console output on or off (headless runs keep it on; tests may silence it).
    static void SetConsoleEnabled(bool enabled);
    // Lowest level that reaches the console.
    static void SetConsoleLevel(LogLevel level);

    // Removes <color=...>, </color>, <b>, </b> and similar markup from a line.
    static std::string StripTags(std::string_view text);
};

// Records every log line while alive; used by tests to assert on messages.
class LogCapture {
public:
    explicit LogCapture(LogLevel minimum = LogLevel::Info);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& Records() const { return records; }
    // True when some captured line contains the text.
    bool Contains(std::string_view text) const;
    // Number of captured lines containing the text.
    int Count(std::string_view text) const;
    // Number of captured lines at exactly this level.
    int CountLevel(LogLevel level) const;
    void Clear() { records.clear(); }

private:
    std::vector<LogRecord> records;
    LogLevel minimum;
    int sinkId = -1;
};

} // namespace engine
