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
    static UtcTime FromUnixSeconds(long long seconds);
    static UtcTime FromUnixMilliseconds(long long milliseconds);
    static long long ToUnixSeconds(UtcTime time);
    static long long ToUnixMilliseconds(UtcTime time);
    // The earliest date-time the game stores: 0001-01-01 00:00:00 UTC.
    static UtcTime MinimumTime();

    // Parses a web date ("Sun, 06 Nov 1994 08:49:37 GMT"; the two obsolete forms are accepted too).
    static std::optional<UtcTime> ParseHttpDate(std::string_view text);

    // The wall-clock time in the zone ("America/Boise"); none for an unknown zone.
    static std::optional<LocalTime> ToZone(UtcTime time, std::string_view zone);
    // The wall-clock time in the device's zone (UTC, with a warning, when that zone is unknown).
    static LocalTime ToDeviceZone(UtcTime time);

    // A duration as "hh:mm:ss" (fractions dropped, negatives as zero, hours beyond 99 in full).
    static std::string FormatDuration(double seconds);
};

} // namespace platform
