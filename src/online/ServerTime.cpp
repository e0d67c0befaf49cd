// The server-time request of the game web API and the checks of its reply.
#include "online/ServerTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include <date/date.h>

#include "core/OnlineCheck.h"
#include "core/SaveManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "platform/Settings.h"
#include "platform/http/Http.h"

namespace {

// The deployment setting that names the game web API's base address.
constexpr const char* GameApiHostKey = "game_api_host";

// Server times outside these Unix seconds (2020-01-01 to the end of 2099, UTC) are a broken or forged
// reply: adopting one would move every day-based rule decades away.
constexpr long long FirstPlausibleServerTime = 1577836800;
constexpr long long EndOfPlausibleServerTime = 4102444800;

std::string IsoText(platform::UtcTime time)
{
    return date::format("%F %T", std::chrono::floor<std::chrono::seconds>(time)) + " UTC";
}

} // namespace

std::string ServerTime::TimeQueryValue(const engine::LocalDateTime& now)
{
    char digits[40];
    std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second, now.millisecond);
    return digits;
}

std::optional<platform::HttpRequestData> ServerTime::GetTimeDownload()
{
    std::string host = platform::Settings::Get().RequireHost(GameApiHostKey, "Server time");
    while (!host.empty() && host.back() == '/') {
        host.pop_back();
    }
    if (host.empty()) {
        return std::nullopt;
    }
    platform::HttpRequestData request = platform::HttpRequestData::Get(host + "/time");
    request.query.emplace_back("time", TimeQueryValue(engine::WallClock::Get().LocalNow()));
    return request;
}

bool ServerTime::WebRequestHasError(const platform::HttpResponse& response)
{
    return response.kind == platform::HttpResultKind::ConnectionError ||
           response.kind == platform::HttpResultKind::ProtocolError;
}

bool ServerTime::WebRequestHasError(const platform::HttpRequest& request)
{
    return WebRequestHasError(request.Response());
}

std::optional<std::int64_t> ServerTime::RequestToUnixTimestamp(const platform::HttpResponse& response)
{
    // A page that is not the API's JSON (a captive portal's login page, say) carries no time: it must
    // neither move the day nor count as online.
    std::optional<engine::JsonValue> reply = engine::ParseJson(response.body);
    if (!reply) {
        return std::nullopt;
    }
    engine::JsonReader time = engine::JsonReader(*reply)["time"];
    if (!time.IsNumber()) {
        return std::nullopt;
    }
    long long seconds = time.AsLong();
    if (seconds < FirstPlausibleServerTime || seconds >= EndOfPlausibleServerTime) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(seconds);
}

std::optional<std::int64_t> ServerTime::RequestToUnixTimestamp(const platform::HttpRequest& request)
{
    return RequestToUnixTimestamp(request.Response());
}

platform::UtcTime ServerTime::ConvertFromUnixTimestamp(double timestamp)
{
    std::optional<platform::UtcTime> time = platform::TimeUtil::FromUnixSecondsChecked(timestamp);
    if (!time) {
        engine::Log::Warning("Unix time " + std::to_string(timestamp) +
                             " is beyond the calendar; using 1970-01-01 00:00:00");
        return platform::TimeUtil::FromUnixSeconds(0);
    }
    return *time;
}

std::optional<platform::UtcTime> ServerTime::RequestToDateTime(const platform::HttpResponse& response)
{
    std::optional<std::int64_t> seconds = RequestToUnixTimestamp(response);
    if (!seconds) {
        return std::nullopt;
    }
    return platform::TimeUtil::FromUnixSeconds(*seconds);
}

std::optional<platform::UtcTime> ServerTime::RequestToDateTime(const platform::HttpRequest& request)
{
    return RequestToDateTime(request.Response());
}

void ServerTime::RequestServerTime(ServerTimeDone done)
{
    std::optional<platform::HttpRequestData> download = GetTimeDownload();
    if (!download) {
        if (done) {
            done(std::nullopt);
        }
        return;
    }
    // The handle lives in the completion callback, which the client drops once it has run, so the
    // request stays alive exactly as long as it is in flight.
    auto request = std::make_shared<platform::HttpRequest>(platform::Http::Get().Send(std::move(*download)));
    request->OnDone([request, done = std::move(done)](const platform::HttpResponse& response) {
        std::optional<platform::UtcTime> serverTime;
        if (WebRequestHasError(response)) {
            engine::Log::Warning(
                "Server time request failed: " +
                (response.error.empty() ? "status " + std::to_string(response.status) : response.error));
        } else if (!(serverTime = RequestToDateTime(response))) {
            engine::Log::Warning("Server time reply carries no usable time");
        } else {
            engine::Log::Info("Server time " + IsoText(*serverTime));
        }
        if (done) {
            done(serverTime);
        }
    });
}

void ServerTime::WireSaveManagerServices()
{
    SaveManager::services.requestServerTime = [](SaveManager::ServerTimeDone done) {
        RequestServerTime(std::move(done));
    };
    SaveManager::services.timeServerSet = [] { return GetTimeDownload().has_value(); };
    SaveManager::services.checkingState = &OnlineCheck::CheckingStateSet;
    SaveManager::services.directState = &OnlineCheck::DirectStateSet;
}
