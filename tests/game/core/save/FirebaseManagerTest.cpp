/*
 * Checks how FirebaseManager rewrites event names and parameters before they reach the analytics
 * recorder, and how its typed getters read the installed remote configuration. The fixture
 * supplies the recorder; the second test installs its own fake configuration partway through, so
 * the same getters are seen both without and with one.
 */
#include "SaveFixture.h"

#include <nlohmann/json.hpp>

#include "platform/RemoteConfig.h"
#include "support/FakeRemoteConfig.h"

namespace tz {
namespace {

using AnalyticsTest = SaveFixture;

TEST_F(AnalyticsTest, EventNamesAndParametersAreNormalised)
{
    using Params = FirebaseManager::Parameters;
    // With the name alone, just the hyphen changes here: the space and the dot stay.
    FirebaseManager::LogFirebase("first-open app.v2");
    FirebaseManager::LogFirebase("store_buy-item.x", Params{{"item id", "wheel-1.5"}, {"a.b", "c d"}});
    // Passing a second argument, even nullopt, selects the stricter clean-up: the space goes, as
    // it does in parameter keys and values.
    FirebaseManager::LogFirebase("hat_ given", std::nullopt);
    FirebaseManager::LogFirebase("error_log", Params{});

    const std::vector<platform::AnalyticsEvent> expected = {
        {"first_open app.v2", {}},
        {"store_buy_item_x", {{"itemid", "wheel_1_5"}, {"a_b", "cd"}}},
        {"hat_given", {}},
        {"error_log", {}},
    };
    EXPECT_EQ(analytics->Events(), expected);
}

TEST_F(AnalyticsTest, RemoteValuesAreReadThroughTheRemoteConfiguration)
{
    // Not available: nothing at all, and the caller's defaults.
    EXPECT_FALSE(FirebaseManager::GetRemoteString("economyJSON").has_value());
    EXPECT_FALSE(FirebaseManager::GetRemoteJSON("fart_groups").has_value());
    EXPECT_EQ(FirebaseManager::GetRemoteNumber("featured_idle_time", 5.0), 5.0);
    EXPECT_FALSE(FirebaseManager::GetRemoteBool("sweepstakes_active"));

    auto remote = std::make_unique<FakeRemoteConfig>();
    remote->Server("fart_groups", R"({"fartgroup-squeaky": 75})");
    remote->Server("broken", "{\"a\": ");
    remote->Server("featured_idle_time", "7.5");
    remote->Default("featured_idle_interact_time", "40");
    remote->Server("sweepstakes_active", "Yes");
    remote->Server("store_show_rescue", "off");
    platform::RemoteConfig::Install(std::move(remote));

    // Once a configuration is installed, an unknown key yields an empty text, not nullopt.
    EXPECT_EQ(FirebaseManager::GetRemoteString("unknown"), std::optional<std::string>(""));
    EXPECT_EQ(FirebaseManager::GetRemoteJSON("fart_groups")->value("fartgroup-squeaky", 0), 75);
    EXPECT_FALSE(FirebaseManager::GetRemoteJSON("broken").has_value());
    // A key without a value is an empty text value, which has no members.
    std::optional<engine::JsonValue> empty = FirebaseManager::GetRemoteJSON("unknown");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->is_string());
    EXPECT_EQ(FirebaseManager::GetRemoteNumber("featured_idle_time", 5.0), 7.5);
    // This key has just an in-app default of 40, yet the caller's 20 wins; a server value, like
    // 7.5 above, replaces the caller's.
    EXPECT_EQ(FirebaseManager::GetRemoteNumber("featured_idle_interact_time", 20.0), 20.0);
    EXPECT_TRUE(FirebaseManager::GetRemoteBool("sweepstakes_active"));
    EXPECT_FALSE(FirebaseManager::GetRemoteBool("store_show_rescue"));
    // The fixture's TearDown does not clear the remote configuration, so the test removes it
    // itself.
    platform::RemoteConfig::Install(nullptr);
}

} // namespace
} // namespace tz
