#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/PushMessaging.h"

namespace tz {

// Push messaging with a script: the token request can answer a given token, an empty one or an error, and
// messages can be injected as if the device had delivered them. The inbox in the installed backend works
// as in the app; the token is kept in memory unless a file is given.
class FakePushMessaging final : public platform::PushMessaging {
public:
    explicit FakePushMessaging(std::string tokenPath = "") : PushMessaging(std::move(tokenPath)) {}

    // The token this install answers with (made on first use).
    const std::string& DeviceToken() { return Token(); }
    // Makes the token request answer `token` (empty: no token) or fail with `error`.
    void AnswerToken(std::string token, std::string error = "")
    {
        answer = std::make_pair(std::move(token), std::move(error));
    }
    // Delivers a message at the next pump, as the device would.
    void Inject(platform::PushMessage message) { Post(std::move(message)); }
    // How many token requests were answered.
    int TokenRequests() const { return requests; }

protected:
    std::pair<std::string, std::string> RequestToken() override;

private:
    std::optional<std::pair<std::string, std::string>> answer;
    int requests = 0;
};

} // namespace tz
