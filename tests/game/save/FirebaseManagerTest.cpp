/*
 * Logs four analytics events and compares the recorded list in order: a name logged alone only
 * swaps hyphens for underscores, while the overload taking parameters, even nullopt, also turns
 * dots into underscores and drops spaces, in names, keys and values.
 */
#include "SaveFixture.h"

namespace tz {
namespace {

using AnalyticsTest = SaveFixture;

TEST_F(AnalyticsTest, EventNamesAndParametersAreNormalised)
{
    using Params = FirebaseManager::Parameters;
    FirebaseManager::LogFirebase("first-open app.v2");
    FirebaseManager::LogFirebase("store_buy-item.x", Params{{"item id", "wheel-1.5"}, {"a.b", "c d"}});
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

} // namespace
} // namespace tz
