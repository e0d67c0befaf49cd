/*
 * Wraps the social network service in a scene component: start-up, login, feed sharing and app
 * events. Replies come through lambdas that hold a Handle, so a reply after the component is gone
 * does nothing. Share results reach the game through two static events, which belong to no
 * instance and so outlast the component. The event loggers that take parameters or an achievement
 * fill convertDict and end in the three-argument LogAppEvent.
 */
#include "online/QuarvelFacebook.h"

#include "engine/base/Guarded.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

engine::Event<> QuarvelFacebook::OnFacebookFeedSuccessCallback;
engine::Event<> QuarvelFacebook::OnFacebookFeedFailedCallback;

namespace {

engine::Handle<QuarvelFacebook>& Current()
{
    static engine::Handle<QuarvelFacebook> wrapper;
    return wrapper;
}

// Drops the parentheses and keeps what stands between them: "Level (2)" becomes "Level 2".
std::string WithoutParentheses(const std::string& name)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c != '(' && c != ')') {
            out += c;
        }
    }
    return out;
}

// Raises a share list; a handler that throws is logged and ends nothing else.
void RaiseGuarded(const engine::Event<>& handlers)
{
    engine::RunGuarded("A feed share handler", [&handlers] { handlers.Raise(); });
}

// Replaces the value of a key already present, so a repeated key keeps its first place in the list
// and its last value.
void SetParameter(platform::SocialParameters& parameters, const std::string& key, platform::SocialValue value)
{
    for (auto& [name, current] : parameters) {
        if (name == key) {
            current = std::move(value);
            return;
        }
    }
    parameters.emplace_back(key, std::move(value));
}

} // namespace

void QuarvelFacebook::Awake()
{
    // The latest component to wake becomes the one instance() returns.
    Current() = this;
    if (gameObject()->parent() == nullptr) {
        engine::Engine::Current().DontDestroyOnLoad(gameObject());
    }
    convertDict.clear();
    StartFacebook();
}

void QuarvelFacebook::OnDestroy()
{
    // Another component may have woken since and taken the place, so it is given up only if it is
    // still this one.
    if (Current().Get() == this) {
        Current().Reset();
    }
}

QuarvelFacebook* QuarvelFacebook::instance()
{
    return Current().Get();
}

void QuarvelFacebook::StartFacebook()
{
    platform::SocialNetwork& social = platform::SocialNetwork::Get();
    if (social.IsInitialized()) {
        ActivateFacebook();
        return;
    }
    engine::Handle<QuarvelFacebook> self = this;
    social.Init([self] {
        if (QuarvelFacebook* wrapper = self.Get()) {
            wrapper->OnInitComplete();
        }
    });
}

void QuarvelFacebook::OnInitComplete()
{
    // The reply carries no result, so the service is asked again whether it started.
    if (platform::SocialNetwork::Get().IsInitialized()) {
        ActivateFacebook();
    } else {
        engine::Log::Error("Failed to Initialize the Facebook SDK");
    }
}

void QuarvelFacebook::ActivateFacebook()
{
    platform::SocialNetwork::Get().ActivateApp();
    engine::Log::Info("Initialized Facebook SDK!");
}

void QuarvelFacebook::FacebookLogin()
{
    platform::SocialNetwork& social = platform::SocialNetwork::Get();
    if (!social.IsInitialized()) {
        // This call only starts initialization; the login is not resumed afterwards, so it has to
        // be asked for again.
        StartFacebook();
        return;
    }
    engine::Handle<QuarvelFacebook> self = this;
    social.LogInWithReadPermissions({ReadPermission}, [self](const platform::SocialLoginResult& result) {
        if (QuarvelFacebook* wrapper = self.Get()) {
            wrapper->AuthCallback(result);
        }
    });
}

void QuarvelFacebook::AuthCallback(const platform::SocialLoginResult& result)
{
    // The service's own state decides; result is read just for the optional details.
    if (!platform::SocialNetwork::Get().IsLoggedIn()) {
        engine::Log::Info("User cancelled login");
        return;
    }
    engine::Log::Info("User logged in!");
    if (LogsLoginDetails) {
        engine::Log::Info(result.userId);
        for (const std::string& permission : result.grantedPermissions) {
            engine::Log::Info(permission);
        }
    }
}

void QuarvelFacebook::FacebookFeed(const std::string& link, const std::string& linkName,
                                   const std::string& linkCaption, const std::string& linkDescription,
                                   const std::string& picture)
{
    platform::SocialNetwork& social = platform::SocialNetwork::Get();
    if (!social.IsLoggedIn()) {
        // Starts a login and reports the share as failed without waiting for it. The link is not
        // kept, so after logging in the caller has to share again.
        FacebookLogin();
        RaiseGuarded(OnFacebookFeedFailedCallback);
        return;
    }
    platform::SocialFeedShare share;
    share.link = link;
    share.linkName = linkName;
    share.linkCaption = linkCaption;
    share.linkDescription = linkDescription;
    share.picture = picture;
    engine::Handle<QuarvelFacebook> self = this;
    social.FeedShare(share, [self](const std::optional<platform::SocialShareResult>& result) {
        if (QuarvelFacebook* wrapper = self.Get()) {
            wrapper->LogCallback(result);
        }
    });
}

void QuarvelFacebook::LogCallback(const std::optional<platform::SocialShareResult>& result)
{
    // Success needs a result with no error and no cancellation. A cancelled share warns "Sharing
    // failed", a missing result "Sharing Null", and both raise the failed event.
    if (result && result->error.empty() && !result->cancelled) {
        engine::Log::Info("Sharing Success");
        RaiseGuarded(OnFacebookFeedSuccessCallback);
        return;
    }
    engine::Log::Warning(result ? "Sharing failed" : "Sharing Null");
    RaiseGuarded(OnFacebookFeedFailedCallback);
}

void QuarvelFacebook::CleanAllCallbacks()
{
    OnFacebookFeedSuccessCallback.Clear();
    OnFacebookFeedFailedCallback.Clear();
}

// Parentheses are taken out of the event name; the parameters pass unchanged.
void QuarvelFacebook::LogAppEvent(const std::string& logEvent, std::optional<double> value,
                                  const std::optional<platform::SocialParameters>& parameters)
{
    platform::SocialNetwork::Get().LogAppEvent(WithoutParentheses(logEvent), value, parameters);
}

void QuarvelFacebook::LogAppEvent(const std::string& logEvent, const Parameters& parameters)
{
    // Emptied first, since the member is reused and would otherwise carry parameters of the
    // previous event.
    convertDict.clear();
    for (const auto& [key, value] : parameters) {
        SetParameter(convertDict, key, value);
    }
    LogAppEvent(logEvent, std::nullopt, convertDict);
}

void QuarvelFacebook::LogAchievement(const std::string& type)
{
    convertDict.clear();
    convertDict.emplace_back(platform::SocialNetwork::DescriptionParameter, type);
    LogAppEvent(platform::SocialNetwork::AchievementUnlockedEvent, std::nullopt, convertDict);
}

