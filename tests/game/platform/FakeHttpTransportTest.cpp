/*
 * Checks the HTTP client over a scripted transport, so that no network is involved and timing is
 * counted in polls. A test adds routes to the fake, sends requests through Http, and calls Poll(),
 * which delivers the answers and runs the callbacks. The fake also keeps the requests it was given
 * and those cancelled, which the tests read back. The last test covers only how a full URL is put
 * together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"

using namespace platform;

namespace {

// The client owns the transport. The fixture keeps a plain pointer beside it to add routes and
// read records, valid only while http lives.
class FakeHttpTest : public testing::Test {
protected:
    FakeHttpTest()
    {
        auto owned = std::make_unique<FakeHttpTransport>();
        // Taken before the move below, which leaves the unique_ptr empty.
        fake = owned.get();
        http = std::make_unique<Http>(std::move(owned));
    }

    FakeHttpTransport* fake = nullptr;
    std::unique_ptr<Http> http;
};

} // namespace

TEST_F(FakeHttpTest, RoutesAnswerWithDelaysInCompletionOrder)
{
    FakeHttpRoute slow;
    slow.url = "https://api.test/slow";
    slow.body = "slow";
    // Two polls pass without an answer and the third delivers it. A route with no delay answers at
    // the first poll after the send.
    slow.delayPolls = 2;
    fake->AddRoute(slow);
    fake->AddRoute("https://api.test/fast", 200, "fast");
    FakeHttpRoute down;
    down.url = "https://api.test/down";
    down.connectionError = true;
    fake->AddRoute(down);

    std::vector<std::string> order;
    HttpRequest a = http->Send(HttpRequestData::Get("https://api.test/slow"));
    HttpRequest b = http->Send(HttpRequestData::Get("https://api.test/fast"));
    HttpRequest c = http->Send(HttpRequestData::Get("https://api.test/down"));
    // No route matches this address, which gives a 404 and not a connection error.
    HttpRequest d = http->Send(HttpRequestData::Get("https://api.test/unknown"));
    for (HttpRequest* request : {&a, &b, &c, &d}) {
        // The pointer is captured by value because the loop variable changes with each turn; the
        // four handles themselves stay in place until the test ends.
        request->OnDone([&order, request](const HttpResponse& response) {
            order.push_back(response.body.empty() ? response.error : response.body);
            EXPECT_TRUE(request->IsDone());
        });
    }
    EXPECT_FALSE(b.IsDone());
    http->Poll();
    EXPECT_TRUE(b.IsDone());
    EXPECT_FALSE(a.IsDone());
    EXPECT_EQ(c.Kind(), HttpResultKind::ConnectionError);
    EXPECT_EQ(d.Kind(), HttpResultKind::ProtocolError);
    EXPECT_EQ(d.Status(), 404);
    http->Poll();
    EXPECT_FALSE(a.IsDone());
    http->Poll();
    EXPECT_EQ(a.Kind(), HttpResultKind::Success);
    // The three answers due at the first poll come in send order b, c, d. The slow request was
    // sent first but completes last.
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "connection refused", "not found", "slow"}));
}

TEST_F(FakeHttpTest, RecordsEveryRequestAndNewestRouteWins)
{
    fake->AddRoute("https://api.test/*", 200, "any");
    // Both routes match "/top" and the one added later wins. "/other" is matched only by the
    // wildcard.
    fake->AddRoute("https://api.test/top", 503, "busy");
    HttpRequestData post = HttpRequestData::PostForm("https://api.test/top", {{"k", "v w"}});
    post.headers.Add("X-Key", "1");
    post.query = {{"page", "2"}};
    HttpRequest first = http->Send(post);
    HttpRequest second = http->Send(HttpRequestData::Get("https://api.test/other?x=1"));
    http->Poll();
    EXPECT_EQ(first.Kind(), HttpResultKind::ProtocolError);
    EXPECT_EQ(first.Text(), "busy");
    EXPECT_EQ(second.Text(), "any");

    ASSERT_EQ(fake->Requests().size(), 2u);
    const HttpRequestData& recorded = fake->Requests()[0];
    EXPECT_EQ(recorded.method, "POST");
    EXPECT_EQ(recorded.FullUrl(), "https://api.test/top?page=2");
    // Header names are looked up without regard to letter case: "X-Key" was added and "x-key"
    // finds it.
    EXPECT_EQ(recorded.headers.Get("x-key"), "1");
    // A space in a form value is written as %20, not as a plus sign.
    EXPECT_EQ(recorded.EncodedBody(), "k=v%20w");
    EXPECT_EQ(recorded.BodyContentType(), "application/x-www-form-urlencoded");
}

TEST_F(FakeHttpTest, NeverAnsweringRouteWaitsUntilCancelled)
{
    FakeHttpRoute silent;
    silent.url = "https://api.test/silent";
    // A negative delay means the route never answers, so the request can leave the pending list
    // only by being cancelled.
    silent.delayPolls = -1;
    fake->AddRoute(silent);
    HttpRequest request = http->Send(HttpRequestData::Get("https://api.test/silent"));
    for (int i = 0; i < 100; ++i) {
        http->Poll();
    }
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(fake->PendingCount(), 1u);
    // Assigning an empty handle drops the request the old one held, and dropping cancels it both
    // in the transport and in the client.
    request = HttpRequest();
    EXPECT_EQ(fake->PendingCount(), 0u);
    EXPECT_EQ(fake->Cancelled().size(), 1u);
    EXPECT_EQ(http->ActiveCount(), 0u);
}

TEST_F(FakeHttpTest, CallbacksMayStartAndDropRequests)
{
    fake->AddRoute("https://api.test/a", 200, "a");
    fake->AddRoute("https://api.test/b", 200, "b");
    HttpRequest follow;
    // Held by pointer so that the callback can destroy the handle it was called for. Poll() must
    // therefore not touch that handle once the callback has run.
    auto first = std::make_unique<HttpRequest>(http->Send(HttpRequestData::Get("https://api.test/a")));
    first->OnDone([&](const HttpResponse&) {
        follow = http->Send(HttpRequestData::Get("https://api.test/b"));
        first.reset(); // the owner goes away inside its own callback
    });
    http->Poll();
    EXPECT_FALSE(first);
    // The follow-up was sent during the poll and answers at the next one.
    EXPECT_FALSE(follow.IsDone());
    http->Poll();
    EXPECT_EQ(follow.Text(), "b");
}

TEST_F(FakeHttpTest, ThrowingCallbackIsLoggedAndOthersStillRun)
{
    fake->AddRoute("https://api.test/a", 200, "a");
    HttpRequest one = http->Send(HttpRequestData::Get("https://api.test/a"));
    HttpRequest two = http->Send(HttpRequestData::Get("https://api.test/a"));
    bool secondRan = false;
    // The exception must stop inside Poll(): it is logged with its text, and the second callback
    // still runs in the same poll.
    one.OnDone([](const HttpResponse&) { throw std::runtime_error("handler fault"); });
    two.OnDone([&](const HttpResponse&) { secondRan = true; });
    engine::LogCapture capture(engine::LogLevel::Error);
    http->Poll();
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(capture.Contains("handler fault"));
}

TEST(HttpMessageTest, FullUrlEscapesAndJoinsQuery)
{
    struct Case {
        const char* url;
        const char* full;
    };
    // The separator depends on the address: "?" when it has no query, "&" after an existing one,
    // nothing after a bare "?". A fragment stays at the very end, behind the added query.
    const Case cases[] = {
        {"https://h.test/p", "https://h.test/p?a=1%202&b=%26"},
        {"https://h.test/p?x=1", "https://h.test/p?x=1&a=1%202&b=%26"},
        {"https://h.test/p?", "https://h.test/p?a=1%202&b=%26"},
        {"https://h.test/p#top", "https://h.test/p?a=1%202&b=%26#top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HttpRequestData data = HttpRequestData::Get(c.url);
        data.query = {{"a", "1 2"}, {"b", "&"}};
        EXPECT_EQ(data.FullUrl(), c.full);
    }
    // Without parameters nothing is appended, not even a "?".
    EXPECT_EQ(HttpRequestData::Get("https://h.test/").FullUrl(), "https://h.test/");
}
