#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A value of an app event's parameter: text, number, whole number or flag.
using SocialValue = std::variant<std::string, double, std::int64_t, bool>;
// An app event's parameters in insertion order.
using SocialParameters = std::vector<std::pair<std::string, SocialValue>>;
// A parameter value as text: numbers in invariant form, flags as "True" or "False".
std::string SocialValueText(const SocialValue& value);

// What a login answered.
struct SocialLoginResult {
    bool cancelled = false;
    // Empty unless the login failed.
    std::string error;
    // The player's id in the social network (empty unless logged in).
    std::string userId;
    // The read permissions granted.
    std::vector<std::string> grantedPermissions;
};

// A link share to the player's feed. `link` and `picture` are web addresses.
struct SocialFeedShare {
    std::string toId;
    std::string link;
    std::string linkName;
    std::string linkCaption;
    std::string linkDescription;
    std::string picture;
    std::string mediaSource;
};

// What a feed share answered.
struct SocialShareResult {
    bool cancelled = false;
    // Empty unless the share failed.
    std::string error;
};

// The social network: its start-up, the app-activation event, login with read permissions, feed shares and
// app events for analytics. Completions (start-up, login, share) are queued and run by Pump() on a later
// frame, never from the starting call. One service is installed for the app; main thread only; nothing
// here throws.
class SocialNetwork {
public:
    using InitComplete = std::function<void()>;
    using LoginDone = std::function<void(const SocialLoginResult& result)>;
    // The result is none when the service gave no answer at all.
    using ShareDone = std::function<void(const std::optional<SocialShareResult>& result)>;

    // The standard app event of an unlocked achievement and its description parameter.
    static constexpr const char* AchievementUnlockedEvent = "fb_mobile_achievement_unlocked";
    static constexpr const char* DescriptionParameter = "fb_description";

    virtual ~SocialNetwork() = default;

    // Starts the service; `done` runs once it finished starting (successfully or not).
    virtual void Init(InitComplete done) = 0;
    virtual bool IsInitialized() const = 0;
    // Sends the app-activation event.
    virtual void ActivateApp() = 0;
    // Logs the player in with the read permissions.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done) = 0;
    virtual bool IsLoggedIn() const = 0;
    // Shares a link to the player's feed.
    virtual void FeedShare(const SocialFeedShare& share, ShareDone done) = 0;
    // Logs an app event with an optional number to sum and optional parameters.
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const std::optional<SocialParameters>& parameters) = 0;

    // Runs the completions queued before this call, in order; one that throws is logged and stops nothing
    // else. Run once per frame in the platform pump (SocialNetworkService).
    void Pump();

    // The installed service (a local one that records in memory when none was installed).
    static SocialNetwork& Get();
    // Installs a service (nullptr restores the default). Returns the previous one.
    static std::unique_ptr<SocialNetwork> Install(std::unique_ptr<SocialNetwork> service);

protected:
    // Queues a completion for the next Pump().
    void Post(std::function<void()> task);

private:
    std::vector<std::function<void()>> pending;
};

} // namespace platform
