/*
 * Drives the store's hat gift and connection check against a scripted server clock, then reads the
 * outcome from the save data, the log, the analytics events and the list of requests. SetUp makes
 * the server answer ServerNow, and a test that needs a later hour or a bad reply calls ServerTime
 * again before it starts its next routine. Run carries a routine through by stepping the engine
 * and polling the network in turn.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/AnalyticsAdjust.h"
#include "core/EconomyLoader.h"
#include "core/OnlineCheck.h"
#include "core/SaveManager.h"
#include "game/store/StoreFixture.h"
#include "platform/http/Http.h"
#include "store/StoreFunctions.h"

namespace tz {
namespace {

constexpr int ServerNow = 1700000000;

// The gift routines on the store object, with the server's clock at ServerNow unless a test says other.
class HatGiftTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        ServerTime(R"({"time": )" + std::to_string(ServerNow) + "}");
    }
    // Runs frames (polling the network) until the routine is done, at most two seconds.
    void Run(engine::Routine routine)
    {
        // The id is not needed afterwards: the loop below has no early exit and spends its 120
        // frames whether or not the routine has ended.
        const int id = store->StartRoutine(std::move(routine));
        (void)id;
        // Step comes before Poll, so a reply that arrives in one frame's poll is there for the
        // routine from the next frame's step.
        for (int frame = 0; frame < 120; ++frame) {
            wrapperEngine->Step();
            platform::Http::Get().Poll();
        }
    }
    int CollectEvents() const
    {
        int count = 0;
        for (const auto& event : backend->Events()) {
            count += event.name == "collect_hat" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(HatGiftTest, TheFirstRefreshStartsTheClockAndTheGiftIsDueLater)
{
    Run(store->RefreshHatGift());
    EXPECT_TRUE(log.Contains("Downloaded time! Parsing time..."));
    EXPECT_EQ(SaveManager::hatdate.Value(), ServerNow);
    EXPECT_TRUE(store->hatsOnline);
    EXPECT_FALSE(store->FreeHatReady());
    EXPECT_TRUE(OnlineCheck::GetLastState());
    EXPECT_FALSE(OnlineCheck::GetIsChecking());
    EXPECT_TRUE(SaveManager::HasRunTimeUpdate());

    // Six hours later it is due.
    ServerTime(R"({"time": )" + std::to_string(ServerNow + 6 * 3600) + "}");
    // The second refresh must leave the date at ServerNow. If each refresh wrote the current time,
    // the six hours would start again and the gift would never fall due.
    Run(store->RefreshHatGift());
    EXPECT_EQ(SaveManager::hatdate.Value(), ServerNow);
    EXPECT_TRUE(store->FreeHatReady());
}

TEST_F(HatGiftTest, AGrantGivesOneUnownedHatAndRestartsTheClock)
{
    // With no gift date saved yet, GetFreeHat grants at once and writes the date, whereas
    // RefreshHatGift in the test above only writes it.
    Run(store->GetFreeHat());
    ASSERT_FALSE(store->newRandomHat.empty());
    EXPECT_TRUE(StoreFunctions::GetHatPurchased(store->newRandomHat));
    EXPECT_EQ(SaveManager::hat.Value(), store->newRandomHat);
    EXPECT_EQ(SaveManager::hatdate.Value(), ServerNow);
    EXPECT_EQ(CollectEvents(), 1);
    EXPECT_FALSE(store->gettingHat);

    // Within the interval nothing more is given.
    const std::string first = store->newRandomHat;
    // One hour after the grant is inside the interval, which the test above shows to be over at
    // six hours.
    ServerTime(R"({"time": )" + std::to_string(ServerNow + 3600) + "}");
    Run(store->GetFreeHat());
    EXPECT_EQ(store->CountOwnedHats(true), 1);
    EXPECT_EQ(store->newRandomHat, first);
}

TEST_F(HatGiftTest, ASecondGrantWhileOneWaitsDoesNothing)
{
    // Both routines start before a frame has run, so the second one meets the first still waiting
    // for the time. One request and one hat show that it gave up without asking the server.
    store->StartRoutine(store->GetFreeHat());
    store->StartRoutine(store->GetFreeHat());
    for (int frame = 0; frame < 120; ++frame) {
        wrapperEngine->Step();
        platform::Http::Get().Poll();
    }
    EXPECT_EQ(store->CountOwnedHats(true), 1);
    EXPECT_EQ(http->Requests().size(), 1u);
}

TEST_F(HatGiftTest, FailuresAndUnusableRepliesChangeOnlyTheOnlineState)
{
    // Three ways to get no time: an error status, a successful reply that is not JSON, such as a
    // login page, and valid JSON whose time is not a number.
    for (const auto& [body, status] :
         {std::pair<std::string, long>{"oops", 500}, std::pair<std::string, long>{"<html>login</html>", 200},
          std::pair<std::string, long>{R"({"time": "soon"})", 200}}) {
        SCOPED_TRACE(body);
        ServerTime(body, status);
        Run(store->GetFreeHat());
        EXPECT_TRUE(log.Contains("Failed time download. Not receiving time..."));
        EXPECT_FALSE(store->hatsOnline);
        EXPECT_FALSE(OnlineCheck::GetLastState());
        // A date written here would start the interval without a hat having been given.
        EXPECT_EQ(SaveManager::hatdate.Value(), 0);
        EXPECT_EQ(store->CountOwnedHats(true), 0);
        EXPECT_FALSE(store->gettingHat);
    }
}

TEST_F(HatGiftTest, WithEveryHatOwnedTheGiftKeepsItsDate)
{
    for (const std::string& hat : store->GetHats()) {
        SaveManager::GetHatCloudBool(hat)->SetValue(true);
    }
    // Seven hours is past the interval, so the gift is due and the full collection is what stops
    // it. Keeping the old date leaves it due for a hat added later.
    SaveManager::hatdate.SetValue(ServerNow - 7 * 3600);
    Run(store->GetFreeHat());
    EXPECT_EQ(SaveManager::hatdate.Value(), ServerNow - 7 * 3600);
    EXPECT_EQ(CollectEvents(), 0);
    EXPECT_FALSE(log.Contains("Somehow random hat purchase"));
}

TEST_F(HatGiftTest, TheConnectionCheckRunsOnlyWhenTheLastOneIsOld)
{
    store->RunConnectionCheck();
    for (int frame = 0; frame < 10; ++frame) {
        wrapperEngine->Step();
        platform::Http::Get().Poll();
    }
    EXPECT_EQ(http->Requests().size(), 1u);
    EXPECT_TRUE(OnlineCheck::GetLastState());
    // The first check has just finished, so its result is still fresh and the request count stays
    // at one.
    store->RunConnectionCheck();
    EXPECT_EQ(http->Requests().size(), 1u);
}

} // namespace
} // namespace tz
