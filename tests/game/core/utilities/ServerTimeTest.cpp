#include "UtilitiesFixture.h"

#include <chrono>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "online/ServerTime.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "support/CannedReplyServer.h"
#include "support/SilentServer.h"

namespace tz {
namespace {

using namespace std::chrono;

class ServerTimeTest : public UtilitiesFixture {
protected:
    void SetUp() override
    {
        UtilitiesFixture::SetUp();
        // A real curl client replaces the installed one after the base set-up has run; TearDown
        // undoes this in reverse order.
        platform::Http::Install(
            std::make_unique<platform::Http>(std::make_unique<platform::CurlHttpTransport>()));
        ServerTime::WireSaveManagerServices();
        clock->local = {2024, 3, 9, 14, 5, 7, 42};
        UseHost(server.Url());
    }
    void TearDown() override
    {
        // The client is removed while the server and the save manager still exist, as members of
        // the test object are destroyed only after TearDown.
        platform::Http::Install(nullptr);
        UtilitiesFixture::TearDown();
    }

    void UseHost(const std::string& host) { platform::Settings::Get().Set("game_api_host", host); }

    // Polls the network like the frame loop until the save manager's check has ended (bounded).
    bool FinishCheck()
    {
        // The limit is 4000 rounds of at least 2 ms, so a check that never ends fails after some
        // eight seconds instead of hanging the run.
        for (int i = 0; i < 4000 && SaveManager::runningTimeUpdate; ++i) {
            platform::Http::Get().Poll();
            std::this_thread::sleep_for(milliseconds(2));
        }
        return !SaveManager::runningTimeUpdate;
    }

