/*
 * Checks the conversions between Unix times, calendar dates, HTTP date texts, time zones and
 * duration texts. Expected values are built with the Utc and Local helpers and compared with what
 * TimeUtil returns. Most tests are tables whose rows sit at the edges of the valid range. The
 * device zone test swaps the installed Device and puts the former one back at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <optional>

#include "platform/Device.h"
#include "platform/TimeUtil.h"

using namespace platform;
using namespace std::chrono;

namespace {

// Builds the expected UTC time from calendar parts. They aren't checked, so a row has to name a
// real date.
UtcTime Utc(int y, unsigned mo, unsigned d, int h, int mi, int s)
{
    return UtcTime(sys_days(year(y) / mo / d) + hours(h) + minutes(mi) + seconds(s));
}

// The same for wall-clock time in some zone. local_days belongs to a different clock than
// sys_days, so the compiler keeps local and UTC values from being compared by mistake.
LocalTime Local(int y, unsigned mo, unsigned d, int h, int mi, int s)
{
    return LocalTime(local_days(year(y) / mo / d) + hours(h) + minutes(mi) + seconds(s));
}

} // namespace

TEST(TimeUtilTest, UnixTimesRoundTrip)
{
    EXPECT_EQ(TimeUtil::FromUnixSeconds(0), Utc(1970, 1, 1, 0, 0, 0));
    EXPECT_EQ(TimeUtil::FromUnixSeconds(1700000000), Utc(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(TimeUtil::ToUnixMilliseconds(TimeUtil::FromUnixMilliseconds(1700000000123)), 1700000000123);
    EXPECT_EQ(TimeUtil::ToUnixSeconds(TimeUtil::FromUnixMilliseconds(1999)), 1);
    // Rounds down rather than towards zero: one millisecond before 1970 lies in second -1, where
    // plain integer division would give 0.
    EXPECT_EQ(TimeUtil::ToUnixSeconds(TimeUtil::FromUnixMilliseconds(-1)), -1);
    EXPECT_EQ(TimeUtil::MinimumTime(), UtcTime(sys_days(year(1) / 1 / 1)));
    // Year 1 begins at second -62135596800, so the value here is one second after the minimum.
    EXPECT_LT(TimeUtil::MinimumTime(), TimeUtil::FromUnixSeconds(-62135596799));
}

TEST(TimeUtilTest, UnixTimesBeyondTheCalendarStopAtItsEnds)
{
    // The last millisecond of the year 9999.
    const UtcTime last = UtcTime(sys_days(year(10000) / 1 / 1)) - milliseconds(1);
    EXPECT_EQ(TimeUtil::MaximumTime(), last);
    // Seconds that would overflow when turned into milliseconds stop at the calendar's last second.
    EXPECT_EQ(TimeUtil::FromUnixSeconds(100000000000000000), Utc(9999, 12, 31, 23, 59, 59));
    // The seconds version stops at 23:59:59 sharp, while the milliseconds version below reaches
    // .999 of that second.
    EXPECT_EQ(TimeUtil::FromUnixSeconds(std::numeric_limits<long long>::max()),
              Utc(9999, 12, 31, 23, 59, 59));
    EXPECT_EQ(TimeUtil::FromUnixSeconds(std::numeric_limits<long long>::min()), TimeUtil::MinimumTime());
    EXPECT_EQ(TimeUtil::FromUnixMilliseconds(std::numeric_limits<long long>::max()), last);

    struct Case {
        const char* what;
        double seconds;
        std::optional<UtcTime> expected;
    };
    // Unlike the conversions above, the checked one gives no value instead of stopping at the
    // calendar's ends. 253402300799 is the last second of 9999, so one more is refused;
    // -62135596801 is one second before year 1. NaN needs its own row because every ordering
    // comparison with it is false, so a test for "too small or too large" would let it through.
    const Case cases[] = {
        {"an ordinary time", 1700000000.25, Utc(2023, 11, 14, 22, 13, 20) + milliseconds(250)},
        {"the calendar's last second", 253402300799.0, Utc(9999, 12, 31, 23, 59, 59)},
        {"the year 10000", 253402300800.0, std::nullopt},
        {"before the year 1", -62135596801.0, std::nullopt},
        {"huge", 1e300, std::nullopt},
        {"hugely negative", -1e300, std::nullopt},
        {"infinite", std::numeric_limits<double>::infinity(), std::nullopt},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TimeUtil::FromUnixSecondsChecked(c.seconds), c.expected);
    }
}

TEST(TimeUtilTest, ParsesWebDates)
{
    struct Case {
        const char* text;
        std::optional<UtcTime> expected;
    };
    // Three layouts are read: the usual one, the one with dashes and a two-digit year (94 becomes
    // 1994, 70 becomes 1970), and the C asctime layout, which has no zone and pads the day with a
    // blank. The first two need GMT at the end; a line break may follow it, other text may not.
    // The weekday must fit the date: 6 November 1994 was a Sunday, so "Mon" is refused. 29
    // February passes in 2024 but not in 2023.
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},
        {"Tue, 15 Nov 1994 12:45:26 GMT\r\n", Utc(1994, 11, 15, 12, 45, 26)},
        {"Sunday, 06-Nov-94 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},
        {"Sun Nov  6 08:49:37 1994", Utc(1994, 11, 6, 8, 49, 37)},
        {"Thu, 29 Feb 2024 23:59:59 GMT", Utc(2024, 2, 29, 23, 59, 59)},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37", std::nullopt},
        {"Sun, 06 Nov 1994 08:49:37 GMT trailing", std::nullopt},
        {"Sun, 32 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 25:49:37 GMT", std::nullopt},
        // Dates the parser reads but the calendar does not hold.
        {"Sat, 01 Jan 0000 00:00:00 GMT", std::nullopt},
        {"Fri, 01 Jan -001 00:00:00 GMT", std::nullopt},
        {"Thu Jan  1 00:00:00 -999", std::nullopt},
        {"Fri, 31 Dec 9999 23:59:59 GMT", Utc(9999, 12, 31, 23, 59, 59)},
        // Found by fuzzing: malformed seconds once reached an undefined cast inside the date parser.
        {"Tue, 15 Nov 1994 12:45:sy</ht\xf7l>", std::nullopt},
        {"Tue, 15 Nov 1994 12:45:.5 GMT", std::nullopt},
        {"Mon, 06 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 6 Nov 1994 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},
        {"Thursday, 01-Jan-70 00:00:00 GMT", Utc(1970, 1, 1, 0, 0, 0)},
        {"Sat, 29 Feb 2023 00:00:00 GMT", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeUtil::ParseHttpDate(c.text), c.expected);
    }
}

TEST(TimeUtilTest, ZoneConversionFollowsDaylightSaving)
{
    struct Case {
        const char* zone;
        UtcTime utc;
        LocalTime local;
    };
    const Case cases[] = {
        // Boise springs forward at 02:00 local on 10 March 2024 (09:00 UTC).
        {"America/Boise", Utc(2024, 3, 10, 8, 59, 59), Local(2024, 3, 10, 1, 59, 59)},
        {"America/Boise", Utc(2024, 3, 10, 9, 0, 0), Local(2024, 3, 10, 3, 0, 0)},
        {"America/Boise", Utc(2024, 7, 1, 15, 0, 0), Local(2024, 7, 1, 9, 0, 0)},
        // Berlin falls back at 03:00 local on 27 October 2024: 01:00 UTC reads 02:00 again.
        {"Europe/Berlin", Utc(2024, 10, 27, 0, 30, 0), Local(2024, 10, 27, 2, 30, 0)},
        {"Europe/Berlin", Utc(2024, 10, 27, 1, 30, 0), Local(2024, 10, 27, 2, 30, 0)},
        // Southern hemisphere, no daylight saving since 2019.
        {"America/Sao_Paulo", Utc(2024, 1, 1, 12, 0, 0), Local(2024, 1, 1, 9, 0, 0)},
        {"UTC", Utc(2024, 1, 1, 12, 0, 0), Local(2024, 1, 1, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // The two Berlin rows give the same local time from different UTC times: 00:30 plus two
        // hours and 01:30 plus one hour both read 02:30. A local time alone therefore can't be
        // turned back into one UTC time.
        std::optional<LocalTime> local = TimeUtil::ToZone(c.utc, c.zone);
        ASSERT_TRUE(local);
        EXPECT_EQ(*local, c.local);
    }
    EXPECT_FALSE(TimeUtil::ToZone(Utc(2024, 1, 1, 0, 0, 0), "Nowhere/Atlantis"));
    // A name shaped like a path gets the same answer as an unknown zone: no value.
    EXPECT_FALSE(TimeUtil::ToZone(Utc(2024, 1, 1, 0, 0, 0), "../../etc/passwd"));
}

TEST(TimeUtilTest, DeviceZoneComesFromTheDevice)
{
    DeviceOverrides overrides;
    overrides.timeZone = "Asia/Tokyo";
    // Install hands back the device that was in place. It is kept because the installed device is
    // shared state that later tests would otherwise see changed.
    std::unique_ptr<Device> previous = Device::Install(std::make_unique<Device>(overrides));
    EXPECT_EQ(TimeUtil::ToDeviceZone(Utc(2024, 5, 1, 0, 0, 0)), Local(2024, 5, 1, 9, 0, 0));
    overrides.timeZone = "Not/AZone";
    Device::Install(std::make_unique<Device>(overrides));
    // With an unknown zone the time is given as UTC, unlike ToZone, which returns no value.
    EXPECT_EQ(TimeUtil::ToDeviceZone(Utc(2024, 5, 1, 0, 0, 0)), Local(2024, 5, 1, 0, 0, 0));
    // Reached even when a comparison above fails, since EXPECT_EQ doesn't leave the test as
    // ASSERT_EQ would.
    Device::Install(std::move(previous));
}

TEST(TimeUtilTest, DurationText)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded: 59.99 stays at 59 seconds. Hours don't wrap into days:
    // 360000 / 3600 gives 100 hours. Negative durations show as zero.
    const Case cases[] = {
        {0, "00:00:00"},     {59.99, "00:00:59"},   {61, "00:01:01"}, {3600 * 23 + 59 * 60 + 59, "23:59:59"},
        {86400, "24:00:00"}, {360000, "100:00:00"}, {-5, "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeUtil::FormatDuration(c.seconds), c.text);
    }
}
