#pragma once

#include "engine/base/Json.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The backend bridge: the rewards a push message brought (a hat, stars) until they are granted,
// and the backend analytics events. One bridge per app run (instance()).
class FirebaseManager {
public:
    // Text parameters of an analytics event, in insertion order.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // The bridge; created on first use, so it is never none.
    static FirebaseManager& instance();
    // Drops the bridge so the next instance() starts clean (test harness).
    static void ResetInstance();

    // The hat name a push message brought, as sent ("" when none).
    std::string hatToGiftFromNotification;
    // The stars a push message brought.
    int starsToGiftFromNotification = 0;

    bool HasHatToAward() const { return !hatToGiftFromNotification.empty(); }
    void ClearHatToAward() { hatToGiftFromNotification.clear(); }
    bool HasStarsToAward() const { return starsToGiftFromNotification > 0; }
    // The held stars; 0 when the held value is negative.
    int StarsToAward() const { return starsToGiftFromNotification < 0 ? 0 : starsToGiftFromNotification; }
    void ClearStarsToAward() { starsToGiftFromNotification = 0; }

    // Remote configuration (read through platform::RemoteConfig) ---------------------------------

    // The key's text parsed as JSON; none while the remote configuration is not available or when
    // the text is not JSON. A key without a value gives an empty text value (no members).
    static std::optional<engine::JsonValue> GetRemoteJSON(const std::string& key);
    // The key's value as a number when it came from the server; otherwise `defaultValue`.
    static double GetRemoteNumber(const std::string& key, double defaultValue);
    // The key's text; none while the remote configuration is not available, empty for a key without
    // a value.
    static std::optional<std::string> GetRemoteString(const std::string& key);
    // The key's value as a boolean; false while the remote configuration is not available.
    static bool GetRemoteBool(const std::string& key);

    // Logs an analytics event without parameters; every "-" of the name becomes "_".
    static void LogFirebase(const std::string& eventName);
    // Logs an analytics event with one parameter per entry (none when absent). The name and every
    // parameter name and value: "-" becomes "_", spaces are removed, "." becomes "_".
    static void LogFirebase(const std::string& eventName, const std::optional<Parameters>& parameters);
};
