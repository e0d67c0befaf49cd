/*
 * Feeds JSON texts to the economy loader and checks what its fields, the store catalogue, the
 * achievement tables and the replay setting hold afterwards. All of that state is static, so a
 * load lays its values over whatever the previous one left, and loops that expect defaults call
 * ResetToDefaults before each case. Values are read back through the key table, through snapshots
 * of all fields, or straight from the catalogue and award maps. The two case tables drive one test
 * each, for the reading rules and for clamping, while the last test checks the text splitter
 * alone.
 */
#include <cfloat>
#include <climits>
#include <set>

#include "EconomyFixture.h"
#include "core/ReplayManager.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"

namespace {

using FieldValue = EconomyLoader::FieldValue;
using Ints = std::vector<int>;
using Floats = std::vector<float>;
using Texts = std::vector<std::string>;

TEST_F(EconomyFixture, KeyTableHoldsEveryKeyOnceInFormatOrder)
{
    // The count, the uniqueness check, the two ends and the neighbour checks together pin the
    // table. A key that is added or removed changes the count, so the number has to be updated
    // along with the table.
    const auto& keys = EconomyLoader::Keys();
    ASSERT_EQ(keys.size(), 263u);
    std::set<std::string_view> unique;
    for (const auto& descriptor : keys) {
        // insert() reports false in second when the key is already in the set, so a repeated key
        // fails here under its own name.
        EXPECT_TRUE(unique.insert(descriptor.key).second) << descriptor.key;
        // A key's default has the type of its field.
        EXPECT_EQ(EconomyLoader::CurrentValue(descriptor).index(), descriptor.defaultValue.index())
            << descriptor.key;
    }
    EXPECT_EQ(keys.front().key, "title_fade_time");
    EXPECT_EQ(keys.back().key, "economy_version");
    // The tap-meter keys stand between the ride-on vehicles and the run pacing.
    const auto position = [&](std::string_view key) { return EconomyLoader::FindKey(key) - keys.data(); };
    // FindKey returns a pointer into the table, so subtracting the start of the table gives the
    // row index. The subtraction means something only for keys that exist, which is why absent
    // keys are compared with nullptr instead.
    EXPECT_EQ(position("tap_meter_max_taps"), position("asteroidcream-poweradd") + 1);
    EXPECT_EQ(position("countdown_tick"), position("tap_meter_tween_time") + 1);
    // There is no booster 5 and no sixth bean-star key.
    EXPECT_EQ(EconomyLoader::FindKey("rocket-5-speed"), nullptr);
    // These keys count from 0, so the five tiers end at "wobzel-bean-stars-4" and suffix 5 would
    // be the sixth.
    EXPECT_EQ(EconomyLoader::FindKey("wobzel-bean-stars-5"), nullptr);
}

TEST_F(EconomyFixture, DefaultsHoldBeforeAnyLoad)
{
    // The literals are checked apart from the table. The loop at the end compares each field only
    // with its own key's default, so a wrong number entered in both places would get past it.
    EXPECT_EQ(EconomyLoader::subEconomyGroup, "CONTROL");
    EXPECT_TRUE(EconomyLoader::trackedEvents.empty());
    EXPECT_FALSE(EconomyLoader::baseEconomyFileLoaded);
    EXPECT_FLOAT_EQ(EconomyLoader::TitleSwitchTime, 0.65f);
    EXPECT_EQ(EconomyLoader::RescueHamsterDist, -1);
    EXPECT_EQ(EconomyLoader::superGrinderStarCost, 20000);
    EXPECT_EQ(EconomyLoader::grinderStarCost, 25000);
    EXPECT_EQ(EconomyLoader::WobzelBeanStarTiers, (std::array<int, 5>{25, 25, 25, 25, 25}));
    EXPECT_EQ(EconomyLoader::HillStarshapeGroup, (Texts{"block", "bike", "dollar", "star"}));
    EXPECT_EQ(EconomyLoader::endButtonOrder.size(), 5u);
    // This value is not held by the loader alone: the key reads the save manager's replay setting,
    // which therefore has to be back at its own default as well.
    EXPECT_EQ(Value("replayson"), FieldValue(true));
    // Every field equals the default of its key.
    for (const auto& descriptor : EconomyLoader::Keys()) {
        // The comparison covers type and value, so a field that was initialised differently from
        // its descriptor fails even if no literal above names it.
        EXPECT_EQ(EconomyLoader::CurrentValue(descriptor), descriptor.defaultValue) << descriptor.key;
    }
}

// One row of the reading table. The key that is read back need not be the key in the JSON: loading
// only "starshape-groups" and then reading "starshape-groupchance" shows the effect of one key on
// another.
struct ReadCase {
    const char* json;
    const char* key;
    // The alternative held here matters as well as the value, so it must have the field's type.
    // Texts are wrapped in std::string because a bare literal is a pointer, which some variant
    // conversion rules turn into a bool.
    FieldValue expected;
};

// Each reading rule: a JSON object laid over the defaults and the value its key then holds.
const ReadCase readCases[] = {
    // int keys: numbers and numeric texts, cut toward zero; anything else 0; null keeps.
    {R"({"advertisements": 45})", "advertisements", 45},
    {R"({"advertisements": "45"})", "advertisements", 45},
    {R"({"advertisements": 45.9})", "advertisements", 45},
    {R"({"advertisements": -45.9})", "advertisements", -45},
    {R"({"advertisements": " 12 "})", "advertisements", 12},
    {R"({"advertisements": "1e2"})", "advertisements", 100},
    {R"({"advertisements": "abc"})", "advertisements", 0},
    {R"({"advertisements": ""})", "advertisements", 0},
    {R"({"advertisements": true})", "advertisements", 0},
    {R"({"advertisements": [5]})", "advertisements", 0},
    {R"({"advertisements": {"a": 5}})", "advertisements", 0},
    {R"({"advertisements": null})", "advertisements", 40},
    {R"({"wobzel-bean-stars-2": 40})", "wobzel-bean-stars-2", 40},
    // float keys: "." is the decimal point whatever the locale.
    {R"({"title_fade_time": 0.25})", "title_fade_time", 0.25f},
    {R"({"title_fade_time": "0.75"})", "title_fade_time", 0.75f},
    {R"({"title_fade_time": " -1.5e1 "})", "title_fade_time", -15.0f},
    {R"({"title_fade_time": "+2"})", "title_fade_time", 2.0f},
    {R"({"title_fade_time": "1,5"})", "title_fade_time", 0.0f},
    {R"({"title_fade_time": "NaN"})", "title_fade_time", 0.0f},
    {R"({"title_fade_time": false})", "title_fade_time", 0.0f},
    {R"({"title_fade_time": [1]})", "title_fade_time", 0.0f},
    {R"({"title_fade_time": null})", "title_fade_time", 0.5f},
    // bool keys: true/false, else by text: "" is false, "false" in any case is false, any other
    // text (numbers included) is true; arrays and objects have the empty text.
    {R"({"dailymode": false})", "dailymode", false},
    {R"({"dailymode": 0})", "dailymode", true},
    {R"({"dailymode": 1})", "dailymode", true},
    {R"({"dailymode": "False"})", "dailymode", false},
    {R"({"dailymode": " FALSE "})", "dailymode", false},
    {R"({"dailymode": ""})", "dailymode", false},
    {R"({"dailymode": "no"})", "dailymode", true},
    {R"({"dailymode": []})", "dailymode", false},
    {R"({"dailymode": {}})", "dailymode", false},
    {R"({"advertisements-useprogress": "tRuE"})", "advertisements-useprogress", true},
    {R"({"advertisements-useprogress": null})", "advertisements-useprogress", false},
    {R"({"replayson": "false"})", "replayson", false},
    // text keys: strings as they are, numbers invariant, booleans capitalised, containers empty.
    {R"({"first_bonus": "stars-10"})", "first_bonus", std::string("stars-10")},
    {R"({"first_bonus": 12})", "first_bonus", std::string("12")},
    {R"({"first_bonus": 0.5})", "first_bonus", std::string("0.5")},
    {R"({"first_bonus": true})", "first_bonus", std::string("True")},
    {R"({"first_bonus": false})", "first_bonus", std::string("False")},
    {R"({"first_bonus": ["x"]})", "first_bonus", std::string("")},
    {R"({"first_bonus": {"x": 1}})", "first_bonus", std::string("")},
    {R"({"first_bonus": null})", "first_bonus", std::string("stars-5000")},
    // Number lists: a shorter list overwrites the first entries, an equal or longer one replaces.
    {R"({"starshape-distances": [300]})", "starshape-distances", Ints{300, 600}},
    {R"({"starshape-distances": "300, 500, 700"})", "starshape-distances", Ints{300, 500, 700}},
    {R"({"starshape-distances": "300,500"})", "starshape-distances", Ints{300, 500}},
    {R"({"starshape-distances": [1.9, "2", "x", null]})", "starshape-distances", Ints{1, 2, 0, 0}},
    {R"({"starshape-distances": ""})", "starshape-distances", Ints{0, 600}},
    {R"({"starshape-distances": 250})", "starshape-distances", Ints{250, 600}},
    {R"({"starshape-distances": []})", "starshape-distances", Ints{400, 600}},
    {R"({"meteor-vert-space": "8,16,24"})", "meteor-vert-space", Floats{8.0f, 16.0f, 24.0f}},
    {R"({"starshape-heights": [1, 2, 3, 4]})", "starshape-heights", Floats{1.0f, 2.0f, 3.0f, 4.0f}},
    {R"({"starshape-heights": [1, 2, 3, 4]})", "starshape-heightchance", Floats{0.33f, 0.34f, 0.33f}},
    {R"({"trees-hill1": [0.5]})", "trees-hill1", Floats{0.5f, 0.08f, 0.08f, 0.15f}},
    // Text lists that a present key replaces whatever its length.
    {R"({"track_functions": "runStart, runComplete"})", "track_functions", Texts{"runStart", "runComplete"}},
    {R"({"track_functions": "runStart ,runComplete"})", "track_functions", Texts{"runStart ", "runComplete"}},
    {R"({"track_functions": "a,  b"})", "track_functions", Texts{"a", " b"}},
    {R"({"track_functions": ["a", 1, true]})", "track_functions", Texts{"a", "1", "True"}},
    {R"({"track_functions": ""})", "track_functions", Texts{""}},
    {R"({"endbuttonorder": []})", "endbuttonorder", Texts{}},
    {R"({"endbuttonorder": "HomeButton"})", "endbuttonorder", Texts{"HomeButton"}},
    {R"({"trigger_functions": "a,,b"})", "trigger_functions", Texts{"a", "", "b"}},
    // The interface subsets are read from the value's text only.
    {R"({"ui_subsets": "a, b"})", "ui_subsets", Texts{"a", "b"}},
    {R"({"ui_subsets": ["a", "b"]})", "ui_subsets", Texts{""}},
    // Star groups replace only when the loaded list has an entry; their chances follow their length.
    {R"({"starshape-groups": "block,star"})", "starshape-groups", Texts{"block", "star"}},
    {R"({"starshape-groups": "block,star"})", "starshape-groupchance", Floats{0.0f, 0.0f}},
    {R"({"starshape-groups": []})", "starshape-groups", Texts{"block", "bike", "dollar", "star"}},
    {R"({"starshape-groupchance": [0.5, 0.5, 0.5, 0.5, 0.5]})", "starshape-groupchance", Floats(4, 0.5f)},
    {R"({"starshape-groupchance": [0.5]})", "starshape-groupchance", Floats{0.5f, 0.25f, 0.25f, 0.25f}},
    {R"({"starshape-groups": ["a", "b", "c", "d", "e"], "starshape-groupchance": [0.5]})",
     "starshape-groupchance", Floats{0.5f, 0.0f, 0.0f, 0.0f, 0.0f}},
    {R"({"starshape-groups": ["a", "b"], "starshape-groupchance": "0.1, 0.2, 0.3"})", "starshape-groupchance",
     Floats{0.1f, 0.2f}},
};

// Lists show the difference between empty and absent best. "starshape-distances" starts as 400,
// 600. The text "" splits into one empty entry, which reads as 0 and overwrites only the first
// number, giving 0, 600; the array [] has no entry and leaves 400, 600. A null entry inside a list
// becomes 0, whereas null for a whole key keeps the old value. Chances always end up as long as
// the groups: five groups with the single chance 0.5 give 0.5 and four zeros, and three chances
// for two groups lose the third.
TEST_F(EconomyFixture, EachReadingRuleGivesItsValue)
{
    for (const ReadCase& c : readCases) {
        // Adds the JSON to any failure message in this pass, since the line number is the same for
        // all rows.
        SCOPED_TRACE(c.json);
        // Without the reset a row would start from the values of the row before. The null row for
        // "advertisements" expects the default 40, and the one-entry lists expect the rest of the
        // default list behind their entry.
        EconomyLoader::ResetToDefaults();
        Load(c.json);
        // Floats are compared exactly here, so the text "0.1" must convert to the same float as
        // the literal 0.1f.
        EXPECT_EQ(Value(c.key), c.expected);
    }
}

TEST_F(EconomyFixture, ReplaySwitchIsTheSaveManagersSettingBothWays)
{
    // The setting starts as true, so loading false is a visible change in all three places that
    // are checked.
    Load(R"({"replayson": false})");
    EXPECT_EQ(Value("replayson"), FieldValue(false));
    EXPECT_FALSE(SaveManager::replaysOn);
    EXPECT_FALSE(ReplayManager::replaysEnabled);

    // The backup writes the real setting, and reading the backup back sets it again.
    std::string backup = EconomyExporter::GetEconomyAsJSON();
    // The backup writes the switch as quoted text, not as a JSON boolean. Reading it back
    // therefore relies on the rule that the text "false" means false. The comma in the searched
    // text also requires another pair to follow it.
    EXPECT_NE(backup.find(R"("replayson":"false",)"), std::string::npos);
    // Turns the switch on again before the backup is loaded. Otherwise the setting would already
    // be false and the reload would pass even if it did nothing. The capitals also exercise the
    // case-blind reading.
    Load(R"({"replayson": "TRUE"})");
    EXPECT_TRUE(SaveManager::replaysOn);
    EXPECT_TRUE(ReplayManager::replaysEnabled);
    Load(backup);
    EXPECT_FALSE(SaveManager::replaysOn);
    EXPECT_FALSE(ReplayManager::replaysEnabled);

    // A setting changed by the save manager is what the table reads and the backup writes.
    SaveManager::SetReplaysOn(true);
    // The backup load above left the setting off, so true can only come from the call to
    // SetReplaysOn, without any load in between.
    EXPECT_EQ(Value("replayson"), FieldValue(true));
    EXPECT_NE(EconomyExporter::GetEconomyAsJSON().find(R"("replayson":"true",)"), std::string::npos);
}

TEST_F(EconomyFixture, AbsentKeysKeepTheirValuesAndUnknownKeysAreIgnored)
{
    EconomySnapshot before = EconomySnapshot::Take();
    // The last two names look like members of real key families but have no row in the table, so
    // they must be passed over like any other unknown key, without stopping "dailymode" from being
    // read.
    Load(R"({"dailymode": false, "not-a-key": 5, "rocket-5-speed": 9, "wobzel-bean-stars-5": 9})");
    EconomySnapshot after = EconomySnapshot::Take();
    EXPECT_EQ(after.Field("dailymode"), FieldValue(false));
    // Puts the one expected change back in the copy, not in the loader. If the snapshots then
    // match, nothing else moved during the load.
    after.Field("dailymode") = true;
    EXPECT_EQ(after, before);
}

TEST_F(EconomyFixture, ValuesThatAreNotObjectsChangeNothing)
{
    EconomySnapshot before = EconomySnapshot::Take();
    // The array wraps an object with a real key and the string spells a real key, so a loader that
    // looked inside either of them could change "dailymode".
    for (const char* json : {R"([{"dailymode": false}])", "5", R"("dailymode")", "null", "true"}) {
        Load(json);
        // The reference snapshot is taken once before the loop, so a change made by one text also
        // fails the rounds after it.
        EXPECT_EQ(EconomySnapshot::Take(), before) << json;
    }
}

// A row needs the log flag as well as the value, because the value alone cannot tell a clamped
// number from one that fits: 1e12 and 2147483647 both end as INT_MAX, but only the first is
// logged.
struct ClampCase {
    const char* json;
    const char* key;
    FieldValue expected;
    // False means that the warning must be absent, not that it goes unchecked.
    bool logged;
};

// Numbers beyond the range of their field are clamped before conversion and logged.
const ClampCase clampCases[] = {
    {R"({"advertisements": 1e12})", "advertisements", INT_MAX, true},
    {R"({"advertisements": -1e12})", "advertisements", INT_MIN, true},
    {R"({"advertisements": "3e9"})", "advertisements", INT_MAX, true},
    {R"({"advertisements": 9223372036854775807})", "advertisements", INT_MAX, true},
    {R"({"advertisements": 2147483647})", "advertisements", INT_MAX, false},
    {R"({"advertisements": -2147483648})", "advertisements", INT_MIN, false},
    {R"({"advertisements": 2147483647.9})", "advertisements", INT_MAX, false},
    {R"({"starshape-distances": [1e10, 5]})", "starshape-distances", Ints{INT_MAX, 5}, true},
    {R"({"title_fade_time": 1e39})", "title_fade_time", FLT_MAX, true},
    {R"({"title_fade_time": "-1e39"})", "title_fade_time", -FLT_MAX, true},
};

// Converting a floating-point number that does not fit into an int is undefined in C++, so the
// limit has to be applied first. The edge is judged on the cut value: 2147483647.9 loses its
// fraction, becomes exactly INT_MAX and counts as in range, so nothing is logged.
TEST_F(EconomyFixture, OutOfRangeNumbersAreClampedAndLogged)
{
    for (const ClampCase& c : clampCases) {
        SCOPED_TRACE(c.json);
        EconomyLoader::ResetToDefaults();
        // A new capture for each row, opened after the reset and before the load, keeps a warning
        // from an earlier row from satisfying this one.
        engine::LogCapture capture(engine::LogLevel::Warning);
        Load(c.json);
        EXPECT_EQ(Value(c.key), c.expected);
        EXPECT_EQ(capture.Contains("clamped"), c.logged);
    }

    // Store prices and awards follow the same rule.
    engine::LogCapture capture(engine::LogLevel::Warning);
    // 1e10 lies above 2147483647 and -1e10 below -2147483648, so one load reaches both limits in
    // two different tables.
    Load(R"({"wheel-1": 1e10, "achievement_stars_a": -1e10})");
    EXPECT_EQ(StoreFunctions::GetStoreData("wheel-1").Cost, INT_MAX);
    EXPECT_EQ(AchievementFunctions::Achievements.at("achievement_stars_a").Earnings, INT_MIN);
    // The search includes the quotation marks, so the message has to name the whole key and a
    // longer key that merely contains it would not match.
    EXPECT_TRUE(capture.Contains("\"wheel-1\""));
    EXPECT_TRUE(capture.Contains("\"achievement_stars_a\""));
}

TEST_F(EconomyFixture, StorePricesLandInTheCatalogue)
{
    EXPECT_TRUE(StoreFunctions::GetStoreData("store_powerups", "bean").CostTier.empty());
    // The item decides where its price goes, not the shape of the JSON. Tiered upgrades fill
    // CostTier even from a single number, while the other items fill Cost. Entries follow the
    // rules of the int keys, so "2500" is read as a number and 12.7 is cut to 12.
    Load(R"({
        "bean": [100, 200, 300, 400],
        "atomic": "10, 20,30",
        "magnet": [],
        "rubber": 7,
        "wheel-1": 1500,
        "wheel-2": "2500",
        "wheel-3": 12.7,
        "rocket-0": 5,
        "grinder": null,
        "quartermachine": 800,
        "shirt_placeholder": 3
    })");
    EXPECT_EQ(StoreFunctions::GetStoreData("store_powerups", "bean").CostTier, (Ints{100, 200, 300, 400}));
    EXPECT_EQ(StoreFunctions::GetStoreData("atomic").CostTier, (Ints{10, 20, 30}));
    EXPECT_TRUE(StoreFunctions::GetStoreData("magnet").CostTier.empty());
    // The plain number 7 becomes a list with one tier, and Cost stays at 0 because this item is
    // priced by level.
    EXPECT_EQ(StoreFunctions::GetStoreData("rubber").CostTier, (Ints{7}));
    EXPECT_EQ(StoreFunctions::GetStoreData("rubber").Cost, 0);
    EXPECT_EQ(StoreFunctions::GetStoreData("wheel-1").Cost, 1500);
    EXPECT_EQ(StoreFunctions::GetStoreData("wheel-2").Cost, 2500);
    EXPECT_EQ(StoreFunctions::GetStoreData("wheel-3").Cost, 12);
    EXPECT_EQ(StoreFunctions::GetStoreData("rocket-0").Cost, 5);
    // Null leaves the price as it was, which is still 0 from the reset catalogue.
    EXPECT_EQ(StoreFunctions::GetStoreData("grinder").Cost, 0);
    EXPECT_EQ(StoreFunctions::GetStoreData("quartermachine").Cost, 800);
    EXPECT_EQ(StoreFunctions::GetStoreData("shirt_placeholder").Cost, 3);
    // The cost lookup returns text, ready for display, where the record holds a number.
    EXPECT_EQ(StoreFunctions::GetStoreCost("store_wheels", "wheel-1"), "1500");

