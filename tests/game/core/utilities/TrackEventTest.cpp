/*
 * Checks what EconomyLoader sends out and takes in: tracked events, blocks of remote settings, and
 * economy values written into on-screen texts. An event name passes a list of allowed names and
 * then goes both to the backend and to the social network fake. Remote blocks come through the
 * getRemoteJSON hook, with the app's own resources as a fallback for some of them. The text tests
 * run a component over several frames and look at the text it leaves. EconomyLoader's values are
 * static, so the tests set the ones they rely on.
 */
#include "UtilitiesFixture.h"

#include "core/TextReplaceKeyWithEconomy.h"
#include "engine/scene/Resources.h"
#include "engine/toolkit/TextMesh.h"
#include "presentation/TextBoxLocalizer.h"
#include "run_ui/VideoBonus.h"
#include "store/StoreFunctions.h"
#include "support/TestDriver.h"

#include <map>

#include <nlohmann/json.hpp>

namespace tz {
namespace {

class TrackEventTest : public UtilitiesFixture {
protected:
    void SetUp() override
    {
        UtilitiesFixture::SetUp();
        // A fixed id makes the random_id parameter predictable for Expected.
        SaveManager::randomID = "install-7";
    }

    void AllowTracking(const std::string& names)
    {
        // The names travel as one comma-separated string, the form the economy data uses.
        EconomyLoader::LoadEconomyFromData(engine::JsonValue{{"track_functions", names}});
    }

    // The parameters both roads must carry for a tracked name.
    Params Expected(const std::string& name) const
    {
        // The order belongs to the expectation, with function_called last. economy_version is read
        // at the moment of the call, so a test that changes the group has to do so before it
        // builds the expected list.
        return {{"random_id", "install-7"},
                {"device_id", "random-device-id"},
                {"economy_version", EconomyLoader::subEconomyGroup},
                {"function_called", name}};
    }
};

TEST_F(TrackEventTest, BuiltInTableSendsNothing)
{
    // No list has been loaded here, so even a name the next test allows is dropped.
    EconomyLoader::TrackEvent("runStart");
    EXPECT_TRUE(backend->Events().empty());
    EXPECT_TRUE(social->Events().empty());
}

TEST_F(TrackEventTest, GatePassesOnlyAllowedNamesAndSendsBothForms)
{
    AllowTracking("runStart,deathWheel Spin-1.5");
    EconomyLoader::subEconomyGroup = "GROUP-B";
    struct Case {
        std::string name;
        bool sent;
    };
    // Names are compared whole: a trailing blank is enough to fail. installApp and runApp pass
    // although the loaded list does not hold them.
    const Case cases[] = {
        {"runStart", true},   {"runstart", false},  // the comparison is case-sensitive
        {"runStart ", false}, {"installApp", true}, // always tracked
        {"runApp", true},     {"deathWheel Spin-1.5", true}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both recorders are emptied first, so the counts below belong to this one name.
        backend->ClearEvents();
        social->ClearEvents();

        EconomyLoader::TrackEvent(c.name);

        if (!c.sent) {
            EXPECT_TRUE(backend->Events().empty());
            EXPECT_TRUE(social->Events().empty());
            continue;
        }
        // The backend form is not normalised: the name keeps its hyphens, blanks and dots.
        ASSERT_EQ(backend->Events().size(), 1u);
        EXPECT_EQ(backend->Events()[0], (platform::AnalyticsEvent{"track", Expected(c.name)}));
        ASSERT_EQ(social->Events().size(), 1u);
        EXPECT_EQ(social->Events()[0].name, "track");
        // The social form is turned into plain text pairs, so both roads can be held against the
        // same expected list.
        EXPECT_EQ(FakeSocialNetwork::AsText(social->Events()[0].parameters), Expected(c.name));
    }
}

TEST_F(TrackEventTest, AppPauseResumeAndQuitAreTracked)
{
    AllowTracking("pauseApp,resumeApp,exitApp");
    EconomyLoader loader;
    // One handler serves both directions: true reports pauseApp and false reports resumeApp.
    loader.OnApplicationPause(true);
    loader.OnApplicationPause(false);
    loader.OnApplicationQuit();

    std::vector<std::string> called;
    for (const auto& event : backend->Events()) {
        // The called name is the last parameter, as laid down in Expected.
        called.push_back(event.parameters.back().second);
    }
    EXPECT_EQ(called, (std::vector<std::string>{"pauseApp", "resumeApp", "exitApp"}));
}

TEST_F(TrackEventTest, RewardedVideoPayoutCreditsSavesAndReports)
{
    AllowTracking("rewardAdPayout");
    // The daily bonus comes on top of the fixed amount for an advert, so the balance ends at
    // AdsEarned + 5.
    SaveManager::dailyadbonus.SetValue(5);
    // The number of saves is taken beforehand, so that saves made during set-up do not count.
    int saves = cloud->saveCalls;

    VideoBonus::GiveVideoBonus();

    EXPECT_EQ(SaveManager::GetCurrency(), EconomyLoader::AdsEarned + 5);
    EXPECT_EQ(cloud->saveCalls, saves + 1);
    // The social network gets a named event without parameters first and the tracked one second.
    // The backend gets just the tracked one, so the named event does not pass through TrackEvent.
    ASSERT_EQ(social->Events().size(), 2u);
    EXPECT_EQ(social->Events()[0].name, "Rewarded for Rewarded Ad");
    EXPECT_FALSE(social->Events()[0].parameters.has_value());
    EXPECT_EQ(social->Events()[1].name, "track");
    ASSERT_EQ(backend->Events().size(), 1u);
    EXPECT_EQ(backend->Events()[0].parameters, Expected("rewardAdPayout"));
}

// Remote blocks ------------------------------------------------------------------------------------

class RemoteBlockTest : public UtilitiesFixture {
protected:
    void SetUp() override
    {
        UtilitiesFixture::SetUp();
        // This stands in for the remote settings: a key not in the map has no value, and text that
        // is present is parsed afresh at each call.
        EconomyLoader::getRemoteJSON = [this](const std::string& key) -> std::optional<engine::JsonValue> {
            // Counted before the lookup, so questions for missing keys show up too.
            ++asked[key];
            auto it = remote.find(key);
            if (it == remote.end()) {
                return std::nullopt;
            }
            return engine::ParseJson(it->second);
        };
    }

