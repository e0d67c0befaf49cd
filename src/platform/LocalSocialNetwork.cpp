/*
 * Stands in for a social network using two flags and two outputs. Init sets the initialized flag,
 * which a login requires, and a login sets the flag that a feed share requires. These three run as
 * tasks handed to Post and report through their callbacks, while app events go to the recorder
 * directly, with no check of either flag.
 */
#include "platform/LocalSocialNetwork.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "platform/AnalyticsSink.h"
#include "platform/Storage.h"

namespace platform {

LocalSocialNetwork::LocalSocialNetwork() : appEvents(std::make_unique<AnalyticsSink>()) {}

// A null sink is replaced by a default one, so appEvents is never null and LogAppEvent can
// dereference it unchecked.
LocalSocialNetwork::LocalSocialNetwork(std::unique_ptr<AnalyticsSink> sink, std::filesystem::path posts)
    : appEvents(sink ? std::move(sink) : std::make_unique<AnalyticsSink>()), postsFile(std::move(posts))
{}

std::unique_ptr<LocalSocialNetwork> LocalSocialNetwork::InFolder(const std::filesystem::path& dataFolder)
{
    return std::make_unique<LocalSocialNetwork>(
        std::make_unique<AnalyticsSink>((dataFolder / AppEventsFileName).string()),
        dataFolder / PostsFileName);
}

// Defined here because destroying the unique_ptr needs the complete AnalyticsSink type, which the
// header only forward-declares.
LocalSocialNetwork::~LocalSocialNetwork() = default;

void LocalSocialNetwork::Init(InitComplete done)
{
    Post([this, done = std::move(done)] {
        initialized = true;
        if (done) {
            done();
        }
    });
}

void LocalSocialNetwork::ActivateApp()
{
    LogAppEvent(ActivateAppEvent, std::nullopt, std::nullopt);
}

void LocalSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done)
{
    // The permissions are copied into the task, so the caller's vector need not outlive this call.
    // The task also holds a plain this, so the object must still exist when it runs.
    Post([this, permissions, done = std::move(done)] {
        SocialLoginResult result;
        if (!initialized) {
            result.error = "the social network has not started";
        } else {
            // Set before the callback, so code in done already sees IsLoggedIn() as true.
            loggedIn = true;
            result.userId = LocalUserId;
            result.grantedPermissions = permissions;
        }
        if (done) {
            done(result);
        }
    });
}

void LocalSocialNetwork::FeedShare(const SocialFeedShare& share, ShareDone done)
{
    Post([this, share, done = std::move(done)] {
        SocialShareResult result;
        if (!loggedIn) {
            result.error = "not logged in";
        } else {
            result.error = RecordPost(share);
        }
        if (done) {
            done(result);
        }
    });
}

std::string LocalSocialNetwork::RecordPost(const SocialFeedShare& share) const
{
    if (postsFile.empty()) {
        return "there is nowhere to post";
    }
    // The ordered type keeps the keys in insertion order, so every line starts with "link".
    nlohmann::ordered_json post;
    post["link"] = share.link;
    post["name"] = share.linkName;
    post["caption"] = share.linkCaption;
    post["description"] = share.linkDescription;
    post["picture"] = share.picture;
    std::string posts;
    Storage& storage = Storage::Get();
    if (storage.Exists(postsFile)) {
        std::optional<std::string> earlier = storage.ReadText(postsFile);
        // The file is rewritten whole below, so going on without its old text would erase the
        // earlier posts.
        if (!earlier) {
            return "the earlier posts could not be read";
        }
        posts = std::move(*earlier);
        // An unfinished last line is closed first; otherwise the new object would join it and
        // break the one-object-per-line format.
        if (!posts.empty() && posts.back() != '\n') {
            posts += '\n';
        }
    }
    // Texts from outside may hold invalid UTF-8; they are replaced rather than failing the post.
    posts += post.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    posts += '\n';
    if (!storage.WriteText(postsFile, posts)) {
        return "the post could not be recorded";
    }
    return {};
}

void LocalSocialNetwork::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                     const std::optional<SocialParameters>& parameters)
{
    AnalyticsEvent line{name, {}};
    if (parameters) {
        for (const auto& [key, value] : *parameters) {
            line.parameters.emplace_back(key, SocialValueText(value));
        }
    }
    if (valueToSum) {
        line.parameters.emplace_back("valueToSum", engine::FormatInvariant(*valueToSum));
    }
    appEvents->LogEvent(line);
}

} // namespace platform