    // A later load keeps what it does not name; an empty tier list keeps the old one, a longer
    // list replaces it whole.
    Load(R"({"bean": "", "atomic": [1, 2, 3, 4, 5, 6], "wheel-1": "x"})");
    // The empty text counts as one entry that reads as 0, so it replaces all four old tiers with a
    // single 0. The number lists of the economy behave differently: there a shorter list would
    // have kept the 200, 300 and 400 behind it.
    EXPECT_EQ(StoreFunctions::GetStoreData("bean").CostTier, (Ints{0}));
    EXPECT_EQ(StoreFunctions::GetStoreData("atomic").CostTier, (Ints{1, 2, 3, 4, 5, 6}));
    // A text that is no number is stored as 0 and overwrites the earlier 1500; it does not count
    // as absent.
    EXPECT_EQ(StoreFunctions::GetStoreData("wheel-1").Cost, 0);
    EXPECT_EQ(StoreFunctions::GetStoreData("wheel-2").Cost, 2500);
    Load(R"({"bean": []})");
    // An array without entries changes nothing, so the single 0 from the load before is still
    // there.
    EXPECT_EQ(StoreFunctions::GetStoreData("bean").CostTier, (Ints{0}));
}

TEST_F(EconomyFixture, AchievementAwardsLandInTheirTables)
{
    // The three known ids live in three separate maps, and the loader has to find the right one
    // from the id alone. Number, numeric text and fraction are read as for int keys, so 12.5
    // becomes 12.
    Load(R"({"achievement_stars_a": 100, "achievement_poseidon": "250", "achievement_first_drop": 12.5,
             "achievement_unknown": 5})");
    EXPECT_EQ(AchievementFunctions::Achievements.at("achievement_stars_a").Earnings, 100);
    EXPECT_EQ(AchievementFunctions::AchievementsW2.at("achievement_poseidon").Earnings, 250);
    EXPECT_EQ(AchievementFunctions::AchievementsGlobal.at("achievement_first_drop").Earnings, 12);
    EXPECT_EQ(AchievementFunctions::Achievements.at("achievement_stars_b").Earnings, 0);
    // Loading an award writes only the earnings; the title of the record has to survive it.
    EXPECT_EQ(AchievementFunctions::Achievements.at("achievement_stars_a").Title, "Twinkle Twinkle");
    // count() looks without inserting, whereas operator[] would create the very entry whose
    // absence is being checked.
    EXPECT_EQ(AchievementFunctions::Achievements.count("achievement_unknown"), 0u);

    // An economy without achievement keys keeps the awards of the earlier one.
    Load(R"({"dailymode": false})");
    EXPECT_EQ(AchievementFunctions::Achievements.at("achievement_stars_a").Earnings, 100);
}

TEST(EconomySplit, CutsAtTheSplitterAfterDroppingOneBlank)
{
    struct Case {
        const char* input;
        std::vector<std::string> pieces;
    };
    // A text with n splitters gives n + 1 pieces, so "" gives one empty piece and "," gives two.
    // Only one blank directly after a splitter is dropped: "a,  b" keeps the second blank in " b",
    // and "a ,b" keeps the one before the comma in "a ".
    const Case cases[] = {
        {"", {""}},           {"a", {"a"}},           {"a,b", {"a", "b"}},
        {"a, b", {"a", "b"}}, {"a,  b", {"a", " b"}}, {"a ,b", {"a ", "b"}},
        {",", {"", ""}},      {"a,", {"a", ""}},      {", ,", {"", "", ""}},
    };
    for (const Case& c : cases) {
        // The quotation marks around the input make leading and trailing blanks visible in a
        // failure message.
        EXPECT_EQ(EconomyLoader::SplitStringArray(c.input, ","), c.pieces) << '"' << c.input << '"';
    }
}

} // namespace