    std::map<std::string, std::string> remote;
    std::map<std::string, int> asked;
};

TEST_F(RemoteBlockTest, AppResourcesServeUntilTheRemoteBlockQualifies)
{
    remote["fart_groups"] = "{}";
    // 50 comes from the app's own resources; -1 would mean that the key was not found at all.
    EXPECT_EQ(EconomyLoader::GetFartGroups().value("fartgroup-squeaky", -1), 50);
    EXPECT_EQ(EconomyLoader::GetFartGroups().value("fartgroup-squeaky", -1), 50);
    // An empty block is not held, so the key is asked again at every call.
    EXPECT_EQ(asked["fart_groups"], 2);

    remote["fart_groups"] = R"({"fartgroup-squeaky": 75})";
    EXPECT_EQ(EconomyLoader::GetFartGroups().value("fartgroup-squeaky", -1), 75);
    // Once held, the block stays: later remote values are not looked at.
    remote["fart_groups"] = R"({"fartgroup-squeaky": 99})";
    EXPECT_EQ(EconomyLoader::GetFartGroups().value("fartgroup-squeaky", -1), 75);
    // Two calls with the empty block and one with 75 make three; the last call was served from the
    // held block without asking.
    EXPECT_EQ(asked["fart_groups"], 3);
}

TEST_F(RemoteBlockTest, FeaturedListNeedsADataMember)
{
    // This is a valid object, but without "data" it does not qualify and the app's own list is
    // returned.
    remote["featured_list"] = R"({"offers": [1]})";
    auto local = EconomyLoader::GetFeaturedList();
    ASSERT_TRUE(local);
    // The app's own list: the plush video's page first, then the offers.
    EXPECT_EQ((*local)[0]["id"], "video://Plush");
    EXPECT_EQ((*local)[1]["item-name"], "magnet");

    remote["featured_list"] = R"({"data": [{"item-name": "bean", "item-type": "upgrade"}]})";
    auto held = EconomyLoader::GetFeaturedList();
    ASSERT_TRUE(held);
    // The remote list replaces the app's list and is not merged with it.
    EXPECT_EQ(held->size(), 1u);
    EXPECT_EQ((*held)[0]["item-name"], "bean");
}

// A remote featured list of any size reaches the log only as a capped quote; the store still gets it whole.
TEST_F(RemoteBlockTest, AHugeFeaturedListIsQuotedWithinTheLogCap)
{
    engine::JsonValue entries = engine::JsonValue::array();
    for (int i = 0; i < 4000; ++i) {
        entries.push_back({{"item-name", "bean"}, {"item-type", "upgrade"}, {"note", std::to_string(i)}});
    }
    remote["featured_list"] = engine::DumpJson(engine::JsonValue{{"data", entries}});
    // Guards the test itself: 4000 entries of more than 40 bytes each make the list far larger
    // than a log line may be.
    ASSERT_GT(remote["featured_list"].size(), 160000u);
    engine::LogCapture log;
    ASSERT_TRUE(EconomyLoader::GetFeaturedList());
    EXPECT_EQ(EconomyLoader::GetFeaturedList()->size(), 4000u);
    (void)StoreFunctions::GetFeaturedListJSON();
    ASSERT_TRUE(log.Contains("Special offer data: "));
    EXPECT_TRUE(log.Contains(" more bytes)"));
    // The limit is checked on every captured record, not just on the line that quotes the list.
    for (const engine::LogRecord& record : log.Records()) {
        EXPECT_LT(record.text.size(), 400u) << record.text.substr(0, 80);
    }
}

TEST_F(RemoteBlockTest, StorePageOrderComesOnlyFromTheRemoteBlock)
{
    EXPECT_FALSE(EconomyLoader::GetStoreOrderPages());
    // Text that does not parse is treated like a missing key and must not throw. There is no list
    // in the app to fall back on, so the result stays empty.
    remote["store_order_pages"] = "not json";
    EXPECT_FALSE(EconomyLoader::GetStoreOrderPages());
    remote["store_order_pages"] = R"("")";
    EXPECT_FALSE(EconomyLoader::GetStoreOrderPages());

    remote["store_order_pages"] = R"({"data": ["store_hats", "store_wheels"]})";
    EXPECT_EQ(EconomyLoader::GetStoreOrderPages(), (std::vector<std::string>{"store_hats", "store_wheels"}));
}

TEST_F(RemoteBlockTest, StorePageOrderReadsTheValuesOfAnObject)
{
    // The member names are dropped and the values give the order of the pages.
    remote["store_order_pages"] = R"({"data": {"first": "store_farts", "second": "store_rescue"}})";
    EXPECT_EQ(EconomyLoader::GetStoreOrderPages(), (std::vector<std::string>{"store_farts", "store_rescue"}));
}

TEST_F(RemoteBlockTest, MissingAppResourcesGiveEmptyResults)
{
    std::vector<std::string> roots = engine::Resources::Roots();
    // The roots are put back by hand at the end, so the checks between use EXPECT: a failing
    // ASSERT would leave the function with the roots still changed.
    engine::Resources::SetRoots({testing::TempDir() + "tz-no-such-resources"});
    EXPECT_TRUE(EconomyLoader::GetFartGroups().empty());
    EXPECT_FALSE(EconomyLoader::GetFeaturedList());
    engine::Resources::SetRoots(roots);
}

// Economy values in texts -----------------------------------------------------------------------------

TEST_F(UtilitiesFixture, BeanStarsFollowTheSavedBeanLevel)
{
    EconomyLoader::WobzelBeanStarTiers = {25, 30, 40, 50, 60};
    EconomyLoader::WobzelBeanStars = 11;
    // The level is an index from zero: 2 picks 40 and 4 picks the last tier, 60. Past the end, or
    // below zero, the single value 11 is used instead.
    const std::pair<int, int> cases[] = {{0, 25}, {2, 40}, {4, 60}, {5, 11}, {7, 11}, {-1, 11}};
    for (auto [level, stars] : cases) {
        SaveManager::bean.SetValue(level);
        EXPECT_EQ(EconomyLoader::GetCurrentBeanStars(), stars) << level;
    }
}

class TextReplaceTest : public UtilitiesFixture {
protected:
    // A text box showing `text`, with a localiser when asked, and the replacing component beside it.
    TextReplaceKeyWithEconomy* Build(const std::string& text, const std::string& key,
                                     const std::string& value, bool withLocalizer)
    {
        engine::Engine& eng = driver.engine();
        // The loader object has to exist, since without it the economy value reads as an empty
        // text.
        engine::GameObject* loaderObject = eng.CreateObject("Economy");
        loaderObject->AddComponent<EconomyLoader>();
        engine::GameObject* box = eng.CreateObject("Box");
        mesh = box->AddComponent<engine::TextMesh>();
        mesh->SetText(text);
        if (withLocalizer) {
            localizer = box->AddComponent<TextBoxLocalizer>();
            // The localiser is kept from working by itself, so the test decides when hasLocalized
            // turns true.
            localizer->automaticallyLocalize = false;
            localizer->hasLocalized = false;
        }
        auto* replace = box->AddComponent<TextReplaceKeyWithEconomy>();
        // The fields are filled in before the first Step, so the component finds them complete
        // when its first frame runs.
        replace->textBox = mesh;
        replace->keyToReplace = key;
        replace->valueToUse = value;
        replace->replaceAtStart = true;
        return replace;
    }

