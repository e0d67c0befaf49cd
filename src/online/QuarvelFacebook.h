#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "platform/SocialNetwork.h"

// The one wrapper through which the game uses the social network: its start-up and app activation, login
// with the "public_profile" read permission, a link share to the player's feed with class-wide success and
// failure handlers, and app events for analytics (with the standard achievement event). It sits on a
// persistent object that the first scene makes and lives for the app run; callers test instance() before
// they log app events. Login state and start-up belong to the social network, which is asked each time.
class QuarvelFacebook : public engine::Component {
public:
    // Text parameters of an app event, in insertion order.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // The only read permission the login asks for.
    static constexpr const char* ReadPermission = "public_profile";
    // The player's social id and permissions reach the log only in debug builds.
#ifdef NDEBUG
    static constexpr bool LogsLoginDetails = false;
#else
    static constexpr bool LogsLoginDetails = true;
#endif

    // Becomes the wrapper, keeps its object across scene loads and starts the social network.
    void Awake() override;
    void OnDestroy() override;

    // The wrapper, or nullptr before the first scene made it.
    static QuarvelFacebook* instance();

    // Raised after a feed share that reports neither an error nor a cancel. Users add and remove their own
    // handlers.
    static engine::Event<> OnFacebookFeedSuccessCallback;
    // Raised after a failed, cancelled or empty share, and at once when a share is asked for while the player
    // is not logged in.
    static engine::Event<> OnFacebookFeedFailedCallback;

    // Activates the social network when it has started, else starts it with OnInitComplete.
    void StartFacebook();
    // Start-up completion: activates, or logs the error "Failed to Initialize the Facebook SDK".
    void OnInitComplete();
    // Sends the app-activation event; logs "Initialized Facebook SDK!".
    void ActivateFacebook();
    // Logs in with the read permission (result to AuthCallback); starts the social network instead when it
    // has not started.
    void FacebookLogin();
    // Logs the login's outcome.
    void AuthCallback(const platform::SocialLoginResult& result);
    // Shares the link with the three texts and the picture address when logged in (result to LogCallback);
    // otherwise starts a login and raises the failed handlers before it returns.
    void FacebookFeed(const std::string& link, const std::string& linkName, const std::string& linkCaption,
                      const std::string& linkDescription, const std::string& picture);
    // Raises the success or the failed handlers for a share's result (none: no answer).
    void LogCallback(const std::optional<platform::SocialShareResult>& result);
    // Removes every handler from both share lists.
    static void CleanAllCallbacks();

    // Logs an app event: every "(" and ")" is removed from the name; the number to sum and the parameters
    // pass unchanged (both may be absent).
    void LogAppEvent(const std::string& logEvent, std::optional<double> value,
                     const std::optional<platform::SocialParameters>& parameters);
    // Copies the text parameters into the reusable map (cleared first) and logs the app event without a
    // number.
    void LogAppEvent(const std::string& logEvent, const Parameters& parameters);
    // Logs the social network's achievement-unlocked event with `type` as its description.
    void LogAchievement(const std::string& type);

    // The reusable map of the parameterised events.
    platform::SocialParameters convertDict;
};
