/*
 * Checks the text helpers of the airstrike screens on fixed input: the order of names,
 * upper-casing, and the clock text of a strike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "meta/airstrike/AirstrikeText.h"
#include "platform/TimeUtil.h"

namespace tz {
namespace {

TEST(AirstrikeTextTest, NamesSortByTheirLatinLettersAndKeepTiesInPlace)
{
    std::vector<std::string> names{"bob",      "Alice", "alice", "\u00c9mile", "emile",
                                   "Zo\u00eb", "zoe",   "_x",    "1st"};
    std::stable_sort(names.begin(), names.end(), AirstrikeText::NameLess);
    EXPECT_EQ(names, (std::vector<std::string>{"1st", "_x", "Alice", "alice", "bob", "\u00c9mile", "emile",
                                               "Zo\u00eb", "zoe"}));
    // Broken UTF-8 and other scripts compare by their bytes without harm.
    EXPECT_EQ(AirstrikeText::NameKey("\xc3"), "\xc3");
    EXPECT_EQ(AirstrikeText::NameKey("\u0416x"), "\u0416x");
}

TEST(AirstrikeTextTest, UpperCasingTouchesOnlyLatinLetters)
{
    EXPECT_EQ(AirstrikeText::Upper("sly fox \u00e9t\u00e9 \u00df 9!"), "SLY FOX \u00c9T\u00c9 \u00df 9!");
    // This Cyrillic letter has a capital form, yet it stays as it is.
    EXPECT_EQ(AirstrikeText::Upper("\u0436"), "\u0436");
}

TEST(AirstrikeTextTest, StrikeTimesReadMonthDayAndTwelveHourClock)
{
    // The day has two digits and the hour has no leading zero; noon and midnight read 12. For the
    // fifth case, 05:00:00 plus 2 h 1 min 9 s is 07:01:09 UTC, which is 00:01:09 in Boise and
    // reads 12:01AM with the seconds dropped.
    struct ClockCase {
        const char* zone;
        long long seconds;
        const char* text;
    };
    // 2026-12-29 05:00:00 UTC, then a minute past noon and a minute past midnight in Boise (UTC-7).
    const ClockCase cases[] = {
        {"UTC", 1798520400, "Dec 29, 5:00AM"},
        {"America/Boise", 1798520400, "Dec 28, 10:00PM"},
        {"Asia/Tokyo", 1798520400, "Dec 29, 2:00PM"},
        {"America/Boise", 1798520400 + 14 * 3600 + 60, "Dec 29, 12:01PM"},
        {"America/Boise", 1798520400 + 2 * 3600 + 60 + 9, "Dec 29, 12:01AM"},
        // Summer time: Boise is UTC-6 on 4 July.
        {"America/Boise", 1783166400, "Jul 04, 6:00AM"},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.seconds));
        // The zone is applied here, so FormatClock gets a time that is already local.
        const auto local = platform::TimeUtil::ToZone(platform::TimeUtil::FromUnixSeconds(c.seconds), c.zone);
        ASSERT_TRUE(local.has_value());
        EXPECT_EQ(AirstrikeText::FormatClock(*local), c.text);
    }
}

} // namespace
} // namespace tz
