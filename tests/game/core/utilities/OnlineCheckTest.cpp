/*
 * Drives the static OnlineCheck state through a fake local clock and reads back the state, its age
 * and its log lines. DirectStateSet stores a result together with the moment of the clock, Advance
 * moves that clock on, and GetLastCheckAge gives the distance in seconds. The state is static and
 * shared, so what a test expects depends on the order of its calls.
 */
#include "UtilitiesFixture.h"

#include "engine/base/Log.h"

namespace tz {
namespace {

class OnlineCheckTest : public UtilitiesFixture {
protected:
    // Moves the local clock by whole seconds (day and month boundaries included).
    void Advance(int seconds)
    {
        using namespace std::chrono;
        engine::LocalDateTime& l = clock->local;
        // The clock keeps plain calendar fields, so they are first joined into one time point;
        // adding seconds there carries through minutes, days, months and years without special
        // cases.
        local_days day{year{l.year} / month{static_cast<unsigned>(l.month)} / static_cast<unsigned>(l.day)};
        local_time<milliseconds> t = day + hours{l.hour} + minutes{l.minute} +
                                     std::chrono::seconds{l.second} + milliseconds{l.millisecond} +
                                     std::chrono::seconds{seconds};
        // floor rounds towards the past, also before 1970, so the time of day left in t - newDay
        // stays between zero and 24 hours.
        local_days newDay = floor<days>(t);
        year_month_day ymd{newDay};
        hh_mm_ss<milliseconds> tod{t - newDay};
        l = {static_cast<int>(ymd.year()),
             static_cast<int>(static_cast<unsigned>(ymd.month())),
             static_cast<int>(static_cast<unsigned>(ymd.day())),
             static_cast<int>(tod.hours().count()),
             static_cast<int>(tod.minutes().count()),
             static_cast<int>(tod.seconds().count()),
             static_cast<int>(tod.subseconds().count())};
    }
};

TEST_F(OnlineCheckTest, NeverSetStateIsTheOldestThereIs)
{
    EXPECT_FALSE(OnlineCheck::GetLastState());
    EXPECT_FALSE(OnlineCheck::GetIsChecking());
    EXPECT_EQ(OnlineCheck::GetLastCheckAge(), OnlineCheck::AGE_NEVER_CHECKED);
    EXPECT_EQ(OnlineCheck::AGE_NEVER_CHECKED, 2147483647);
}

TEST_F(OnlineCheckTest, AgeCountsWholeSecondsOfTheLocalClock)
{
    // One minute before the new year: the steps add up to 1 and 60 seconds, and at 60 the clock
    // stands at 00:00:00.900 on 1 January 2024.
    clock->local = {2023, 12, 31, 23, 59, 0, 900};
    OnlineCheck::DirectStateSet(true);
    EXPECT_TRUE(OnlineCheck::GetLastState());
    struct Step {
        int advance;
        int age;
    };
    // Across midnight and the new year; the partial second is dropped.
    const Step steps[] = {{0, 0}, {1, 1}, {59, 60}, {240, 300}, {1, 301}, {86400, 86701}};
    for (const Step& step : steps) {
        Advance(step.advance);
        EXPECT_EQ(OnlineCheck::GetLastCheckAge(), step.age) << "after +" << step.advance;
    }
}

TEST_F(OnlineCheckTest, StalenessThresholdsOfOnlineAndOfflineStates)
{
    OnlineCheck::DirectStateSet(true);
    Advance(OnlineCheck::AGE_OLD);
    // The limit itself still counts as fresh: an age equal to AGE_OLD passes and one second more
    // is stale.
    EXPECT_FALSE(OnlineCheck::GetLastCheckAge() > OnlineCheck::AGE_OLD);
    Advance(1);
    EXPECT_TRUE(OnlineCheck::GetLastCheckAge() > OnlineCheck::AGE_OLD);

    // Storing a state again restarts the age at zero, so the second limit is counted from here.
    OnlineCheck::DirectStateSet(false);
    Advance(OnlineCheck::AGE_OLD_DISCONNECTED);
    EXPECT_FALSE(OnlineCheck::GetLastCheckAge() > OnlineCheck::AGE_OLD_DISCONNECTED);
    Advance(1);
    EXPECT_TRUE(OnlineCheck::GetLastCheckAge() > OnlineCheck::AGE_OLD_DISCONNECTED);
}

TEST_F(OnlineCheckTest, ClockSetBackReadsAsNeverChecked)
{
    OnlineCheck::DirectStateSet(true);
    // The age would be -1 second. Reading it as the largest int makes the state stale under any
    // limit, where a negative age would look fresh.
    Advance(-1);
    EXPECT_EQ(OnlineCheck::GetLastCheckAge(), OnlineCheck::AGE_NEVER_CHECKED);
}

TEST_F(OnlineCheckTest, CheckingLogsStartAndResult)
{
    engine::LogCapture log;
    OnlineCheck::CheckingStateSet(true);
    EXPECT_TRUE(OnlineCheck::isChecking);
    // The result must be stored before checking ends, because the closing log line prints the
    // stored state.
    OnlineCheck::DirectStateSet(true);
    OnlineCheck::CheckingStateSet(false);
    EXPECT_FALSE(OnlineCheck::isChecking);
    ASSERT_EQ(log.Records().size(), 2u);
    EXPECT_EQ(log.Records()[0].text, "OnlineCheck checking connection...");
    EXPECT_EQ(log.Records()[1].text, "OnlineCheck connection check done, result True");
}

} // namespace
} // namespace tz
