/*
 * Records each call at once, then posts its answer, so completion callbacks run later than the
 * call that asked for them. The script fields are read when the posted answer runs, so a test can
 * still change the outcome after the request. App events have no answer and are only stored.
 */
#include "support/FakeSocialNetwork.h"

namespace tz {

std::optional<FakeSocialNetwork::TextParameters> FakeSocialNetwork::AsText(
    const std::optional<platform::SocialParameters>& parameters)
{
    // Absent parameters stay distinct from an empty list, so tests can tell the two apart.
    if (!parameters) {
        return std::nullopt;
    }
    TextParameters out;
    for (const auto& [key, value] : *parameters) {
        out.emplace_back(key, platform::SocialValueText(value));
    }
    return out;
}

void FakeSocialNetwork::Init(InitComplete done)
{
    ++initCalls;
    Post([this, done = std::move(done)] {
        initialized = initSucceeds;
        if (done) {
            done();
        }
    });
}

void FakeSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginDone done)
{
    logins.push_back(permissions);
    // Permissions and callback are captured by value because the caller's arguments may be gone
    // when this runs.
    Post([this, permissions, done = std::move(done)] {
        platform::SocialLoginResult result;
        switch (loginAnswer) {
        case LoginAnswer::Succeed:
            loggedIn = true;
            result.userId = "fake-user-42";
            result.grantedPermissions = permissions;
            break;
        // Cancelling or failing leaves loggedIn as it was, so an earlier login survives.
        case LoginAnswer::Cancel:
            result.cancelled = true;
            break;
        case LoginAnswer::Fail:
            result.error = "login refused";
            break;
        }
        if (done) {
            done(result);
        }
    });
}

void FakeSocialNetwork::FeedShare(const platform::SocialFeedShare& share, ShareDone done)
{
    shares.push_back(share);
    Post([this, done = std::move(done)] {
        // A default result stands for success; Null empties the optional, so the callback must
        // check it before reading.
        std::optional<platform::SocialShareResult> result = platform::SocialShareResult{};
        switch (shareAnswer) {
        case ShareAnswer::Succeed:
            break;
        case ShareAnswer::Cancel:
            result->cancelled = true;
            break;
        case ShareAnswer::Fail:
            result->error = "share refused";
            break;
        case ShareAnswer::Null:
            result.reset();
            break;
        }
        if (done) {
            done(result);
        }
    });
}

void FakeSocialNetwork::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                    const std::optional<platform::SocialParameters>& parameters)
{
    events.push_back({name, valueToSum, parameters});
}

} // namespace tz
