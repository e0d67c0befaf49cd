/*
 * Follows the popup chain that runs when the title starts: the rating, then the free gift, then
 * none. The gift step needs a distance played and a server time from "/time", which it compares
 * with the stored gift date. Tests therefore prepare the reply and the saved values before opening
 * the title, then read the outcome from the log, the save values and the count of cloud saves.
 * Whatever goes wrong with the time, the chain has to reach its end without a gift, unless the
 * player leaves the title first.
 */
#include "TitleFixture.h"

#include <chrono>
#include <thread>

#include "core/StringConst.h"
#include "online/FirebaseManager.h"
#include "platform/http/CurlHttpTransport.h"
#include "support/SilentServer.h"

namespace tz {
namespace {

// In seconds, like the stored gift date, and small enough for a 32-bit int, to which the day cases
// are cast. The replies below spell the same number out as text, so change them together.
constexpr long long Now = 1760000000; // the server's clock in these tests
constexpr long long Day = 24 * 60 * 60;

class TitlePopupChainTest : public TitleFixture {
protected:
    // Opens the title with a run played, the server answering `Now`, and runs until the chain ended.
    // A due gift's popup is collected as soon as it is open.
    void OpenWithRunPlayed(int giftdate)
    {
        // Boots first because the saved values can be set only once the save manager exists.
        // OpenTitle calls it again, which then leaves the managers alone.
        BootManagers();
        SaveManager::distance.SetValue(1200);
        SaveManager::giftdate.SetValue(giftdate);
        OpenTitle(false);
        // Baseline for the save counts, taken before the gift check has finished, so whatever the
        // check saves shows up as a difference.
        saves = cloud->saveCalls;
        // Ends on whichever comes first: without a gift the chain finishes by itself, with one it
        // waits at the popup.
        driver->RunUntil([this] { return ChainEnded() || Find(GiftPopup) != nullptr; }, 2.0,
                         "the gift check");
        if (Find(GiftPopup) != nullptr) {
            giftShown = true;
            // Counted before the collect click, so saves made by collecting cannot hide a missing
            // earlier one.
            savesAtGift = cloud->saveCalls;
            driver->RunFor(0.6);
            engine::TappableItem* collect =
                Item(std::string(GiftPopup) + "/Parallax/Container/CollectButton");
            collect->clicked.Raise(*collect);
        }
        driver->RunUntil([this] { return ChainEnded(); }, 2.0, "the end of the chain");
    }
    static constexpr const char* GiftPopup = "MiddleContainer/GiftPopup";
    bool giftShown = false;
    int savesAtGift = 0;
    // Compared as a whole list, so a repeated, extra or misplaced popup fails as well as a missing
    // one.
    std::vector<std::string> Chain() const { return Lines("NextPopup called: "); }
    int saves = 0;
};

// The server would answer, but with no distance on either hill the gift step ends before asking.
TEST_F(TitlePopupChainTest, AFirstStartChecksTheRatingThenTheGiftWithoutARequest)
{
    ServerTime(Now);
    OpenTitle(false);
    EXPECT_EQ(Chain(), (std::vector<std::string>{"NextPopup called: RatePopup", "NextPopup called: GiftPopup",
                                                 "NextPopup called: None"}));
    EXPECT_TRUE(log.Contains("No distance played. Not receiving free gift..."));
    EXPECT_EQ(TimeRequests(), 0);
    EXPECT_EQ(SaveManager::giftdate.Value(), 0);
    EXPECT_FALSE(Find("InputBlocker")->activeSelf());
    // Hill 2's distance counts as a run played, too.
    log.Clear();
    // The first hill's distance is still 0, so this value alone opens the way to the request. The
    // request count runs on across both visits; it was 0 before, so 1 belongs to this one.
    SaveManager::distance_w2.SetValue(10);
    OpenTitle(false);
    driver->Step(3);
    EXPECT_EQ(TimeRequests(), 1);
}

struct GiftDayCase {
    std::string name;
    long long giftdate; // stored gift time, 0 = never
    bool gift;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// without it, a failure would print the parameter as raw bytes.
void PrintTo(const GiftDayCase& c, std::ostream* os)
{
    *os << c.name;
}

class TitleGiftDayTest : public TitlePopupChainTest, public ::testing::WithParamInterface<GiftDayCase> {};

TEST_P(TitleGiftDayTest, AGiftNeedsAWholeDaySinceTheLastOne)
{
    const GiftDayCase& c = GetParam();
    ServerTime(Now);
    OpenWithRunPlayed(static_cast<int>(c.giftdate));
    EXPECT_EQ(TimeRequests(), 1);
    EXPECT_TRUE(log.Contains("Downloaded time! Parsing time..."));
    EXPECT_EQ(Chain(), (std::vector<std::string>{"NextPopup called: RatePopup", "NextPopup called: GiftPopup",
                                                 "NextPopup called: None"}));
    EXPECT_EQ(giftShown, c.gift);
    if (c.gift) {
        // The new date is the server's time, so the next day is counted from this gift.
        EXPECT_EQ(SaveManager::giftdate.Value(), Now);
        // The date and the gift are both in the cloud before the player taps.
        EXPECT_EQ(savesAtGift, saves + 2);
    } else {
        // A refusal must leave no trace: the old date stays and nothing is sent to the cloud.
        EXPECT_EQ(SaveManager::giftdate.Value(), c.giftdate);
        EXPECT_EQ(cloud->saveCalls, saves);
        EXPECT_EQ(Lines("Free gift already received within last day (").size(), 1u);
    }
}

// The limit is inclusive. With a stored date of Now - 86400 + 60, 86340 seconds have passed and
// there is no gift; with Now - 86400 exactly a day has passed and there is one. A date an hour
// ahead gives -3600 seconds and is refused.
INSTANTIATE_TEST_SUITE_P(Days, TitleGiftDayTest,
                         ::testing::Values(GiftDayCase{"Never", 0, true},
                                           GiftDayCase{"TwentyThreeHoursFiftyNine", Now - Day + 60, false},
                                           GiftDayCase{"TwentyFourHours", Now - Day, true},
                                           GiftDayCase{"AWeek", Now - 7 * Day, true},
                                           GiftDayCase{"InTheFuture", Now + 3600, false}),
                         [](const ::testing::TestParamInfo<GiftDayCase>& param) { return param.param.name; });

struct BadReplyCase {
    std::string name;
    // Its url stays unset here, since ApiHost is protected in the fixture; the test body fills it
    // in.
    platform::FakeHttpRoute route;
    std::string line;
};

void PrintTo(const BadReplyCase& c, std::ostream* os)
{
    *os << c.name;
}

class TitleGiftReplyTest : public TitlePopupChainTest, public ::testing::WithParamInterface<BadReplyCase> {};

TEST_P(TitleGiftReplyTest, AReplyWithoutAUsableTimeGivesNoGiftAndChangesNothing)
{
    platform::FakeHttpRoute route = GetParam().route;
    route.url = std::string(ApiHost) + "/time";
    network->AddRoute(route);
    // A gift date of 1000 is far more than a day before Now, so a gift would be due and only the
    // reply can prevent it.
    OpenWithRunPlayed(1000);
    EXPECT_TRUE(log.Contains(GetParam().line));
    EXPECT_FALSE(giftShown);
    EXPECT_EQ(SaveManager::giftdate.Value(), 1000);
    EXPECT_EQ(cloud->saveCalls, saves);
    EXPECT_EQ(Chain(), (std::vector<std::string>{"NextPopup called: RatePopup", "NextPopup called: GiftPopup",
                                                 "NextPopup called: None"}));
}

platform::FakeHttpRoute Reply(long status, std::string body, bool connectionError = false)
{
    platform::FakeHttpRoute route;
    route.status = status;
    route.body = std::move(body);
    route.connectionError = connectionError;
    return route;
}

// The first line stands for a failed connection or an error status, the second for a reply that
// arrived but holds no time to use.
const char* const FailedLine = "Failed time download. Not receiving free gift...";
const char* const UnusableLine = "Time reply carries no usable time. Not receiving free gift...";

// ServerError carries a valid time and still expects the failure line, so the status has to be
// judged before the body. BeyondTheSave sends 4102444800, which is above 2147483647, the largest
// 32-bit signed value.
INSTANTIATE_TEST_SUITE_P(
    Replies, TitleGiftReplyTest,
    ::testing::Values(BadReplyCase{"ConnectionError", Reply(0, "", true), FailedLine},
                      BadReplyCase{"ServerError", Reply(503, R"({"time": 1760000000})"), FailedLine},
                      BadReplyCase{"NotJson", Reply(200, "<html>captive portal</html>"), UnusableLine},
                      BadReplyCase{"InternalError", Reply(500, "{}"), FailedLine},
                      BadReplyCase{"EmptyObject", Reply(200, "{}"), UnusableLine},
                      BadReplyCase{"NoTime", Reply(200, R"({"zone": "UTC"})"), UnusableLine},
                      BadReplyCase{"TimeAsText", Reply(200, R"({"time": "soon"})"), UnusableLine},
                      BadReplyCase{"TimeZero", Reply(200, R"({"time": 0})"), UnusableLine},
                      BadReplyCase{"BeyondTheSave", Reply(200, R"({"time": 4102444800})"), UnusableLine}),
    [](const ::testing::TestParamInfo<BadReplyCase>& param) { return param.param.name; });

// Distance 1200 and gift date 0 would earn a gift, so the changed setting is what stops it. The
// log line is the one for a failed download, although no request goes out.
TEST_F(TitlePopupChainTest, WithoutTheWebApiSettingThereIsNoGift)
{
    platform::Settings::Get().Set("game_api_host", "");
    OpenWithRunPlayed(0);
    EXPECT_EQ(TimeRequests(), 0);
    EXPECT_TRUE(log.Contains(FailedLine));
    EXPECT_EQ(SaveManager::giftdate.Value(), 0);
}

// A web API that takes the connection and never answers: the time check ends at the query's time limit
// (kept short here) and the chain goes on without a gift instead of waiting for ever.
TEST_F(TitlePopupChainTest, AWebApiThatNeverAnswersGivesNoGiftAtTheTimeLimit)
{
    tz::SilentServer silent;
    // Must run while the fake network is installed: it counts the boot requests through the
    // network pointer, and the save manager's own date request must not reach the silent server,
    // whose connections are counted at the end.
    BootManagers();
    // The real network from here on; the fixture's fake one is gone with its client.
    auto http = std::make_unique<platform::Http>(std::make_unique<platform::CurlHttpTransport>());
    platform::HttpLimits limits;
    limits.querySeconds = 0.3;
    http->SetLimits(limits);
    platform::Http::Install(std::move(http));
    // The old client owned the fake transport, so the pointer would dangle. TimeRequests reads
    // through it and cannot be used from here on.
    network = nullptr;
    platform::Settings::Get().Set("game_api_host", silent.Url());
    SaveManager::distance.SetValue(1200);
    SaveManager::giftdate.SetValue(1000);
    OpenTitle(false);
    // The limit is in wall time, so the frames wait for it.
    for (int i = 0; i < 2000 && !ChainEnded(); ++i) {
        driver->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(log.Contains(FailedLine));
    EXPECT_EQ(Chain(), (std::vector<std::string>{"NextPopup called: RatePopup", "NextPopup called: GiftPopup",
                                                 "NextPopup called: None"}));
    EXPECT_EQ(SaveManager::giftdate.Value(), 1000);
    // One connection means the title asked once and did not try again after the time limit.
    EXPECT_EQ(silent.Accepted(), 1);
}

TEST_F(TitlePopupChainTest, LeavingTheTitleDuringTheTimeRequestCancelsIt)
{
    platform::FakeHttpRoute slow;
    slow.url = std::string(ApiHost) + "/time";
    // A usable time, so if the reply were handled after all, the log line and the gift date below
    // would show it.
    slow.body = R"({"time": 1760000000})";
    // Keeps the request pending, so the scene change happens while it is in flight.
    slow.delayPolls = -1;
    network->AddRoute(slow);
    BootManagers();
    SaveManager::distance.SetValue(1200);
    OpenTitle(false);
    driver->Step(2);
    ASSERT_EQ(TimeRequests(), 1);
    // Compared as a difference because the save manager's own date request may be waiting too;
    // leaving must cancel the title's request and no other.
    const std::size_t pending = network->PendingCount();
    driver->engine().LoadScene(StringConst::Scenes::Game);
    driver->Step(2);
    EXPECT_EQ(network->Cancelled().size(), 1u);
    EXPECT_EQ(network->PendingCount(), pending - 1);
    EXPECT_FALSE(log.Contains("Downloaded time! Parsing time..."));
    // The chain stops with the scene: the cancelled request must not be taken for a failed one
    // that moves on to the next popup.
    EXPECT_FALSE(ChainEnded());
    EXPECT_EQ(SaveManager::giftdate.Value(), 0);
}

} // namespace
} // namespace tz
