/*
 * Forwards each call to the matching function in the shared hooks, testing first that it is set,
 * because calling an empty std::function throws. Hooks are looked up at each call, so installing
 * or replacing one takes effect at once. With a hook unset, commands do nothing and queries return
 * a neutral value.
 */
#include "core/OnlineLink.h"

#include <nlohmann/json.hpp>

void OnlineLink::EnsureBridge()
{
    if (hooks.ensureBridge) {
        hooks.ensureBridge();
    }
}

void OnlineLink::LogEvent(const std::string& eventName)
{
    if (hooks.logEvent) {
        hooks.logEvent(eventName);
    }
}

// Uses logEventWith even when the parameters are absent; the one-argument overload has its own
// hook, so both need installing.
void OnlineLink::LogEvent(const std::string& eventName, const std::optional<Parameters>& parameters)
{
    if (hooks.logEventWith) {
        hooks.logEventWith(eventName, parameters);
    }
}

void OnlineLink::LogAdd(const std::string& eventName, const std::string& subEconomyGroup,
                        const std::string& functionCalled, bool logEconomyVersion)
{
    if (hooks.logAdd) {
        hooks.logAdd(eventName, subEconomyGroup, functionCalled, logEconomyVersion);
    }
}

void OnlineLink::LogSocialEvent(const std::string& eventName, const std::optional<Parameters>& parameters)
{
    if (hooks.logSocialEvent) {
        hooks.logSocialEvent(eventName, parameters);
    }
}

std::optional<engine::JsonValue> OnlineLink::RemoteJSON(const std::string& key)
{
    return hooks.remoteJSON ? hooks.remoteJSON(key) : std::nullopt;
}

double OnlineLink::RemoteNumber(const std::string& key, double defaultValue)
{
    return hooks.remoteNumber ? hooks.remoteNumber(key, defaultValue) : defaultValue;
}

std::optional<std::string> OnlineLink::RemoteString(const std::string& key)
{
    return hooks.remoteString ? hooks.remoteString(key) : std::nullopt;
}

// Reading does not clear anything here; the caller has to call ClearNotificationStars after giving
// the stars.
int OnlineLink::NotificationStars()
{
    return hooks.notificationStars ? hooks.notificationStars() : 0;
}

void OnlineLink::ClearNotificationStars()
{
    if (hooks.clearNotificationStars) {
        hooks.clearNotificationStars();
    }
}

std::string OnlineLink::NotificationHat()
{
    return hooks.notificationHat ? hooks.notificationHat() : std::string();
}

void OnlineLink::ClearNotificationHat()
{
    if (hooks.clearNotificationHat) {
        hooks.clearNotificationHat();
    }
}
