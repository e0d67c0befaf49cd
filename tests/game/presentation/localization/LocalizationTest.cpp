/*
 * Checks how a device locale and a settings file choose the language, how texts are looked up in
 * the JSON tables, and how the results reach the shared texts, the store, the achievements and UI
 * labels. Most tests write their own settings and tables into a temporary resource folder, and the
 * fixture resets the static state so that nothing loaded earlier is reused. Two tests run without
 * the fixture and read the real resources, to check that the tables exist and cover the items that
 * need text.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "meta/achievements/AchievementFunctions.h"
#include "platform/Device.h"
#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalization.h"
#include "presentation/QuarvelLocalizationItem.h"
#include "store/StoreFunctions.h"
#include "support/TestDriver.h"

namespace fs = std::filesystem;

namespace {

// A resource folder of its own, a device locale, and clean localisation state.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep apart the folders of tests that run at the same
        // time.
        root = fs::temp_directory_path() / ("tz_loc_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left files behind under the same name.
        fs::remove_all(root);
        fs::create_directories(root / "Localization Strings");
        // Must be saved before the next line replaces them, as TearDown puts them back for other
        // tests.
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({root.string()});
        QuarvelLocalization::ResetForTests();
        Localizer::ResetForTests();
        UseLocale("en_US");
    }
    // The old roots return before the resets, so whatever is loaded later comes from the usual
    // resources. The folder goes last, when nothing points to it any more.
    void TearDown() override
    {
        engine::Resources::SetRoots(savedRoots);
        platform::Device::Install(nullptr);
        QuarvelLocalization::ResetForTests();
        Localizer::ResetForTests();
        fs::remove_all(root);
    }
    // The reset at the end belongs to the change: it makes the next lookup choose the language
    // again for the new locale.
    void UseLocale(const std::string& locale)
    {
        platform::DeviceOverrides o;
        o.locale = locale;
        platform::Device::Install(std::make_unique<platform::Device>(o));
        QuarvelLocalization::ResetForTests();
    }
    void Write(const std::string& relative, const std::string& text)
    {
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before the next lookup. The folder in the path must already exist.
        std::ofstream(root / relative) << text;
    }
    // The rule is plain text and gets its quotes here, but both lists must come as finished JSON
    // arrays. The fallbacks are fixed to "en" and "en-us".
    void Settings(const std::string& rule, const std::string& languages, const std::string& dialects)
    {
        Write("QuarvelLocalizationSettings.json",
              R"({"FindLanguageFunction":")" + rule +
                  R"(","FallbackLanguage":"en","FallbackLanguageDialect":"en-us",)" +
                  R"("SupportedLanguages":)" + languages + R"(,"SupportedDialects":)" + dialects + "}");
    }

    fs::path root;
    std::vector<std::string> savedRoots;
};

} // namespace

// For pt_BR with only "en-us" among the dialects, the dialect query falls back to "en-us" while
// the table language falls back to "pt"; once "pt-br" is listed, both give "pt-BR". Matching
// ignores letter case, but the answer keeps the device's spelling, as EN_gb shows. Asked without
// regard to support, de_DE still reports "de".
TEST_F(LocalizationTest, LanguageChoiceTable)
{
    struct Case {
        const char* locale;
        const char* rule;
        const char* languages;
        const char* dialects;
        const char* language;      // GetLanguage(true)
        const char* deviceLang;    // GetLanguage(false)
        const char* dialect;       // GetLanguageWithDialect(true)
        const char* tableLanguage; // GetSettingsLanguage()
    };
    const Case cases[] = {
        {"en_US", "Language", R"(["en"])", R"(["en-us"])", "en", "en", "en-US", "en"},
        {"pt_BR", "DialectWithLanguageFallback", R"(["en","pt"])", R"(["en-us"])", "pt", "pt", "en-us", "pt"},
        {"pt_BR", "DialectWithLanguageFallback", R"(["en","pt"])", R"(["en-us","pt-br"])", "pt", "pt",
         "pt-BR", "pt-BR"},
        {"de_DE", "Language", R"(["en"])", R"(["en-us"])", "en", "de", "en-us", "en"},
        {"EN_gb", "LanguageWithDialect", R"(["en"])", R"(["EN-GB"])", "EN", "EN", "EN-gb", "EN-gb"},
    };
    for (const Case& c : cases) {
        // Written before UseLocale, whose reset makes the new settings count for this case.
        Settings(c.rule, c.languages, c.dialects);
        UseLocale(c.locale);
        SCOPED_TRACE(c.locale + std::string(" ") + c.rule + " " + c.dialects);
        EXPECT_EQ(QuarvelLocalization::GetLanguage(true), c.language);
        EXPECT_EQ(QuarvelLocalization::GetLanguage(false), c.deviceLang);
        EXPECT_EQ(QuarvelLocalization::GetLanguageWithDialect(true), c.dialect);
        EXPECT_EQ(QuarvelLocalization::GetSettingsLanguage(), c.tableLanguage);
    }
}

TEST_F(LocalizationTest, KeyPathsIndicesAndMissingEntries)
{
    Settings("Language", R"(["en"])", R"(["en-us"])");
    Write("Localization Strings/en_strings.json",
          R"({"pair":["Title","Body"],"fb_sharecontent":["a","b","c"],"deep":{"inner":{"leaf":"found"}},)"
          R"("count":12,"flag":true,"":"empty key"})");
    // Opened before the first lookup, since choosing the language writes the message checked at
    // the end.
    engine::LogCapture capture;
    EXPECT_EQ(QuarvelLocalization::GetLocalizedString("pair", 1), "Body");
    // An index past the end gives an empty text and no error. So does asking for an array without
    // an index, as in the next check.
    EXPECT_EQ(QuarvelLocalization::GetLocalizedString("pair", 5), "");
    EXPECT_EQ(QuarvelLocalization::GetLocalizedString("fb_sharecontent"), "");
    EXPECT_EQ(QuarvelLocalization::GetLocalizedString("deep/inner/leaf"), "found");
    // The path goes on below a text, where there is nothing left to enter.
    EXPECT_EQ(QuarvelLocalization::GetLocalizedString("deep/inner/leaf/below"), "");
    // Values that are not strings are turned into text: the number as its digits and the flag as
    // "True" with a capital.
    EXPECT_EQ(QuarvelLocalization::GetLocalizedString("count"), "12");
    EXPECT_EQ(QuarvelLocalization::GetLocalizedString("flag"), "True");
    EXPECT_EQ(QuarvelLocalization::GetLocalizedString(""), "empty key");
    EXPECT_TRUE(QuarvelLocalization::GetLocalizedJSONNode("pair").is_array());
    // Localizer marks a missing entry with its key, where the lookups above return an empty text.
    EXPECT_EQ(Localizer::GetLocalizedString("nothing_here", 1), "[NOT FOUND] nothing_here");
    EXPECT_TRUE(capture.Contains("Localization Supported Language: en"));
}

TEST_F(LocalizationTest, MissingTableReadsEmptyAndSharedTextsKeepDefaults)
{
    Settings("Language", R"(["en"])", R"(["en-us"])");
    Write("Localization Strings/en_strings.json",
          R"({"dailygift_first":["Welcome back"],"units_imperial":" feet"})");
    // The instance used on the next line is created here.
    Localizer::Initialize();
    Localizer::instance()->LoadVariablesFromQuarvelLocalization();
    ASSERT_EQ(Localizer::dailygift_first.size(), 2u);
    EXPECT_EQ(Localizer::dailygift_first[0], "Welcome back");
    // The table lists one text of two, so the second keeps its default. Merging works entry by
    // entry and does not shorten the list.
    EXPECT_EQ(Localizer::dailygift_first[1],
              "Here's a free gift just for you! Come back each day to score more loot!");
    EXPECT_EQ(Localizer::poster_comingup, "COMING UP!");
    // The unit comes from the table, with its leading space. Without a table it is "ft", as the
    // next test shows.
    EXPECT_EQ(Localizer::instance()->GetUnitDisplay(1234, true), "1234 feet");
}

TEST_F(LocalizationTest, DistanceAndNumberDisplay)
{
    Localizer::Initialize();
    Localizer* l = Localizer::instance();
    EXPECT_EQ(l->GetUnitDisplay(1234, true), "1234ft");
    // The unit is added only on request, and a negative number passes through as it is.
    EXPECT_EQ(l->GetUnitDisplay(-5), "-5");
    EXPECT_EQ(l->GetCommaInt(1234), "1,234");
    // Groups of three are counted from the right, so the first group may be shorter.
    EXPECT_EQ(l->GetCommaInt(12345678), "12,345,678");
    engine::LogCapture capture;
    // The text as a whole has to be an integer. Each of these inputs gives an empty result and
    // logs one message, which makes three in all.
    for (const char* bad : {"12a", "3.5", ""}) {
        EXPECT_EQ(l->GetUnitDisplay(std::string(bad)), "") << bad;
    }
    EXPECT_EQ(capture.Count("attempted parse of foot length was unexpected value"), 3);
    EXPECT_EQ(l->GetUnitDisplay(std::string("42"), true), "42ft");
}

TEST_F(LocalizationTest, StoreAndAchievementTextsFollowTheirOwnRules)
{
    Settings("Language", R"(["en"])", R"(["en-us"])");
    // The store and achievement tables are static and are changed by this test, so they are reset
    // here and again at the end.
    StoreFunctions::ResetCatalogue();
    AchievementFunctions::ResetTables();
    ASSERT_FALSE(StoreFunctions::StoreListing.empty());
    // Pick one selectable item, one plain power-up, one tiered power-up and one achievement.
    StoreData selectable = StoreFunctions::StoreListing["store_wheels"].front();
    // Copies and not references, because the defaults are needed for comparison after the tables
    // have been rewritten.
    StoreData plainPowerup;
    StoreData tiered;
    for (const StoreData& d : StoreFunctions::StoreListing["store_powerups"]) {
        // An empty Type means that no item of this kind has been found yet, so the first of each
        // kind is kept.
        if (d.TitleTier.empty() && plainPowerup.Type.empty()) {
            plainPowerup = d;
        } else if (!d.TitleTier.empty() && tiered.Type.empty()) {
            tiered = d;
        }
    }
    std::string achievement = AchievementFunctions::Achievements.begin()->first;
    AchievementData achievementBefore = AchievementFunctions::Achievements.begin()->second;
    // The achievement comes last and is always written, so the commas after the optional entries
    // stay valid JSON.
    std::string table = "{";
    table += "\"" + selectable.Type + "\":[\"New title\",\"\"],";
    if (!plainPowerup.Type.empty()) {
        table += "\"" + plainPowerup.Type + "\":[\"Power title\",\"\"],";
    }
    if (!tiered.Type.empty()) {
        // Tiered items look for their titles under the type with "_title" added, not under the
        // type itself.
        table += "\"" + tiered.Type + "_title\":[\"Tier one\"],";
    }
    table += "\"" + achievement + "\":[\"Only a title\"]}";
    Write("Localization Strings/en_strings.json", table);

    Localizer::Initialize();
    Localizer* l = Localizer::instance();
    l->SetUpLocalizedStoreData();
    l->SetUpLocalizedAchievementData();
    const StoreData& after = StoreFunctions::StoreListing["store_wheels"].front();
    EXPECT_EQ(after.Title, "New title");
    EXPECT_EQ(after.Body, ""); // selectable items replace both texts together
    for (const StoreData& d : StoreFunctions::StoreListing["store_powerups"]) {
        if (d.Type == plainPowerup.Type) {
            EXPECT_EQ(d.Title, "Power title");
            EXPECT_EQ(d.Body, plainPowerup.Body); // power-ups keep each default separately
        }
        if (d.Type == tiered.Type) {
            EXPECT_EQ(d.TitleTier.front(), "Tier one");
            // One tier was given, and the remaining tiers keep their place.
            EXPECT_EQ(d.TitleTier.size(), tiered.TitleTier.size());
        }
    }
    // A title without a body is not enough for an achievement: the record stays exactly as it was.
    EXPECT_EQ(AchievementFunctions::Achievements[achievement], achievementBefore);
    // A second call writes nothing again.
    StoreFunctions::StoreListing["store_wheels"].front().Title = "changed";
    l->SetUpLocalizedStoreData();
    EXPECT_EQ(StoreFunctions::StoreListing["store_wheels"].front().Title, "changed");
    StoreFunctions::ResetCatalogue();
    AchievementFunctions::ResetTables();
}

TEST(LocalizationResourcesTest, EverySupportedLanguageHasItsTable)
{
    auto settings = engine::Resources::LoadJson("QuarvelLocalizationSettings");
    ASSERT_TRUE(settings.has_value());
    QuarvelLocalization_Settings s = QuarvelLocalization_Settings::FromJson(*settings);
    std::vector<std::string> names = s.SupportedLanguages;
    // The fallback may be missing from the supported list, yet it needs a table too. Checking it
    // twice does no harm.
    names.push_back(s.FallbackLanguage);
    for (const std::string& language : names) {
        // Names match exactly: a letter-case slip would blank every text on a case-sensitive disk.
        EXPECT_TRUE(engine::Resources::LoadJson("Localization Strings/" + language + "_strings").has_value())
            << language;
    }
}

TEST(LocalizationResourcesTest, EnglishTableCoversTheCatalogueAndAchievements)
{
    auto table = engine::Resources::LoadJson("Localization Strings/en_strings");
    ASSERT_TRUE(table.has_value());
    // Built afresh, so changes made to the shared listing by another test cannot affect the
    // result.
    for (const auto& [page, items] : StoreFunctions::BuildCatalogue()) {
        for (const StoreData& d : items) {
            // The two checks are independent: an item with tiers and a plain title needs both
            // keys, and one with neither needs none.
            if (!d.TitleTier.empty()) {
                EXPECT_TRUE(table->contains(d.Type + "_title")) << d.Type;
            }
            if (!d.Title.empty()) {
                EXPECT_TRUE(table->contains(d.Type)) << d.Type;
            }
        }
    }
    // Pointers let one loop cover the three tables without copying them.
    for (const auto* t : {&AchievementFunctions::Achievements, &AchievementFunctions::AchievementsW2,
                          &AchievementFunctions::AchievementsGlobal}) {
        for (const auto& [id, record] : *t) {
            EXPECT_TRUE(table->contains(id)) << id;
        }
    }
}

TEST_F(LocalizationTest, ItemFillsItsTextOnEnableWithUppercaseWinning)
{
    Settings("Language", R"(["en"])", R"(["en-us"])");
    // The "ä" makes sure that changing the case works beyond ASCII letters.
    Write("Localization Strings/en_strings.json", R"({"menu":{"play":"Play Now ämber"}})");
    tz::TestDriver driver;
    engine::GameObject* label = driver.engine().CreateObject("Label");
    // Inactive while it is put together, because the item fills the text when it is enabled and
    // needs its path and flags by then.
    label->SetActive(false);
    auto* text = label->AddComponent<engine::Text>();
    auto* item = label->AddComponent<QuarvelLocalizationItem>();
    item->IDPath = "menu/play";
    item->ForceLowercase = true;
    item->ForceUppercase = true;
    label->SetActive(true);
    EXPECT_EQ(text->text(), "PLAY NOW ÄMBER");
    // Changed fields have no effect until the label is switched off and on again.
    label->SetActive(false);
    item->ForceUppercase = false;
    label->SetActive(true);
    EXPECT_EQ(text->text(), "play now ämber");
    item->IDPath = "menu/missing";
    label->SetActive(false);
    label->SetActive(true);
    // A missing path clears the label, so the text from before does not linger.
    EXPECT_EQ(text->text(), "");
}
