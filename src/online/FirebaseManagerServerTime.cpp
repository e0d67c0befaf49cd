#include "online/FirebaseManager.h"

#include <memory>

#include "engine/base/Log.h"
#include "online/ServerTime.h"
#include "platform/Settings.h"
#include "platform/TimeUtil.h"
#include "platform/http/Http.h"

namespace {

// Plausible server times: from 2020-01-01 up to 2100-01-01 (UTC), as for the web API clock, in Unix seconds.
// A "Date" outside them comes from a broken or hostile server and is not a time to stamp the feed with.
constexpr long long earliestServerSeconds = 1577836800;
constexpr long long latestServerSeconds = 4102444800;

} // namespace

std::optional<std::int64_t> FirebaseManager::ServerTimeFromDate(const std::string& header)
{
    std::optional<platform::UtcTime> time = platform::TimeUtil::ParseHttpDate(header);
    if (!time) {
        return std::nullopt;
    }
    long long seconds = platform::TimeUtil::ToUnixSeconds(*time);
    if (seconds < earliestServerSeconds || seconds >= latestServerSeconds) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(seconds) * 1000;
}

ServerTimeRequest FirebaseManager::GetServerTime()
{
    ServerTimeRequest ask;
    // Only an https time server (plain http only to this machine) is asked; a missing or refused one is
    // said once and counts as no time.
    std::string url = platform::Settings::Get().RequireHost(TimeServerSetting, "Server time");
    if (url.empty()) {
        ask.FinishUnasked();
        return ask;
    }
    // The handle lives in the completion callback, which the client drops once it has run.
    auto request = std::make_shared<platform::HttpRequest>(
        platform::Http::Get().Send(platform::HttpRequestData::Get(url)));
    request->OnDone([request, ask](const platform::HttpResponse& response) {
        if (ServerTime::WebRequestHasError(response)) {
            engine::Log::Info(
                "Server time request failed: " +
                (response.error.empty() ? "status " + std::to_string(response.status) : response.error));
            ask.Finish(0);
            return;
        }
        std::optional<std::string> date = response.headers.Find("Date");
        if (!date) {
            ask.Fail("The time server's reply has no Date header");
            return;
        }
        std::optional<std::int64_t> milliseconds = ServerTimeFromDate(*date);
        if (!milliseconds) {
            ask.Fail("The time server's Date header is unreadable: " + date->substr(0, 64));
            return;
        }
        ask.Finish(*milliseconds);
    });
    return ask;
}
