#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Json.h"

// What the core's managers ask of the online folder: analytics events for the backend and the social
// network, the remote configuration, and the stars and hat a push message gifted. The online folder's
// bridge answers; the app's registration installs it into the hooks. Without hooks events go nowhere,
// remote values are absent (a number gives its default) and no gift is waiting.
class OnlineLink {
public:
    OnlineLink() = delete;

    // Text parameters of an event, in insertion order.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    struct Hooks {
        // Makes the backend bridge when there is none yet.
        std::function<void()> ensureBridge;
        // A backend analytics event without parameters.
        std::function<void(const std::string& eventName)> logEvent;
        // A backend analytics event with its parameters (none when absent).
        std::function<void(const std::string& eventName, const std::optional<Parameters>& parameters)>
            logEventWith;
        // A backend event with the device's ids, the economy label when asked and the calling function.
        std::function<void(const std::string& eventName, const std::string& subEconomyGroup,
                           const std::string& functionCalled, bool logEconomyVersion)>
            logAdd;
        // The social network's app event (parameters none: a plain event).
        std::function<void(const std::string& eventName, const std::optional<Parameters>& parameters)>
            logSocialEvent;
        // Remote configuration reads.
        std::function<std::optional<engine::JsonValue>(const std::string& key)> remoteJSON;
        std::function<double(const std::string& key, double defaultValue)> remoteNumber;
        std::function<std::optional<std::string>(const std::string& key)> remoteString;
        // The gifts of a push message: the stars (0 or less: none) and the hat name ("" none), each
        // cleared once given.
        std::function<int()> notificationStars;
        std::function<void()> clearNotificationStars;
        std::function<std::string()> notificationHat;
        std::function<void()> clearNotificationHat;
    };
    static inline Hooks hooks;

    static void EnsureBridge();
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::optional<Parameters>& parameters);
    static void LogAdd(const std::string& eventName, const std::string& subEconomyGroup,
                       const std::string& functionCalled, bool logEconomyVersion);
    static void LogSocialEvent(const std::string& eventName, const std::optional<Parameters>& parameters);
    // None while no remote configuration is available.
    static std::optional<engine::JsonValue> RemoteJSON(const std::string& key);
    // `defaultValue` unless the value came from the server.
    static double RemoteNumber(const std::string& key, double defaultValue);
    // None while no remote configuration is available.
    static std::optional<std::string> RemoteString(const std::string& key);
    // Stars a push message gifted, 0 when none.
    static int NotificationStars();
    static void ClearNotificationStars();
    // The hat a push message gifted, "" when none.
    static std::string NotificationHat();
    static void ClearNotificationHat();
};
