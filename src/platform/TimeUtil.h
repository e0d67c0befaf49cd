#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An instant in UTC, to the millisecond.
using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;
// A wall-clock date and time in some zone (no zone attached), to the millisecond.
using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

// Conversions between Unix times, UTC instants, web dates and the wall clock of named zones.
// Zones come from the system's time-zone database, daylight saving included. Nothing here
// reads the clock: the current time comes from the engine's clocks.
class TimeUtil {
public:
    // Unix times to instants; values beyond the calendar (MinimumTime to MaximumTime) stop at its ends.
    static UtcTime FromUnixSeconds(long long seconds);
    static UtcTime FromUnixMilliseconds(long long milliseconds);
    // Unix seconds with a fraction to an instant; none when not finite or beyond the calendar.
    static std::optional<UtcTime> FromUnixSecondsChecked(double seconds);
    static long long ToUnixSeconds(UtcTime time);
    static long long ToUnixMilliseconds(UtcTime time);
    // The earliest date-time the game stores: 0001-01-01 00:00:00 UTC.
    static UtcTime MinimumTime();
    // The latest date-time the calendar holds: 9999-12-31 23:59:59.999 UTC.
    static UtcTime MaximumTime();

    // Parses a web date ("Sun, 06 Nov 1994 08:49:37 GMT"; the two obsolete forms are accepted too);
    // none for anything else, a date beyond the calendar included.
    static std::optional<UtcTime> ParseHttpDate(std::string_view text);

    // The wall-clock time in the zone ("America/Boise"); none for an unknown zone.
    static std::optional<LocalTime> ToZone(UtcTime time, std::string_view zone);
    // The instant a wall-clock time of the zone names (the earlier one where the clock repeats an hour, the
    // moment the clock jumps to where it skips one); none for an unknown zone.
    static std::optional<UtcTime> FromZone(LocalTime local, std::string_view zone);
    // The zone's name as the time-zone database gives it; none for an unknown zone.
    static std::optional<std::string> ZoneName(std::string_view zone);
    // The wall-clock time in the device's zone (UTC, with a warning, when that zone is unknown).
    static LocalTime ToDeviceZone(UtcTime time);

    // A duration as "hh:mm:ss" (fractions dropped, negatives as zero, hours beyond 99 in full).
    static std::string FormatDuration(double seconds);
};

} // namespace platform