    TestDriver driver;
    engine::TextMesh* mesh = nullptr;
    TextBoxLocalizer* localizer = nullptr;
};

TEST_F(TextReplaceTest, ReplacesEveryPlaceholderOnce)
{
    // Level 1 picks the second tier, 30, and both placeholders in the text receive it.
    SaveManager::bean.SetValue(1);
    EconomyLoader::WobzelBeanStarTiers = {25, 30, 40, 50, 60};
    Build("Beans give {B} stars ({B}!)", "{B}", "wobzel-bean-stars", false);
    driver.Step(2);
    EXPECT_EQ(mesh->text(), "Beans give 30 stars (30!)");
}

TEST_F(TextReplaceTest, UnknownValueAndEmptyKey)
{
    // A search finds an empty key at every position, so replacing it without a check might never
    // end; this box only has to survive the frames.
    Build("Value: ", "", "wobzel-bean-stars", false);
    // The second Build points mesh at the new box, so the text checked below is this one's.
    auto* other = Build("X=#", "#", "something-else", false);
    driver.Step(2);
    // An unknown value name still counts as replaced: "(Not found)" is written once and not tried
    // again.
    EXPECT_EQ(other->hasReplaced, true);
    EXPECT_EQ(mesh->text(), "X=(Not found)");
}

TEST_F(TextReplaceTest, WaitsForTheLocaliser)
{
    EconomyLoader::WobzelBeanStarTiers = {25, 30, 40, 50, 60};
    auto* replace = Build("#", "#", "wobzel-bean-stars", true);
    driver.Step(3);
    // Three frames pass without a change, because a localiser that has not finished holds the
    // replacement back.
    EXPECT_FALSE(replace->hasReplaced);
    EXPECT_EQ(mesh->text(), "#");

    localizer->hasLocalized = true;
    // One frame after the localiser is done is enough. No level was set here, so the first tier,
    // 25, appears.
    driver.Step(1);
    EXPECT_TRUE(replace->hasReplaced);
    EXPECT_EQ(mesh->text(), "25");
    // Made once: a text written later keeps its placeholder.
    mesh->SetText("#");
    driver.Step(2);
    EXPECT_EQ(mesh->text(), "#");
}

TEST(TextReplaceValueTest, NothingWithoutTheLoaderObject)
{
    // With no loader at all the answer is an empty text, unlike the "(Not found)" given for an
    // unknown name.
    EconomyLoader::instance = nullptr;
    EXPECT_EQ(TextReplaceKeyWithEconomy::GetStringValueFromEconomy("wobzel-bean-stars"), "");
}

} // namespace
} // namespace tz
