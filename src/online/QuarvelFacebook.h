#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class AnalyticsSink;
}

// The social network's app events. Until the social layer is in place this wrapper only records:
// every app event goes to its own analytics sink (a JSON-lines file in the data folder, or memory for
// tests). There is no wrapper until one is installed, and callers test instance() before logging.
class QuarvelFacebook {
public:
    // Text parameters of an app event, in insertion order.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // One app event as it left the wrapper.
    struct AppEvent {
        std::string name;
        std::optional<double> value;
        std::optional<Parameters> parameters;

        bool operator==(const AppEvent&) const = default;
    };

    // Records in memory only.
    QuarvelFacebook();
    // Appends every app event to `filePath` as a JSON line (nothing is kept in memory).
    explicit QuarvelFacebook(std::string filePath);
    ~QuarvelFacebook();
    QuarvelFacebook(const QuarvelFacebook&) = delete;
    QuarvelFacebook& operator=(const QuarvelFacebook&) = delete;

    // The installed wrapper, or nullptr when there is none.
    static QuarvelFacebook* instance();
    // Installs a wrapper (nullptr removes it). Returns the previous one.
    static std::unique_ptr<QuarvelFacebook> Install(std::unique_ptr<QuarvelFacebook> wrapper);

    // Logs an app event; every "(" and ")" is removed from the name, the value and parameters pass
    // unchanged (both may be absent).
    void LogAppEvent(const std::string& name, std::optional<double> value,
                     const std::optional<Parameters>& parameters);
    // Logs an app event with text parameters and no value.
    void LogAppEvent(const std::string& name, const Parameters& parameters);
    // Logs the social network's standard achievement-unlocked event with the achievement id as its
    // description.
    void LogAchievement(const std::string& id);

    // Name and description parameter of the standard achievement-unlocked event.
    static constexpr const char* AchievementEventName = "achievement_unlocked";
    static constexpr const char* AchievementDescription = "description";

    // Events recorded in memory, oldest first (memory recording only).
    const std::vector<AppEvent>& Events() const { return events; }
    void ClearEvents() { events.clear(); }

private:
    std::unique_ptr<platform::AnalyticsSink> sink;
    std::vector<AppEvent> events;
    bool recording = true;
};
