#include "platform/TimeUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

#include <date/date.h>
#include <date/tz.h>

#include "engine/base/Log.h"
#include "platform/Device.h"

namespace platform {

using std::chrono::milliseconds;

UtcTime TimeUtil::FromUnixSeconds(long long seconds)
{
    return UtcTime(milliseconds(seconds * 1000));
}

UtcTime TimeUtil::FromUnixMilliseconds(long long ms)
{
    return UtcTime(milliseconds(ms));
}

long long TimeUtil::ToUnixSeconds(UtcTime time)
{
    return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

long long TimeUtil::ToUnixMilliseconds(UtcTime time)
{
    return time.time_since_epoch().count();
}

UtcTime TimeUtil::MinimumTime()
{
    return UtcTime(std::chrono::sys_days(std::chrono::year(1) / 1 / 1));
}

std::optional<UtcTime> TimeUtil::ParseHttpDate(std::string_view text)
{
    // The preferred form first, then the obsolete RFC 850 and asctime forms.
    for (const char* format :
         {"%a, %d %b %Y %H:%M:%S GMT", "%A, %d-%b-%y %H:%M:%S GMT", "%a %b %e %H:%M:%S %Y"}) {
        std::istringstream in{std::string(text)};
        in.imbue(std::locale::classic());
        date::sys_seconds parsed;
        in >> date::parse(format, parsed);
        if (in.fail()) {
            continue;
        }
        in >> std::ws;
        if (!in.eof()) {
            continue;
        }
        return UtcTime(std::chrono::duration_cast<milliseconds>(parsed.time_since_epoch()));
    }
    return std::nullopt;
}

std::optional<LocalTime> TimeUtil::ToZone(UtcTime time, std::string_view zone)
{
    try {
        const date::time_zone* located = date::locate_zone(zone);
        date::zoned_time<milliseconds> zoned(located, date::sys_time<milliseconds>(time.time_since_epoch()));
        return LocalTime(zoned.get_local_time().time_since_epoch());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

LocalTime TimeUtil::ToDeviceZone(UtcTime time)
{
    std::string zone = Device::Get().TimeZone();
    if (std::optional<LocalTime> local = ToZone(time, zone)) {
        return *local;
    }
    engine::Log::Warning("Unknown device time zone \"" + zone + "\"; using UTC");
    return LocalTime(time.time_since_epoch());
}

std::string TimeUtil::FormatDuration(double seconds)
{
    long long whole =
        std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::min(seconds, 1e15)) : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

} // namespace platform
