#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/SocialNetwork.h"

namespace platform {

class AnalyticsSink;

// The social network on this machine. Start-up completes a frame later; a login succeeds as the local user
// with every permission asked for; a feed share while logged in is recorded as one JSON line (link, name,
// caption, description, picture) in the posts file and succeeds. App events, the activation included, go to
// an analytics recorder: a JSON-lines file in the data folder, or memory.
class LocalSocialNetwork final : public SocialNetwork {
public:
    // The player's id after a login.
    static constexpr const char* LocalUserId = "local-user";
    // The app event the activation sends.
    static constexpr const char* ActivateAppEvent = "fb_mobile_activate_app";
    // File names in the data folder.
    static constexpr const char* AppEventsFileName = "social.jsonl";
    static constexpr const char* PostsFileName = "social-posts.jsonl";

    // Records app events in memory and shares nowhere (every share fails).
    LocalSocialNetwork();
    // App events go to `appEvents`; shares are appended to `postsFile` (empty: every share fails).
    LocalSocialNetwork(std::unique_ptr<AnalyticsSink> appEvents, std::filesystem::path postsFile);
    // App events and posts in the files of that data folder.
    static std::unique_ptr<LocalSocialNetwork> InFolder(const std::filesystem::path& dataFolder);
    ~LocalSocialNetwork() override;

    void Init(InitComplete done) override;
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done) override;
    bool IsLoggedIn() const override { return loggedIn; }
    void FeedShare(const SocialFeedShare& share, ShareDone done) override;
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const std::optional<SocialParameters>& parameters) override;

    // The app-event recorder.
    AnalyticsSink& appEventSink() { return *appEvents; }

private:
    // Appends the post to the posts file; the error text, or "" when it was recorded.
    std::string RecordPost(const SocialFeedShare& share) const;

    std::unique_ptr<AnalyticsSink> appEvents;
    std::filesystem::path postsFile;
    bool initialized = false;
    bool loggedIn = false;
};

} // namespace platform