    // The game web API's "/time" on 127.0.0.1.
    CannedReplyServer server{"/time"};
    SaveManager saveManager;
};

TEST_F(ServerTimeTest, OutcomesAndTheOnlineStateTheyLeave)
{
    struct Case {
        std::string name;
        int status;
        std::string body;
        bool online;
        long long unixSeconds; // expected server date when online
    };
    // A time counts from the first second of 2020 up to the last second of 2099: 1577836800 and
    // 4102444799 pass, and their outer neighbours 1577836799 and 4102444800 do not. The upper one
    // does not fit a signed 32-bit integer. 100000000000000000 seconds fit 64 bits but not once
    // multiplied by 1000, so the range must be checked before converting.
    const Case cases[] = {
        {"success", 200, R"({"time": 1710000000, "zone": "x"})", true, 1710000000},
        {"64-bit time", 200, R"({"time": 4102444799})", true, 4102444799},
        {"first second of 2020", 200, R"({"time": 1577836800})", true, 1577836800},
        {"http error with a time", 503, R"({"time": 1710000000})", false, 0},
        {"captive portal page", 200, "<html><body>Sign in to the Wi-Fi</body></html>", false, 0},
        {"missing time", 200, "{}", false, 0},
        {"zero time", 200, R"({"time": 0})", false, 0},
        {"text time", 200, R"({"time": "soon"})", false, 0},
        {"negative time", 200, R"({"time": -5})", false, 0},
        // Times no working server gives: decades away, or beyond what milliseconds can hold.
        {"before 2020", 200, R"({"time": 1577836799})", false, 0},
        {"year 2100", 200, R"({"time": 4102444800})", false, 0},
        {"year 13900", 200, R"({"time": 376493000000})", false, 0},
        {"overflows milliseconds", 200, R"({"time": 100000000000000000})", false, 0},
        {"beyond 64 bits", 200, R"({"time": 100000000000000000000})", false, 0},
        {"huge float", 200, R"({"time": 1e30})", false, 0},
        {"largest integer", 200, R"({"time": 9223372036854775807})", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a state never checked, or a date left by an earlier success would
        // hide a failure. The services are wired again after the reset, as in SetUp.
        SaveManager::ResetState();
        OnlineCheck::ResetState();
        ServerTime::WireSaveManagerServices();
        server.Answer(c.status, c.body);
        engine::LogCapture log;

        saveManager.RunUpdateDateFromServer();
        // The flag goes up within the call itself, before any reply can have been polled.
        EXPECT_TRUE(OnlineCheck::isChecking);
        ASSERT_TRUE(FinishCheck());

        EXPECT_FALSE(OnlineCheck::isChecking);
        EXPECT_EQ(OnlineCheck::lastState, c.online);
        // Failures are dated too: the age is 0 for both outcomes, as the fake clock has not moved
        // since the check ended.
        EXPECT_EQ(OnlineCheck::GetLastCheckAge(), 0);
        EXPECT_EQ(SaveManager::HasRunTimeUpdate(), c.online);
        if (c.online) {
            EXPECT_EQ(SaveManager::lastRetrievedDate, platform::TimeUtil::FromUnixSeconds(c.unixSeconds));
            EXPECT_TRUE(log.Contains("Server time "));
            EXPECT_TRUE(log.Contains("OnlineCheck connection check done, result True"));
        } else {
            // A failed reply never moves the day reference.
            EXPECT_EQ(SaveManager::lastRetrievedDate, platform::TimeUtil::MinimumTime());
            EXPECT_TRUE(log.Contains("Error retrieving date from server"));
            EXPECT_TRUE(log.Contains("OnlineCheck connection check done, result False"));
        }
    }
    // The request carried the local date and time as digits.
    EXPECT_EQ(server.LastParam("time"), "2024030914050742");
}

TEST_F(ServerTimeTest, ARefusedOrSilentHostLeavesTheGameOffline)
{
    // A host that takes the connection and never answers ends at the query's time limit, kept short here.
    SilentServer silent;
    platform::HttpLimits limits;
    // 0.3 seconds is far below the eight that FinishCheck allows, so the time limit ends the wait
    // and not the polling bound.
    limits.querySeconds = 0.3;
    platform::Http::Get().SetLimits(limits);
    const std::pair<const char*, std::string> cases[] = {
        {"Refused", "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort())},
        {"NeverAnswers", silent.Url()},
    };
    for (const auto& [name, host] : cases) {
        SCOPED_TRACE(name);
        UseHost(host);
        // Starting from online proves that the failed request itself turns the state off.
        OnlineCheck::DirectStateSet(true);
        engine::LogCapture log;
        saveManager.RunUpdateDateFromServer();
        ASSERT_TRUE(FinishCheck());
        EXPECT_FALSE(OnlineCheck::lastState);
        EXPECT_FALSE(SaveManager::HasRunTimeUpdate());
        EXPECT_EQ(log.Count("Server time request failed: "), 1);
    }
    // The first case goes to a closed port, so this one connection is the second case's, and it
    // was not retried.
    EXPECT_EQ(silent.Accepted(), 1);
}

TEST_F(ServerTimeTest, NoHostMeansNoRequestAndOneLogLine)
{
    // Fresh settings hold no host, which undoes the UseHost of SetUp.
    platform::Settings::Install(std::make_unique<platform::Settings>());
    engine::LogCapture log;
    saveManager.RunUpdateDateFromServer();
    // No polling is needed here: without a request the check is over when the call returns.
    EXPECT_FALSE(SaveManager::runningTimeUpdate);
    EXPECT_FALSE(OnlineCheck::lastState);
    // The offline result is still recorded with its time, so the state does not read as never
    // checked.
    EXPECT_NE(OnlineCheck::GetLastCheckAge(), OnlineCheck::AGE_NEVER_CHECKED);
    EXPECT_EQ(platform::Http::Get().ActiveCount(), 0u);
    EXPECT_EQ(log.Count("game_api_host"), 1);
    EXPECT_FALSE(log.Contains("Error retrieving date from server")) << "nothing was asked, nothing failed";

    // Asking again does not repeat the line.
    SaveManager::ResetState();
    ServerTime::WireSaveManagerServices();
    saveManager.RunUpdateDateFromServer();
    // The count is still 1 although the save manager was reset, so the memory of having logged
    // lies outside that reset.
    EXPECT_EQ(log.Count("game_api_host"), 1);
}

TEST_F(ServerTimeTest, PlainHttpHostIsRefusedAndLeavesTheGameOffline)
{
    auto transport = std::make_unique<platform::FakeHttpTransport>();
    transport->AddRoute("http://api.test/time", 200, R"({"time": 1700000000})");
    platform::Http::Install(std::make_unique<platform::Http>(std::move(transport)));
    UseHost("http://api.test");
    engine::LogCapture log;
    saveManager.RunUpdateDateFromServer();
    EXPECT_FALSE(SaveManager::runningTimeUpdate);
    EXPECT_EQ(platform::Http::Get().ActiveCount(), 0u);
    EXPECT_FALSE(OnlineCheck::lastState);
    EXPECT_FALSE(SaveManager::HasRunTimeUpdate());
    EXPECT_EQ(log.Count("is not an https address: Server time is off"), 1);
    EXPECT_FALSE(log.Contains("Error retrieving date from server"));
}

TEST_F(ServerTimeTest, RequestAddressAndQuery)
{
    // The slash at the end of the host must not be doubled in front of "time".
    UseHost("https://api.example.test/");
    auto request = ServerTime::GetTimeDownload();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->FullUrl(), "https://api.example.test/time?time=2024030914050742");
    EXPECT_TRUE(request->headers.Empty());
    EXPECT_TRUE(request->body.empty());
}

TEST(ServerTimeQueryTest, DigitsOfTheLocalDateAndTime)
{
    // The year is padded to four digits and the other fields to two, milliseconds included: 5
    // gives "05" and 42 gives "42", but 999 keeps three digits. The value is therefore 16 or 17
    // digits long.
    const std::pair<engine::LocalDateTime, const char*> cases[] = {
        {{2024, 3, 9, 14, 5, 7, 42}, "2024030914050742"},
        {{2024, 12, 31, 0, 0, 0, 5}, "2024123100000005"},
        {{2024, 1, 2, 23, 59, 59, 999}, "20240102235959999"},
        {{2024, 1, 2, 3, 4, 5, 100}, "20240102030405100"},
        {{999, 1, 1, 0, 0, 0, 0}, "0999010100000000"},
    };
    for (const auto& [now, digits] : cases) {
        EXPECT_EQ(ServerTime::TimeQueryValue(now), digits);
    }
}

TEST(ServerTimeReplyTest, ErrorKindsAndTimestamps)
{
    auto reply = [](platform::HttpResultKind kind, std::string body) {
        platform::HttpResponse response;
        response.kind = kind;
        response.body = std::move(body);
        return response;
    };
    using Kind = platform::HttpResultKind;
    EXPECT_TRUE(ServerTime::WebRequestHasError(reply(Kind::ConnectionError, "")));
    // A protocol error counts as an error even when the body holds a usable time.
    EXPECT_TRUE(ServerTime::WebRequestHasError(reply(Kind::ProtocolError, R"({"time": 5})")));
    // This kind is not treated as an error here, so such a reply is judged by its body.
    EXPECT_FALSE(ServerTime::WebRequestHasError(reply(Kind::DataProcessingError, "")));
    EXPECT_FALSE(ServerTime::WebRequestHasError(reply(Kind::Success, "")));
    // A handle that holds no request reads as a connection error.
    EXPECT_TRUE(ServerTime::WebRequestHasError(platform::HttpRequest()));

    // The fraction is cut off, not rounded: .9 still gives 1710000000.
    EXPECT_EQ(ServerTime::RequestToUnixTimestamp(reply(Kind::Success, R"({"time": 1710000000.9})")),
              1710000000);
    // A bare array has no "time" member and gives an empty result, not an exception.
    EXPECT_FALSE(ServerTime::RequestToUnixTimestamp(reply(Kind::Success, "[1710000000]")));
    EXPECT_FALSE(ServerTime::RequestToDateTime(reply(Kind::Success, "")));

    EXPECT_EQ(ServerTime::ConvertFromUnixTimestamp(0.0), platform::TimeUtil::FromUnixSeconds(0));
    // Here the fraction is kept, down to milliseconds: 86400.5 seconds are 86400500 ms.
    EXPECT_EQ(ServerTime::ConvertFromUnixTimestamp(86400.5),
              platform::TimeUtil::FromUnixMilliseconds(86400500));
}

TEST(ServerTimeReplyTest, TimestampsBeyondTheCalendarGiveTheEpochWithAWarning)
{
    // 253402300800 is the first second of the year 10000. NaN compares false with both ends, so a
    // test for too small or too large alone would let it through.
    const double cases[] = {1e17,
                            1e30,
                            -1e30,
                            253402300800.0,
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double seconds : cases) {
        SCOPED_TRACE(seconds);
        engine::LogCapture log;
        EXPECT_EQ(ServerTime::ConvertFromUnixTimestamp(seconds),
                  platform::TimeUtil::FromUnixSeconds(0));
        EXPECT_EQ(log.Count("is beyond the calendar; using 1970-01-01 00:00:00"), 1);
    }
}

TEST_F(UtilitiesFixture, ServerTimeArrivesAtALaterPoll)
{
    auto transport = std::make_unique<platform::FakeHttpTransport>();
    transport->AddRoute("https://api.test/time", 200, R"({"time": 1700000000})");
    platform::Http::Install(std::make_unique<platform::Http>(std::move(transport)));
    platform::Settings::Get().Set("game_api_host", "https://api.test");

    // Collecting the answers in a vector shows how often the callback ran as well as what it got.
    // It is captured by reference and so has to outlive the request.
    std::vector<std::optional<platform::UtcTime>> answers;
    ServerTime::RequestServerTime(
        [&](std::optional<platform::UtcTime> time) { answers.push_back(time); });
    // Even a reply that is ready at once is not delivered inside the call; the callback waits for
    // the next Poll.
    EXPECT_TRUE(answers.empty());
    platform::Http::Get().Poll();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], platform::TimeUtil::FromUnixSeconds(1700000000));
    EXPECT_EQ(platform::Http::Get().ActiveCount(), 0u);
    // This test uses the plain fixture, so it takes out the client it installed by itself.
    platform::Http::Install(nullptr);
}

} // namespace
} // namespace tz
