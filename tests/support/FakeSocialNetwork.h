#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/SocialNetwork.h"

namespace tz {

// A scriptable social network for tests: start-up completes (or fails) on the next Pump(); a login succeeds,
// is cancelled or fails; a share succeeds, is cancelled, fails or gives no result at all. Every call and app
// event is recorded.
class FakeSocialNetwork final : public platform::SocialNetwork {
public:
    // Text parameters, as most tests compare them.
    using TextParameters = std::vector<std::pair<std::string, std::string>>;

    struct AppEvent {
        std::string name;
        std::optional<double> value;
        std::optional<platform::SocialParameters> parameters;

        bool operator==(const AppEvent&) const = default;
    };

    enum class LoginAnswer {
        Succeed,
        Cancel,
        Fail
    };
    enum class ShareAnswer {
        Succeed,
        Cancel,
        Fail,
        Null
    };

    // The parameters with every value as text (numbers invariant, flags "True"/"False"); none stays none.
    static std::optional<TextParameters> AsText(const std::optional<platform::SocialParameters>& parameters);

    void Init(InitComplete done) override;
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override { ++activateCalls; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done) override;
    bool IsLoggedIn() const override { return loggedIn; }
    void FeedShare(const platform::SocialFeedShare& share, ShareDone done) override;
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const std::optional<platform::SocialParameters>& parameters) override;

    const std::vector<AppEvent>& Events() const { return events; }
    void ClearEvents() { events.clear(); }

    // Script.
    bool initSucceeds = true;
    LoginAnswer loginAnswer = LoginAnswer::Succeed;
    ShareAnswer shareAnswer = ShareAnswer::Succeed;
    // State the social network reports (tests may set it directly).
    bool initialized = false;
    bool loggedIn = false;

    // Recorded calls.
    int initCalls = 0;
    int activateCalls = 0;
    std::vector<std::vector<std::string>> logins;
    std::vector<platform::SocialFeedShare> shares;

private:
    std::vector<AppEvent> events;
};

} // namespace tz
