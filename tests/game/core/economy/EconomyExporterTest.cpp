/*
 * Checks the JSON backup of the economy: its exact text, the written form of each value type, and
 * that loading it restores the same state. The tests change the static tables, export them, and
 * compare the text or a snapshot taken before the export with one taken after a reload. The
 * economy, store and achievement tables are shared static state, so the tests that touch them run
 * on EconomyFixture, which resets the economy around each one.
 */
#include <cfloat>
#include <clocale>
#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>

#include "EconomyFixture.h"
#include "core/EconomyExporter.h"

namespace {

// Reads in binary mode so line ends stay as stored and the comparison is byte for byte. A file
// that can't be opened gives an empty string, which the caller has to check.
std::string ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(TZ_TEST_DATA_DIR) + "/economy/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Sets a few fields, prices and awards away from their defaults.
void ChangeEverythingKind()
{
    // Floats are written with five decimals, so a value set here must fit in them to survive the
    // round trip: 0.0067 is written as 0.00670 and reads back as the same float.
    EconomyLoader::TitleFadeTime = 0.0067f;
    EconomyLoader::AdsEarned = -3;
    EconomyLoader::DailyScoreMode = false;
    // The quote, the backslash and the line feed each need an escape in JSON, so the round trip
    // covers escaping too.
    EconomyLoader::FirstBonus = "stars-\"7\"\\\n";
    EconomyLoader::HillStarshapeDistance = {1, 2, 3};
    EconomyLoader::HillStarshapeHeight = {1.5f, 2.25f, 3.0f, 4.0f};
    EconomyLoader::trackedEvents = {"runStart", "run Complete"};
    EconomyLoader::WobzelBeanStarTiers[4] = 99;
    // This field is written last, under the key "economy_version".
    EconomyLoader::subEconomyGroup = "P";
    StoreFunctions::StoreListing["store_powerups"][0].CostTier = {10, 20, 30, 40};
    StoreFunctions::StoreListing["store_wheels"][1].Cost = 1500;
    AchievementFunctions::AchievementsGlobal["achievement_first_drop"].Earnings = 200;
}

TEST_F(EconomyFixture, DefaultBackupMatchesTheCommittedFixture)
{
    std::string expected = ReadFixture("defaults_backup.json");
    ASSERT_FALSE(expected.empty());
    // Compares the whole text, so a changed default, key order or number format shows up here and
    // needs a new fixture file.
    EXPECT_EQ(EconomyExporter::GetEconomyAsJSON(), expected);
}

TEST_F(EconomyFixture, BackupReadsBackAsTheSameTable)
{
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed values" : "defaults");
        EconomyLoader::ResetToDefaults();
        if (changed) {
            ChangeEverythingKind();
        }
        EconomySnapshot written = EconomySnapshot::Take();
        std::string text = EconomyExporter::GetEconomyAsJSON();

        // Clears the changed values first, so that they can only come back through the text.
        // Otherwise a key left out of the backup would still compare equal.
        EconomyLoader::ResetToDefaults();
        Load(text);
        EconomySnapshot read = EconomySnapshot::Take();
        // The interface subsets are read from a text only, so their JSON array comes back as one
        // empty entry.
        EXPECT_EQ(read.Field("ui_subsets"), EconomyLoader::FieldValue(std::vector<std::string>{""}));
        // Field returns a reference into the snapshot, so this replaces the one key that does not
        // survive the trip and lets the comparison cover all the others.
        read.Field("ui_subsets") = written.Field("ui_subsets");
        EXPECT_EQ(read, written);
    }
}

TEST_F(EconomyFixture, BackupSavedAndReadFromThePreference)
{
    EXPECT_EQ(EconomyExporter::LoadEconomyFromPrefs(), "");
    ChangeEverythingKind();
    EconomyExporter::SaveEconomyToPrefs();
    EXPECT_EQ(Backup(), EconomyExporter::GetEconomyAsJSON());
    EXPECT_EQ(EconomyExporter::LoadEconomyFromPrefs(), Backup());
}

