/*
 * Checks how FirebaseManager turns the Date header of an HTTP answer into milliseconds since 1970,
 * over a fake transport. The fixture installs the settings with the server's address and an Http
 * object around the fake, and each test scripts a route, asks, and steps the engine until the
 * request is done. Three outcomes are kept apart: a good date gives its time, a failed or unsent
 * request gives 0 without Failed(), and an unusable date gives 0 with Failed().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "online/FirebaseManager.h"
#include "platform/PlatformService.h"
#include "platform/Settings.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "support/TestDriver.h"

namespace tz {
namespace {

constexpr const char* timeServer = "https://time.example.test/";

// The server time over the fake network, with the time server set.
class ServerTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto settings = std::make_unique<platform::Settings>();
        settings->Set(FirebaseManager::TimeServerSetting, timeServer);
        platform::Settings::Install(std::move(settings));
        auto fake = std::make_unique<platform::FakeHttpTransport>();
        // Taken before the move, after which Http owns the fake. The pointer is good until
        // TearDown() installs null.
        transport = fake.get();
        platform::Http::Install(std::make_unique<platform::Http>(std::move(fake)));
        driver.engine().Service<platform::PlatformService>();
    }

    void TearDown() override
    {
        platform::Http::Install(nullptr);
        platform::Settings::Install(nullptr);
    }

    // Without a date the header is left out altogether, which is not the same as sending an empty
    // one.
    void Answer(long status, std::optional<std::string> date)
    {
        platform::FakeHttpRoute route;
        route.url = timeServer;
        route.status = status;
        if (date) {
            route.headers.Set("Date", *date);
        }
        route.body = "<html>ignored</html>";
        transport->AddRoute(route);
    }

    ServerTimeRequest AskAndWait()
    {
        ServerTimeRequest ask = FirebaseManager::GetServerTime();
        // The request finishes only while frames run, so the driver steps until it is done or the
        // limit of 1.0 is reached.
        EXPECT_TRUE(driver.RunUntil([&ask] { return ask.IsDone(); }, 1.0));
        return ask;
    }

    TestDriver driver;
    engine::LogCapture log;
    platform::FakeHttpTransport* transport = nullptr;
};

TEST_F(ServerTimeTest, ADateGivesThatSecondTimesAThousandInAnyZone)
{
    Answer(200, "Sun, 06 Nov 2022 08:49:37 GMT");
    // The header is in GMT, so the local zone must not matter. Read as local time in Kathmandu,
    // 5:45 ahead, the result would be 20,700 seconds too small.
    for (const char* zone : {"UTC", "America/Boise", "Asia/Kathmandu"}) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        // Makes the C library take up the changed TZ.
        tzset();
        ServerTimeRequest ask = AskAndWait();
        EXPECT_FALSE(ask.Failed());
        EXPECT_EQ(ask.Result(), 1667724577000);
    }
    // TZ belongs to the whole process, so the last zone would otherwise stay in force for later
    // tests.
    unsetenv("TZ");
    tzset();
    ASSERT_FALSE(transport->Requests().empty());
    EXPECT_EQ(transport->Requests().back().method, "GET");
}

// A component whose routine waits for the server time, as the feed and the sweepstakes view do.
class TimeWaiter : public engine::Component {
public:
    engine::Routine Wait()
    {
        ServerTimeRequest ask = FirebaseManager::GetServerTime();
        co_await ask;
        result = ask.Result();
    }
    // Starts at -1 because 0 is a real answer, the one a failed request gives.
    std::int64_t result = -1;
};

TEST_F(ServerTimeTest, ARoutineWaitsForTheAnswer)
{
    platform::FakeHttpRoute slow;
    slow.url = timeServer;
    slow.headers.Set("Date", "Sun, 06 Nov 2022 08:49:37 GMT");
    // Holds the answer back for three polls: the routine is still waiting after two steps and has
    // resumed by the seventh.
    slow.delayPolls = 3;
    transport->AddRoute(slow);
    TimeWaiter* waiter = driver.engine().CreateObject("Waiter")->AddComponent<TimeWaiter>();
    waiter->StartRoutine(waiter->Wait());
    driver.Step(2);
    EXPECT_EQ(waiter->result, -1);
    driver.Step(5);
    EXPECT_EQ(waiter->result, 1667724577000);
}

TEST_F(ServerTimeTest, AFailedRequestGivesZero)
{
    platform::FakeHttpRoute refused;
    refused.url = timeServer;
    refused.connectionError = true;
    transport->AddRoute(refused);
    ServerTimeRequest ask = AskAndWait();
    EXPECT_FALSE(ask.Failed());
    EXPECT_EQ(ask.Result(), 0);

    // The date is good here, so the 0 shows that the status is judged before the header is used.
    Answer(503, "Sun, 06 Nov 2022 08:49:37 GMT");
    ask = AskAndWait();
    EXPECT_FALSE(ask.Failed());
    EXPECT_EQ(ask.Result(), 0);
}

TEST_F(ServerTimeTest, AMissingMalformedOrImplausibleDateFailsTheAsk)
{
    struct Case {
        const char* name;
        std::optional<std::string> date;
    };
    // The 1970 date is itself time 0, so only Failed() tells it from a failed request. The first
    // second of 2100 is already refused, so the upper limit is exclusive.
    const std::vector<Case> cases{
        {"missing", std::nullopt},
        {"malformed", "yesterday-ish"},
        {"before 2000", "Thu, 01 Jan 1970 00:00:00 GMT"},
        {"after 2100", "Fri, 01 Jan 2100 00:00:00 GMT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's route, so that only this case's answer can be served.
        transport->ClearRoutes();
        Answer(200, c.date);
        ServerTimeRequest ask = AskAndWait();
        EXPECT_TRUE(ask.Failed());
        EXPECT_EQ(ask.Result(), 0);
    }
}

TEST_F(ServerTimeTest, NoTimeServerOrAPlainHttpOneGivesZeroWithoutARequest)
{
    platform::Settings::Install(std::make_unique<platform::Settings>());
    ServerTimeRequest ask = AskAndWait();
    EXPECT_EQ(ask.Result(), 0);
    EXPECT_FALSE(ask.Failed());

    auto settings = std::make_unique<platform::Settings>();
    settings->Set(FirebaseManager::TimeServerSetting, "http://time.example.test/");
    platform::Settings::Install(std::move(settings));
    ask = AskAndWait();
    EXPECT_EQ(ask.Result(), 0);
    // The second ask with the same address is what shows that the log line is not repeated.
    ask = AskAndWait();
    EXPECT_EQ(ask.Result(), 0);
    EXPECT_EQ(log.Count("Setting \"time_server_url\" is not an https address: Server time is off"), 1)
        << "said once, not per ask";
    EXPECT_TRUE(transport->Requests().empty());
}

TEST_F(ServerTimeTest, APlainHttpTimeServerOnThisMachineIsAsked)
{
    const std::string local = "http://127.0.0.1:8123/clock";
    // Changes the installed settings in place. The loopback address is let through without https,
    // unlike the plain http host in the test above.
    platform::Settings::Get().Set(FirebaseManager::TimeServerSetting, local);
    platform::FakeHttpRoute route;
    route.url = local;
    route.status = 200;
    route.headers.Set("Date", "Sun, 06 Nov 2022 08:49:37 GMT");
    transport->AddRoute(route);
    ServerTimeRequest ask = AskAndWait();
    EXPECT_FALSE(ask.Failed());
    EXPECT_EQ(ask.Result(), 1667724577000);
}

} // namespace
} // namespace tz
