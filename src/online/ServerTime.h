#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/WallClock.h"
#include "platform/TimeUtil.h"
#include "platform/http/HttpMessage.h"

namespace platform {
class HttpRequest;
}

// The server's time: the "/time" request of the game web API, the checks of its reply and the
// wiring that lets the save manager ask for it. These operations keep the names other code has
// always called them by on ManagerUtilities (GetTimeDownload, WebRequestHasError, ...); they live
// here, next to the other online services. Static only; runs on the main thread and never waits.
class ServerTime {
public:
    // Called with the server's time, or none when it could not be had.
    using ServerTimeDone = std::function<void(std::optional<platform::UtcTime> serverTime)>;


    // The local date and time as the digits of the "time" query (16 or 17 digits).
    static std::string TimeQueryValue(const engine::LocalDateTime& now);
    // A prepared, unsent GET of the game web API's "/time"; none (one log line) without a host setting.
    static std::optional<platform::HttpRequestData> GetTimeDownload();
    // True when the finished request ended with a connection error or an HTTP error status.
    static bool WebRequestHasError(const platform::HttpResponse& response);
    static bool WebRequestHasError(const platform::HttpRequest& request);
    // The number "time" (Unix seconds, truncated) of a JSON reply when it lies from 2020 to the end of
    // 2099; none for any other body or time.
    static std::optional<std::int64_t> RequestToUnixTimestamp(const platform::HttpResponse& response);
    static std::optional<std::int64_t> RequestToUnixTimestamp(const platform::HttpRequest& request);
    // The UTC instant that many seconds after 1970-01-01 00:00:00; 1970-01-01 itself (with a warning)
    // for a number that is not finite or lies outside the years 1 to 9999.
    static platform::UtcTime ConvertFromUnixTimestamp(double timestamp);
    // The server's time from a reply; none when the reply carries no usable time.
    static std::optional<platform::UtcTime> RequestToDateTime(const platform::HttpResponse& response);
    static std::optional<platform::UtcTime> RequestToDateTime(const platform::HttpRequest& request);
    // Sends the server-time request and calls `done` when it has finished (at a later network poll):
    // with the time, or none after an error or an unusable reply. Without a host setting no request
    // is sent and `done` gets none at once.
    static void RequestServerTime(ServerTimeDone done);
    // Joins the save manager's server-date check to RequestServerTime and to OnlineCheck.
    static void WireSaveManagerServices();

};
