#pragma once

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

    // Logs an analytics event without parameters; every "-" of the name becomes "_".
    static void LogFirebase(const std::string& eventName);
    // Logs an analytics event with one parameter per entry (none when absent). The name and every
    // parameter name and value: "-" becomes "_", spaces are removed, "." becomes "_".
    static void LogFirebase(const std::string& eventName, const std::optional<Parameters>& parameters);
};
