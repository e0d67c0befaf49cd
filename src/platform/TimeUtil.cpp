/*
 * Converts between UTC instants, Unix counts, wall-clock times in a zone, web dates and duration
 * text. MinimumTime and MaximumTime bound the instants built from Unix counts and web dates: the
 * plain Unix conversions clamp to them, while the checked one and the parser return none outside
 * them. Web dates pass through a small cursor-based reader for their syntax and then through the
 * calendar for their validity. Zone functions turn the date library's exceptions into empty
 * results, which ToDeviceZone replaces with UTC.
 */
#include "platform/TimeUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include <date/date.h>
#include <date/tz.h>

#include "engine/base/Log.h"
#include "platform/Device.h"

namespace platform {

using std::chrono::milliseconds;

namespace {

// Reads the fields of a web date from left to right; every read either takes its field or fails.
struct HttpDateReader {
    std::string_view text;
    // Moves only over characters that matched, so it never passes the end of the text and substr
    // cannot throw.
    std::size_t at = 0;

    bool AtEnd() const { return at == text.size(); }
    // Returns true so that it can stand in a chain of && before the next form is tried.
    bool Restart()
    {
        at = 0;
        return true;
    }
    // A mismatch leaves the position alone, which lets callers test for an optional piece and
    // carry on.
    bool Literal(std::string_view expected)
    {
        if (text.substr(at, expected.size()) != expected) {
            return false;
        }
        at += expected.size();
        return true;
    }
    // A number of `fewest` to `most` digits.
    bool Number(std::size_t fewest, std::size_t most, int& out)
    {
        // Stops at `most` even if more digits follow: "123" read with a limit of 2 gives 12, and
        // the next literal then fails on the 3. Too few digits leave both `out` and the position
        // unchanged.
        std::size_t digits = 0;
        int value = 0;
        while (digits < most && at + digits < text.size() && text[at + digits] >= '0' &&
               text[at + digits] <= '9') {
            value = value * 10 + (text[at + digits] - '0');
            ++digits;
        }
        if (digits < fewest) {
            return false;
        }
        at += digits;
        out = value;
        return true;
    }
    // One of the names; `out` is its position.
    template <std::size_t N> bool OneOf(const std::array<std::string_view, N>& names, int& out)
    {
        // A name matches as a prefix: "Sun" also fits "Sunday" and leaves "day" unread, so the
        // separator after it has to tell them apart.
        for (std::size_t i = 0; i < N; ++i) {
            if (Literal(names[i])) {
                out = static_cast<int>(i);
                return true;
            }
        }
        return false;
    }
    bool ShortWeekday(int& out)
    {
        return OneOf(std::array<std::string_view, 7>{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}, out);
    }
    bool LongWeekday(int& out)
    {
        return OneOf(std::array<std::string_view, 7>{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                                     "Friday", "Saturday"},
                     out);
    }
    bool Month(int& out)
    {
        const bool found = OneOf(std::array<std::string_view, 12>{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
                                 out);
        // Turns the position into a calendar month: "Nov" is at 10 and gives 11. `out` changes on
        // failure too, so use it only after true.
        ++out;
        return found;
    }
};

} // namespace

UtcTime TimeUtil::FromUnixSeconds(long long seconds)
{
    // Clamped before multiplying, so no number overflows.
    const long long first = ToUnixSeconds(MinimumTime());
    const long long last = ToUnixSeconds(MaximumTime());
    // The upper limit is a whole second, 253402300799, so the largest result is 253402300799000
    // ms, 999 ms short of MaximumTime.
    return FromUnixMilliseconds(std::clamp(seconds, first, last) * 1000);
}

UtcTime TimeUtil::FromUnixMilliseconds(long long ms)
{
    return std::clamp(UtcTime(milliseconds(ms)), MinimumTime(), MaximumTime());
}

std::optional<UtcTime> TimeUtil::FromUnixSecondsChecked(double seconds)
{
    // Rounds towards the past: 1.2345 gives 1234 ms and -0.0005 gives -1 ms.
    const double ms = std::floor(seconds * 1000.0);
    // Tested as a double before the cast, because converting an out-of-range double to an integer
    // is undefined. Both limits are small enough to be exact as doubles.
    if (!std::isfinite(ms) || ms < static_cast<double>(ToUnixMilliseconds(MinimumTime())) ||
        ms > static_cast<double>(ToUnixMilliseconds(MaximumTime()))) {
        return std::nullopt;
    }
    return UtcTime(milliseconds(static_cast<long long>(ms)));
}

long long TimeUtil::ToUnixSeconds(UtcTime time)
{
    // Floor, not truncation, so times before 1970 round the same way as later ones: -1500 ms is
    // second -2, not -1.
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

UtcTime TimeUtil::MaximumTime()
{
    // The last millisecond of year 9999, so years have at most four digits.
    return UtcTime(std::chrono::sys_days(std::chrono::year(10000) / 1 / 1)) - milliseconds(1);
}

std::optional<UtcTime> TimeUtil::ParseHttpDate(std::string_view text)
{
    // Read field by field: the date library's own parser mishandles some malformed seconds, so only a
    // date of the three fixed forms reaches the calendar.
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        // Only the end is trimmed; a leading blank makes all three forms fail.
        text.remove_suffix(1);
    }
    HttpDateReader in{text};
    int weekday = -1;
    int day = 0;
    int month = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Shared by the three forms and advances the same reader. It checks the digit layout only; the
    // ranges are checked after reading.
    auto clock = [&] {
        return in.Number(2, 2, hour) && in.Literal(":") && in.Number(2, 2, minute) && in.Literal(":") &&
               in.Number(2, 2, second);
    };
    bool read = false;
    // The weekday and its separator choose the form. Once a branch is entered, a failure inside it
    // is final and no other form is tried.
    if (in.ShortWeekday(weekday) && in.Literal(", ")) {
        // Sun, 06 Nov 1994 08:49:37 GMT
        read = in.Number(1, 2, day) && in.Literal(" ") && in.Month(month) && in.Literal(" ") &&
               in.Number(4, 4, year) && in.Literal(" ") && clock() && in.Literal(" GMT") && in.AtEnd();
    } else if (in.Restart() && in.LongWeekday(weekday) && in.Literal(", ")) {
        // Sunday, 06-Nov-94 08:49:37 GMT; two-digit years 69 to 99 are the 1900s, the rest the 2000s.
        read = in.Number(2, 2, day) && in.Literal("-") && in.Month(month) && in.Literal("-") &&
               in.Number(2, 2, year) && in.Literal(" ") && clock() && in.Literal(" GMT") && in.AtEnd();
        // 94 becomes 1994 and 68 becomes 2068. After a failed read the sum goes unused.
        year += year >= 69 ? 1900 : 2000;
    } else if (in.Restart() && in.ShortWeekday(weekday) && in.Literal(" ")) {
        // Sun Nov  6 08:49:37 1994
        read = in.Month(month) && in.Literal(" ") &&
               (in.Literal(" ") ? in.Number(1, 1, day) : in.Number(2, 2, day)) && in.Literal(" ") &&
               clock() && in.Literal(" ") && in.Number(4, 4, year) && in.AtEnd();
    }
    // The reader yields no negative numbers, so upper bounds are enough. A leap second such as
    // 23:59:60 gives none.
    if (!read || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() rejects days such as 31 February and has to come first, as the weekday is meaningful
    // only for a real date. Both sides count from Sunday as 0: 6 November 1994 gives 0 and must
    // have been written as a Sunday.
    if (!date.ok() ||
        std::chrono::weekday(std::chrono::sys_days(date)).c_encoding() != static_cast<unsigned>(weekday)) {
        return std::nullopt;
    }
    UtcTime time(std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                 std::chrono::seconds(second));
    // Year 0000 passes the calendar check but lies before MinimumTime.
    if (time < MinimumTime() || time > MaximumTime()) {
        return std::nullopt;
    }
    return time;
}

std::optional<LocalTime> TimeUtil::ToZone(UtcTime time, std::string_view zone)
{
    try {
        // Throws for a name the zone database does not know; the handler turns that into none.
        const date::time_zone* located = date::locate_zone(zone);
        date::zoned_time<milliseconds> zoned(located, date::sys_time<milliseconds>(time.time_since_epoch()));
        return LocalTime(zoned.get_local_time().time_since_epoch());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<UtcTime> TimeUtil::FromZone(LocalTime local, std::string_view zone)
{
    try {
        const date::time_zone* located = date::locate_zone(zone);
        date::local_time<milliseconds> wall(local.time_since_epoch());
        // A wall time that occurs twice when clocks go back means its first occurrence. One
        // skipped when they go forward, such as 02:30 in a jump from 02:00 to 03:00, gives the
        // instant of the jump. Without this argument, to_sys would throw in both cases.
        date::sys_time<milliseconds> instant = located->to_sys(wall, date::choose::earliest);
        return UtcTime(instant.time_since_epoch());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> TimeUtil::ZoneName(std::string_view zone)
{
    try {
        const date::time_zone* located = date::locate_zone(zone);
        if (located == nullptr) {
            return std::nullopt;
        }
        // A copy the caller owns; getting one also shows that the zone is known.
        return std::string(located->name());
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
    // Said once per zone: this runs for every date the game shows.
    static std::string reported;
    if (reported != zone) {
        reported = zone;
        engine::Log::Warning("Unknown device time zone \"" + zone + "\"; using UTC");
    }
    // The UTC count is relabelled as local time, which amounts to an offset of zero.
    return LocalTime(time.time_since_epoch());
}

std::string TimeUtil::FormatDuration(double seconds)
{
    // NaN, infinities, zero and negative values all become 0, and fractions are cut off. The cap
    // keeps the cast in range and the hours at 12 digits or fewer, which fits the buffer.
    long long whole =
        std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::min(seconds, 1e15)) : 0;
    char text[48];
    // 3725.9 gives 01:02:05. Hours do not wrap into days, so 360000 gives 100:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

} // namespace platform