TEST(EconomyExporterForms, EachTypeHasItsWrittenForm)
{
    struct Case {
        std::string member;
        const char* expected;
    };
    // Floats round to five decimals, so 0.123456 gives 0.12346 and 0.000004 gives 0.00000.
    // Booleans become quoted words. Number lists are joined with a comma and a space, text lists
    // with a comma alone.
    const Case cases[] = {
        {EconomyExporter::MakeValue("k", 0.65f), R"("k":0.65000)"},
        {EconomyExporter::MakeValue("k", 0.0067f), R"("k":0.00670)"},
        {EconomyExporter::MakeValue("k", 2.9f), R"("k":2.90000)"},
        {EconomyExporter::MakeValue("k", 1050.0f), R"("k":1050.00000)"},
        {EconomyExporter::MakeValue("k", -1.5f), R"("k":-1.50000)"},
        {EconomyExporter::MakeValue("k", 0.000004f), R"("k":0.00000)"},
        {EconomyExporter::MakeValue("k", 0.123456f), R"("k":0.12346)"},
        {EconomyExporter::MakeValue("k", 1234567.0f), R"("k":1234567.00000)"},
        {EconomyExporter::MakeValue("k", -1), R"("k":-1)"},
        {EconomyExporter::MakeValue("k", 25000), R"("k":25000)"},
        {EconomyExporter::MakeValue("k", true), R"("k":"true")"},
        {EconomyExporter::MakeValue("k", false), R"("k":"false")"},
        {EconomyExporter::MakeValue("k", "stars-5000"), R"("k":"stars-5000")"},
        {EconomyExporter::MakeValue("k", "a\"b\\c\n\x01"), R"("k":"a\"b\\c\n\u0001")"},
        // Texts at the edges of plain ASCII: written as they are, except bad UTF-8, which is replaced.
        {EconomyExporter::MakeValue("k", ""), R"("k":"")"},
        {EconomyExporter::MakeValue("k", " ~\x1f\x7f"), "\"k\":\" ~\\u001f\x7f\""},
        {EconomyExporter::MakeValue("k", "caf\xc3\xa9"), "\"k\":\"caf\xc3\xa9\""},
        {EconomyExporter::MakeValue("k", "a\xff"), "\"k\":\"a\xef\xbf\xbd\""},
        {EconomyExporter::MakeValue("a\"b", 1), R"("a\"b":1)"},
        {EconomyExporter::MakeValue("k", std::vector<int>{400, 600}), R"("k":[400, 600])"},
        {EconomyExporter::MakeValue("k", std::vector<float>{80, 150, 220}),
         R"("k":[80.00000, 150.00000, 220.00000])"},
        {EconomyExporter::MakeValue("k", std::vector<std::string>{"block", "bike"}),
         R"("k":["block","bike"])"},
        {EconomyExporter::MakeValue("k", std::vector<int>{}), R"("k":[])"},
        {EconomyExporter::MakeValue("k", std::vector<std::string>{}), R"("k":[])"},
        // A backup must stay readable JSON whatever a float holds.
        {EconomyExporter::MakeValue("k", std::nanf("")), R"("k":0.00000)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.member, c.expected);
    }
    // JSON has no infinity, so it is written as the largest float, whose digits still parse.
    std::string huge = EconomyExporter::ExportFloat(INFINITY);
    EXPECT_EQ(huge, EconomyExporter::ExportFloat(FLT_MAX));
    EXPECT_TRUE(engine::ParseJson(huge).has_value());
}

TEST_F(EconomyFixture, BackupEndsWithPricesAwardsAndTheEconomyLabel)
{
    ChangeEverythingKind();
    std::string text = EconomyExporter::GetEconomyAsJSON();
    EXPECT_EQ(text.front(), '{');
    EXPECT_TRUE(text.starts_with(
        R"({"title_fade_time":0.00670,"title_hold_time":1.00000,"title_move_time":1.00000,"title_switch_time":0.65000,"instagram":10,)"));
    EXPECT_NE(text.find(R"("dailymode":"false",)"), std::string::npos);
    // Only index 4 was changed, so its neighbour keeps the built-in 25.
    EXPECT_NE(text.find(R"("wobzel-bean-stars-3":25,"wobzel-bean-stars-4":99,)"), std::string::npos);
    EXPECT_NE(text.find(R"("replayson":"true",)"), std::string::npos);
    EXPECT_NE(text.find(R"("track_functions":["runStart","run Complete"],)"), std::string::npos);
    // Prices start right after the last table key; the page that opens the catalogue comes first.
    EXPECT_NE(text.find(R"("ui_subsets":[],"fart-greengas":0,)"), std::string::npos);
    EXPECT_NE(text.find(R"("wheel-0":0,"wheel-1":1500,)"), std::string::npos);
    EXPECT_NE(text.find(R"("bean":[10, 20, 30, 40],"atomic":[],)"), std::string::npos);
    EXPECT_EQ(text.find("\"rocket-0\""), std::string::npos);
    EXPECT_NE(text.find(R"("shirt_placeholder":0,"achievement_stars_a":0,)"), std::string::npos);
    EXPECT_TRUE(text.ends_with(R"("achievement_first_drop":200,"economy_version":"P"})"));
    // The search starts at the first award, past price lists such as [10, 20, 30, 40] that do
    // contain spaces.
    EXPECT_EQ(text.find(' ', text.find("\"achievement_stars_a\"")), std::string::npos);
}

TEST_F(EconomyFixture, EmptyAchievementTablesWriteNothing)
{
    AchievementFunctions::Achievements.clear();
    AchievementFunctions::AchievementsW2.clear();
    AchievementFunctions::AchievementsGlobal.clear();
    // The label must follow the last price after a single comma, with no leftover separators from
    // the three empty tables.
    EXPECT_TRUE(EconomyExporter::GetEconomyAsJSON().ends_with(
        R"("shirt_placeholder":0,"economy_version":"CONTROL"})"));
}

// A process locale with a comma as the decimal point and grouped thousands.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 means groups of three digits, so a stream using this locale would
    // print 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(EconomyFixture, BackupIgnoresTheProcessLocale)
{
    ChangeEverythingKind();
    const std::string expected = EconomyExporter::GetEconomyAsJSON();

    // The new locale takes ownership of the facet and deletes it when no longer used.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    // Copied into a string because a later setlocale call may overwrite the buffer it returns.
    std::string previousC = std::setlocale(LC_ALL, nullptr);
    // Returns null and changes nothing where the German locale is not installed. The test then
    // covers only the C++ locale, and the failure message says which case ran.
    bool haveGerman = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    std::string written = EconomyExporter::GetEconomyAsJSON();
    EconomyLoader::ResetToDefaults();
    Load(R"({"title_fade_time": "0.25", "advertisements": "1.5"})");
    // Both locales are restored before the checks, so neither failure messages nor later tests run
    // under them. A fatal failure inside Load returns only from Load, so these lines still run.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);

    EXPECT_EQ(written, expected) << (haveGerman ? "with de_DE" : "without de_DE");
    EXPECT_EQ(EconomyLoader::TitleFadeTime, 0.25f);
    // A text with a fraction read into an integer field loses the fraction: "1.5" becomes 1.
    EXPECT_EQ(EconomyLoader::AdsEarned, 1);
}

} // namespace
