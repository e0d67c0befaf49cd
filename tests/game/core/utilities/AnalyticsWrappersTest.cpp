/*
 * Raises analytics events and checks what reaches two recording fakes from the shared fixture,
 * `backend` and `social`. The backend road rewrites names and parameters, while the social road
 * strips parentheses from the name and leaves parameters alone. The store and tier helpers build
 * one event and send it down both roads, whereas the error helper reaches the backend only. The
 * DDNA builders must leave both sinks empty. The name getters read SaveManager's static state, so
 * a test writes that state before it asks for a name.
 */
#include "UtilitiesFixture.h"

#include "core/AnalyticsAdjust.h"
#include "core/AnalyticsEvents.h"
#include "engine/base/Log.h"

#include <optional>

#include <nlohmann/json.hpp>

namespace tz {
namespace {

using AnalyticsWrappersTest = UtilitiesFixture;

// Needs at least one recorded event, because back() on an empty container is undefined.
const platform::AnalyticsEvent& LastBackend(const platform::AnalyticsSink& sink)
{
    return sink.Events().back();
}

// One event raised on both roads: what the backend and the social network receive.
TEST_F(AnalyticsWrappersTest, EachRoadNormalisesNamesAndParametersItsOwnWay)
{
    struct Case {
        std::string event;
        // The missing map and the empty map are different inputs: the first keeps the light
        // renaming, the second switches on the full one. A plain Params could not tell them apart.
        std::optional<Params> parameters;
        std::string backendName;
        Params backendParameters;
        std::string socialName;
    };
    // Keys follow the same backend rule as values: "a.b" becomes "a_b", and "1.5 x" becomes "1_5x"
    // as the point turns into an underscore and the space is dropped. Parentheses survive on the
    // backend but not on the social road.
    const Case cases[] = {
        // Without a map only the hyphens of the name change on the backend.
        {"run-end. Big (win)", std::nullopt, "run_end. Big (win)", {}, "run-end. Big win"},
        // With a map, even an empty one, spaces go and points become underscores too.
        {"run-end. Big (win)", Params{}, "run_end_Big(win)", {}, "run-end. Big win"},
        {"Shop Open",
         Params{{"item-id", "wheel-2"}, {"the value", "1.5 x"}},
         "ShopOpen",
         {{"item_id", "wheel_2"}, {"thevalue", "1_5x"}},
         "Shop Open"},
        {"(paren)", Params{{"a.b", "c-d e"}}, "(paren)", {{"a_b", "c_de"}}, "paren"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The sinks keep collecting over the loop, so without this the size checks would fail from
        // the second case on.
        backend->ClearEvents();
        social->ClearEvents();

        AnalyticsAdjust::LogEvent(c.event, c.parameters);
        AnalyticsEvents::LogEventFacebook(c.event, c.parameters);

        // ASSERT ends the test before LastBackend could read an empty list. One event per sink
        // also shows that neither road forwards to the other.
        ASSERT_EQ(backend->Events().size(), 1u);
        EXPECT_EQ(LastBackend(*backend).name, c.backendName);
        EXPECT_EQ(LastBackend(*backend).parameters, c.backendParameters);
        ASSERT_EQ(social->Events().size(), 1u);
        EXPECT_EQ(social->Events()[0].name, c.socialName);
        // Social parameters pass unchanged.
        EXPECT_EQ(FakeSocialNetwork::AsText(social->Events()[0].parameters), c.parameters);
        EXPECT_FALSE(social->Events()[0].value.has_value());
    }
}

TEST_F(AnalyticsWrappersTest, LogEventFirebaseAlwaysUsesTheFullForm)
{
    // No map is passed, yet the space goes and the point becomes an underscore. LogEvent without a
    // map would have given "a_b c.d".
    AnalyticsEvents::LogEventFirebase("a-b c.d");
    EXPECT_EQ(LastBackend(*backend).name, "a_bc_d");
}

TEST_F(AnalyticsWrappersTest, SocialEventsAreDroppedWithoutTheWrapper)
{
    // The wrapper has to be gone before the calls below, hence the immediate destroy and the check
    // that instance() is null.
    engine::Engine::Current().DestroyImmediate(QuarvelFacebook::instance()->gameObject());
    ASSERT_EQ(QuarvelFacebook::instance(), nullptr);
    AnalyticsEvents::LogEventFacebook("Rewarded for Rewarded Ad");
    AnalyticsEvents::LogStoreItemPurchaseToFirebase("wheel-2");
    // The backend road still works.
    ASSERT_EQ(backend->Events().size(), 1u);
    EXPECT_EQ(LastBackend(*backend).name, "store_wheel_2");
}

TEST_F(AnalyticsWrappersTest, StoreAndTierEventsGoToBothRoads)
{
    // The prefix "store_" joins the item name before the roads part, so each road then treats the
    // whole name by its own rule: ramp_2_ramp on the backend, ramp-2-ramp on the social side.
    AnalyticsEvents::LogStoreItemPurchaseToFirebase("ramp-2-ramp", Params{{"Page", "store launchers"}});
    // The tier number travels as text, 3 becoming "3" under the key Tier.
    AnalyticsEvents::LogTierItemToFirebase("bean", 3);

    ASSERT_EQ(backend->Events().size(), 2u);
    EXPECT_EQ(backend->Events()[0],
              (platform::AnalyticsEvent{"store_ramp_2_ramp", {{"Page", "storelaunchers"}}}));
    EXPECT_EQ(backend->Events()[1], (platform::AnalyticsEvent{"store_bean", {{"Tier", "3"}}}));
    ASSERT_EQ(social->Events().size(), 2u);
    EXPECT_EQ(social->Events()[0].name, "store_ramp-2-ramp");
    EXPECT_EQ(FakeSocialNetwork::AsText(social->Events()[0].parameters),
              (Params{{"Page", "store launchers"}}));
    EXPECT_EQ(FakeSocialNetwork::AsText(social->Events()[1].parameters), (Params{{"Tier", "3"}}));
}

TEST_F(AnalyticsWrappersTest, StoreEventWithoutInfoIsStillAMapOnTheBackend)
{
    // The underscore in "1_5x" shows that the full renaming ran. A missing map would have left
    // "store_wheel_1.5 x".
    AnalyticsEvents::LogStoreItemPurchaseToFirebase("wheel-1.5 x");
    EXPECT_EQ(LastBackend(*backend).name, "store_wheel_1_5x");
    // The social event has no parameters at all.
    EXPECT_FALSE(social->Events().back().parameters.has_value());
}

TEST_F(AnalyticsWrappersTest, HatEventsCarryHatAndFreeFlag)
{
    // The flags true, false give hat_specific with Free "True"; false, true give hat_random with
    // Free "False". The caller's own entry From stays beside the added Hat and Free.
    AnalyticsEvents::LogHatPurchaseToFirebase("captain", true, false, Params{{"From", "gift"}});
    AnalyticsEvents::LogHatPurchaseToFirebase("beanie", false, true);

    EXPECT_EQ(
        backend->Events()[0],
        (platform::AnalyticsEvent{"hat_specific", {{"From", "gift"}, {"Hat", "captain"}, {"Free", "True"}}}));
    EXPECT_EQ(backend->Events()[1],
              (platform::AnalyticsEvent{"hat_random", {{"Hat", "beanie"}, {"Free", "False"}}}));
    ASSERT_EQ(social->Events().size(), 2u);
    EXPECT_EQ(social->Events()[0].name, "hat_specific");
}

TEST_F(AnalyticsWrappersTest, ATierAlreadyInTheMapIsReplacedNotDuplicated)
{
    // The argument wins over the caller's entry: 2 replaces "9" under the same key.
    AnalyticsEvents::LogTierItemToFirebase("magnet", 2, Params{{"Tier", "9"}});
    EXPECT_EQ(LastBackend(*backend).parameters, (Params{{"Tier", "2"}}));
}

TEST_F(AnalyticsWrappersTest, ErrorEventKeepsCallerFactsAndOverwritesTheMessage)
{
    engine::LogCapture log(engine::LogLevel::Error);
    // Message is overwritten by the error text, while the caller's Platform is kept. The log gets
    // the text as written, but the backend copy loses its three spaces like any other value.
    AnalyticsEvents::LogErrorToFirebase("SPAWNOBJECT ERROR: no bike",
                                         Params{{"Message", "old"}, {"Platform", "Mine"}});

    EXPECT_TRUE(log.Contains("SPAWNOBJECT ERROR: no bike"));
    ASSERT_EQ(backend->Events().size(), 1u);
    EXPECT_EQ(LastBackend(*backend), (platform::AnalyticsEvent{"error_log",
                                                               {{"Message", "SPAWNOBJECTERROR:nobike"},
                                                                {"Platform", "Mine"},
                                                                {"Device", "TestPhone3_1"},
                                                                {"OS", "Linux6_1"},
                                                                {"AppVersion", "1_2"}}}));
    // The error goes to the backend only.
    EXPECT_TRUE(social->Events().empty());
}

TEST_F(AnalyticsWrappersTest, RecordBuildersSendNothingAndChangeNothing)
{
    SaveManager::EarnNormalCurrency(12);
    // Read after earning, so a builder that really applied its amounts, such as the 5 in the
    // currency exchange, would show as a changed balance.
    int balance = SaveManager::GetCurrency();

    AnalyticsEvents::LogEventDDNA("x", Params{{"a", "b"}});
    AnalyticsEvents::LogEventDDNA("x");
    AnalyticsEvents::LogCurrencyExchangeDDNA(5, 0, true, "rewardedAd");
    AnalyticsEvents::LogMissionStartDDNA();
    AnalyticsEvents::LogMissionEndDDNA(true, 1, 2, 3, false, false, 4, 5, 6, 7, 8.5f);
    AnalyticsEvents::LogABGroupDDNA("c", "v");
    AnalyticsEvents::LogUIInteractionDDNA("tap", "title", "play", "button");
    AnalyticsEvents::LogTutorialDDNA("tutorial1", true);
    AnalyticsEvents::LogAdEventDDNA("shown", "p", "rewarded", "end", "");
    AnalyticsEvents::FinishMissionTrackingDDNA("m", {});
    AnalyticsEvents::FinishLogTrackingDDNA("l", {});

    EXPECT_TRUE(backend->Events().empty());
    EXPECT_TRUE(social->Events().empty());
    EXPECT_EQ(SaveManager::GetCurrency(), balance);
}

TEST_F(AnalyticsWrappersTest, RecordNamesFollowTheSavedState)
{
    EXPECT_EQ(AnalyticsEvents::GetCurrentHillName(), "Hill 1");
    // The name counts one above the stored world, so 1 reads "Hill 2".
    SaveManager::currentWorld = 1;
    EXPECT_EQ(AnalyticsEvents::GetCurrentHillName(), "Hill 2");

    // A level without a name yields the text "undefined". Level 4 lies below the named level 9, so
    // an upper limit alone would not be enough.
    const std::pair<int, const char*> ramps[] = {{0, "ramp-0-stump"},
                                                 {3, "ramp-3-bigramp"},
                                                 {4, "undefined"},
                                                 {9, "ramp-9-sticktire"},
                                                 {10, "undefined"}};
    for (auto [level, name] : ramps) {
        SaveManager::ramp.SetValue(level);
        EXPECT_EQ(AnalyticsEvents::GetCurrentRampName(), name) << level;
    }

    // Both vehicles start equipped but not bought.
    EXPECT_EQ(AnalyticsEvents::GetCurrentVehicleName(), "none");
    // A vehicle is named only when it is both bought and equipped. Two names are joined with "+",
    // truck first, and taking the truck off leaves "rocket" although the truck is still bought.
    SaveManager::truckpurchased.SetValue(true);
    EXPECT_EQ(AnalyticsEvents::GetCurrentVehicleName(), "truck");
    SaveManager::rocketshippurchased.SetValue(true);
    EXPECT_EQ(AnalyticsEvents::GetCurrentVehicleName(), "truck+rocket");
    SaveManager::truckequipped.SetValue(false);
    EXPECT_EQ(AnalyticsEvents::GetCurrentVehicleName(), "rocket");
}

} // namespace
} // namespace tz
