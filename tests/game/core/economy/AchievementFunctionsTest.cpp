/*
 * Checks the three achievement tables for size, order, unique ids and texts, and checks that a
 * reset undoes edits to them. The tables are static and shared by the whole process, so the
 * fixture rebuilds them on both sides of each test.
 */
#include <set>

#include <gtest/gtest.h>

#include "meta/achievements/AchievementFunctions.h"

namespace {

class AchievementFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override { AchievementFunctions::ResetTables(); }
    // The last test edits records in place; without this reset the edits would reach whatever test
    // runs next in the same process.
    void TearDown() override { AchievementFunctions::ResetTables(); }
};

TEST_F(AchievementFunctionsTest, ThreeTablesInTheirOrderWithEveryIdOnce)
{
    struct Table {
        const AchievementFunctions::AchievementTable& table;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Table tables[] = {
        {AchievementFunctions::Achievements, 41, "achievement_stars_a", "achievement_first_video"},
        {AchievementFunctions::AchievementsW2, 41, "achievement_poseidon", "achievement_fly_whale"},
        {AchievementFunctions::AchievementsGlobal, 20, "achievement_hill2unlocks", "achievement_first_drop"},
    };
    std::set<std::string> ids;
    for (const Table& t : tables) {
        // Fatal, because the next lines dereference begin() and rbegin(), which an empty table
        // does not allow.
        ASSERT_EQ(t.table.size(), t.count);
        EXPECT_EQ(t.table.begin()->first, t.first);
        // The order is not alphabetical: the first table opens with "achievement_stars_a" and
        // closes with "achievement_first_video". A container sorted by key would fail here.
        EXPECT_EQ(t.table.rbegin()->first, t.last);
        for (const auto& [id, record] : t.table) {
            // The set outlives the loop over the tables, so an id repeated in a later table fails
            // too.
            EXPECT_TRUE(ids.insert(id).second) << "in two tables: " << id;
            EXPECT_TRUE(id.starts_with("achievement_")) << id;
            EXPECT_FALSE(record.Title.empty()) << id;
            EXPECT_FALSE(record.Body.empty()) << id;
            EXPECT_EQ(record.Earnings, 0) << id;
        }
    }
    // 41 + 41 + 20 = 102, which holds only if no id was dropped as a duplicate.
    EXPECT_EQ(ids.size(), 102u);
}

TEST_F(AchievementFunctionsTest, BuiltInTextsDescribeTheAchievement)
{
    struct Case {
        const AchievementFunctions::AchievementTable& table;
        const char* id;
        const char* title;
        const char* body;
    };
    const Case cases[] = {
        {AchievementFunctions::Achievements, "achievement_stars_a", "Twinkle Twinkle",
         "Collect 50 stars in a single drop."},
        {AchievementFunctions::Achievements, "achievement_stars_c", "Star Hoarder",
         "Collect 500 stars in a single drop."},
        {AchievementFunctions::Achievements, "achievement_first_video", "Let's Go To The Movies",
         "Earn your first animated tale."},
        {AchievementFunctions::AchievementsW2, "achievement_kick2_a", "Well That Hurt",
         "Kicked once in a single drop."},
        {AchievementFunctions::AchievementsW2, "achievement_car_hit_a", "Well That Hurt",
         "Hit once by a car in a single drop."},
        {AchievementFunctions::AchievementsW2, "achievement_travel2_b", "Hill Hiker",
         "Traveled a total of 40,000 ft."},
        {AchievementFunctions::AchievementsGlobal, "achievement_first_drop", "First Drop",
         "Complete your first drop."},
    };
    for (const Case& c : cases) {
        // A missing id makes at() throw and fails the test, where operator[] would add an empty
        // record.
        const AchievementData& record = c.table.at(c.id);
        EXPECT_EQ(record.Title, c.title) << c.id;
        EXPECT_EQ(record.Body, c.body) << c.id;
    }
}

TEST_F(AchievementFunctionsTest, ResetRestoresBuiltInRecords)
{
    AchievementFunctions::Achievements["achievement_stars_a"] = AchievementData("X", "Y");
    AchievementFunctions::AchievementsGlobal["achievement_first_drop"].Earnings = 9;
    AchievementFunctions::ResetTables();
    EXPECT_EQ(AchievementFunctions::Achievements.at("achievement_stars_a").Title, "Twinkle Twinkle");
    EXPECT_EQ(AchievementFunctions::AchievementsGlobal.at("achievement_first_drop").Earnings, 0);
    // The reset has to restore the position of the edited record as well as its contents.
    EXPECT_EQ(AchievementFunctions::Achievements.begin()->first, "achievement_stars_a");
}

} // namespace
