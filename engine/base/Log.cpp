/*
 * Sends each log line to the console and to every registered sink, all through one process-wide
 * state. The level helpers funnel into one write routine, which prints a tag-free copy when the
 * console settings allow it and then hands the untouched record to the sinks. A capture object is
 * itself such a sink: it registers on construction, stores records that reach its minimum level,
 * and unregisters on destruction.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
};

LogState& State()
{
    // Built on the first call, so logging works even from the initialisers of other static
    // objects.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level)
{
    switch (level) {
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}

} // namespace

void Log::Info(std::string_view text)
{
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text)
{
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text)
{
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text)
{
    LogState& state = State();
    LogRecord record{level, std::string(text)};
    // Relies on LogLevel being declared in rising severity. The console settings do not filter
    // what the sinks receive.
    if (state.console && level >= state.consoleLevel) {
        std::string plain = StripTags(text);
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        std::fprintf(out, "%s%s\n", Prefix(level), plain.c_str());
        std::fflush(out);
    }
    // Sinks may add or remove sinks while running: iterate a snapshot.
    std::map<int, Sink> snapshot = state.sinks;
    // A sink removed during this loop still gets the current record; one added waits for the next.
    for (auto& [id, sink] : snapshot) {
        sink(record);
    }
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    // Ids rise and are not reused, so the map calls sinks in the order they were added.
    int id = state.nextId++;
    state.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id)
{
    State().sinks.erase(id);
}

void Log::SetConsoleEnabled(bool enabled)
{
    State().console = enabled;
}

void Log::SetConsoleLevel(LogLevel level)
{
    State().consoleLevel = level;
}

std::string Log::StripTags(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // A '<' with no '>' after it is ordinary text and is kept.
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag.front() == '/') {
                    tag.remove_prefix(1);
                }
                // "<color=#ff0000>hi</color>" becomes "hi", while "<bar>" stays because b and i
                // must match exactly.
                if (tag.starts_with("color") || tag == "b" || tag == "i" || tag.starts_with("size")) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

LogCapture::LogCapture(LogLevel minimumLevel) : minimum(minimumLevel)
{
    // The sink holds this object's address, so the destructor must unregister it.
    sinkId = Log::AddSink([this](const LogRecord& record) {
        if (record.level >= minimum) {
            records.push_back(record);
        }
    });
}

LogCapture::~LogCapture()
{
    Log::RemoveSink(sinkId);
}

bool LogCapture::Contains(std::string_view text) const
{
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const
{
    int count = 0;
    for (const LogRecord& record : records) {
        // A line counts once however often the text occurs in it.
        if (record.text.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

int LogCapture::CountLevel(LogLevel level) const
{
    int count = 0;
    for (const LogRecord& record : records) {
        if (record.level == level) {
            ++count;
        }
    }
    return count;
}

} // namespace engine
