/*
 * Checks the HTTP client over libcurl against small servers on this machine, and over the fake
 * transport where timing must be exact to the poll. A test sends a request, polls until it ends,
 * and reads the kind, status, headers and body from the handle. Server handlers run on other
 * threads, so what they share with the test is guarded by a mutex. The later tests cover time
 * limits, cancelling, lifetimes and delivery at a fixed poll.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "platform/ImageCodec.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "support/LocalHttpServer.h"
#include "support/SilentServer.h"

using namespace platform;

namespace {

// What the local server saw of the last request.
struct Seen {
    std::string method;
    std::string body;
    std::string contentType;
    // Empty when the request carried no such header.
    std::string apiKey;
    // The decoded parameters, from the query or from a form body. A name may occur more than once,
    // hence the multimap.
    std::multimap<std::string, std::string> params;
};

// A small web server on 127.0.0.1, on a free port, for the length of a test.
class LocalServer {
public:
    LocalServer()
    {
        server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Custom", "Value");
            // A fixed date that itself contains colons, so a header line split at the wrong colon
            // would be noticed.
            res.set_header("Date", "Sun, 06 Nov 1994 08:49:37 GMT");
            res.set_content("hello", "text/plain");
        });
        server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("{\"error\":\"nope\"}", "application/json");
        });
        server.routes().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server fault", "text/plain");
        });
        server.routes().Get("/image", [](const httplib::Request&, httplib::Response& res) {
            // Two pixels in one row, four bytes each. PNG is lossless, so the download test can
            // expect exactly these bytes back.
            Image image{2, 1, {1, 2, 3, 255, 4, 5, 6, 255}};
            std::vector<std::uint8_t> png =
                ImageCodec::EncodePng(image).value_or(std::vector<std::uint8_t>{});
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        server.routes().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'z'), "application/octet-stream");
        });
        server.routes().Get(
            "/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server.routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex);
            // Holds the answer back until the destructor releases it, or for ten seconds at the
            // most. The predicate covers a release that came before the wait began, and wake-ups
            // without a cause.
            released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
            res.set_content("late", "text/plain");
        });
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's threads while the test reads the record from its own.
            std::lock_guard<std::mutex> lock(mutex);
            seen.method = req.method;
            seen.body = req.body;
            seen.contentType = req.get_header_value("Content-Type");
            seen.apiKey = req.get_header_value("X-Api-Key");
            seen.params = req.params;
            res.set_content("ok", "text/plain");
        };
        server.routes().Get("/echo", record);
        server.routes().Post("/echo", record);
        // Started last, so every route is in place before the first request can arrive.
        server.Start();
    }
    ~LocalServer()
    {
        {
            // Set under the lock: otherwise a handler that had just checked the flag but was not
            // yet asleep could miss the wake-up below and sit out its ten seconds.
            std::lock_guard<std::mutex> lock(mutex);
            release = true;
        }
        released.notify_all();
    }

    std::string Url(const std::string& path) const { return server.Url(path); }
    Seen LastSeen()
    {
        // Returns a copy made under the lock, so the caller can read it while the server goes on.
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }

private:
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    Seen seen;
    // Last, so the server stops (after the slow answer is released) before the state its handlers use.
    tz::LocalHttpServer server;
};

class HttpTest : public testing::Test {
protected:
    // Polls like the frame loop until the request ends (bounded, so a fault fails instead of hanging).
    bool Finish(HttpRequest& request)
    {
        // At most 4000 rounds of two milliseconds, so a request that never ends fails after
        // roughly eight seconds or a little more.
        for (int i = 0; i < 4000 && !request.IsDone(); ++i) {
            http.Poll();
            if (!request.IsDone()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        return request.IsDone();
    }

    LocalServer server;
    // Declared after the server and so destroyed before it: transfers still open are dropped while
    // the server is alive.
    Http http{std::make_unique<CurlHttpTransport>()};
};

} // namespace

TEST_F(HttpTest, ResultKindsAndBodies)
{
    struct Case {
        std::string url;
        bool decodeImage;
        HttpResultKind kind;
        long status;
        std::string text;
    };
    // An answer from the server keeps its status and body, even for 404 and 500, and a redirect is
    // followed to its target. Without any HTTP answer the status is 0. "/hello" read as a picture
    // arrives with 200 but cannot be decoded, and its text stays readable.
    const Case cases[] = {
        {server.Url("/hello"), false, HttpResultKind::Success, 200, "hello"},
        {server.Url("/redirect"), false, HttpResultKind::Success, 200, "hello"},
        {server.Url("/missing"), false, HttpResultKind::ProtocolError, 404, "{\"error\":\"nope\"}"},
        {server.Url("/broken"), false, HttpResultKind::ProtocolError, 500, "server fault"},
        {server.Url("/hello"), true, HttpResultKind::DataProcessingError, 200, "hello"},
        {"http://127.0.0.1:" + std::to_string(tz::LocalHttpServer::ClosedPort()) + "/", false,
         HttpResultKind::ConnectionError, 0, ""},
        {"ftp://127.0.0.1/file", false, HttpResultKind::ConnectionError, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HttpRequestData data = HttpRequestData::Get(c.url);
        data.decodeImage = c.decodeImage;
        HttpRequest request = http.Send(data);
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request.Kind(), c.kind);
        EXPECT_EQ(request.Status(), c.status);
        EXPECT_EQ(request.Text(), c.text);
        // Compares two truth values: the error text is empty exactly for Success and
        // ProtocolError. A 404 is told by its status and body, not by an error text.
        EXPECT_EQ(request.Kind() == HttpResultKind::Success ||
                      request.Kind() == HttpResultKind::ProtocolError,
                  request.Error().empty());
    }
}

TEST_F(HttpTest, AnswersLargerThanTheCapFailAsConnectionErrors)
{
    // The cap is the largest size still allowed: 200000 bytes pass a cap of 200000 and fail one of
    // 199999.
    struct Case {
        const char* what;
        std::size_t cap;
        HttpResultKind kind;
    };
    // "/big" answers 200000 bytes.
    const Case cases[] = {
        {"under the cap", 200000, HttpResultKind::Success},
        {"one byte over the cap", 199999, HttpResultKind::ConnectionError},
        {"a small cap", 1000, HttpResultKind::ConnectionError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpRequestData data = HttpRequestData::Get(server.Url("/big"));
        data.maxBodyBytes = c.cap;
        HttpRequest request = http.Send(data);
        ASSERT_TRUE(Finish(request));
        EXPECT_EQ(request.Kind(), c.kind);
        if (c.kind == HttpResultKind::ConnectionError) {
            EXPECT_EQ(request.Error(), "the answer is larger than " + std::to_string(c.cap) + " bytes");
            // What had arrived before the cap was passed is not handed on.
            EXPECT_TRUE(request.Text().empty());
        } else {
            EXPECT_EQ(request.Text().size(), 200000u);
        }
    }
    // The default cap is 4 << 20, or 4194304 bytes.
    EXPECT_EQ(HttpRequestData::Get("https://x.test").maxBodyBytes, 4u << 20);
}

TEST(HttpBodyCapTest, EveryTransportIsHeldToTheCap)
{
    auto transport = std::make_unique<FakeHttpTransport>();
    // 5 << 20 is 5242880 bytes, more than the default cap of 4194304. The route answers 200, so
    // only the size can make this request fail.
    transport->AddRoute("https://api.test/big", 200, std::string(5u << 20, 'x'));
    transport->AddRoute("https://api.test/small", 200, "ok");
    Http http(std::move(transport));
    HttpRequest big = http.Send(HttpRequestData::Get("https://api.test/big"));
    HttpRequest small = http.Send(HttpRequestData::Get("https://api.test/small"));
    http.Poll();
    EXPECT_EQ(big.Kind(), HttpResultKind::ConnectionError);
    EXPECT_TRUE(big.Text().empty());
    EXPECT_EQ(small.Kind(), HttpResultKind::Success);
}

TEST_F(HttpTest, PictureDownloadIsDecoded)
{
    HttpRequestData data = HttpRequestData::Get(server.Url("/image"));
    data.decodeImage = true;
    HttpRequest request = http.Send(data);
    ASSERT_TRUE(Finish(request));
    // Ends the test on failure, so that the picture is looked at only after a successful decode.
    ASSERT_EQ(request.Kind(), HttpResultKind::Success);
    EXPECT_EQ(request.Response().image.width, 2);
    EXPECT_EQ(request.Response().image.pixels, (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
    EXPECT_EQ(request.Headers().Get("content-type"), "image/png");
}

TEST_F(HttpTest, ResponseHeadersIgnoreLetterCase)
{
    HttpRequest request = http.Send(HttpRequestData::Get(server.Url("/hello")));
    ASSERT_TRUE(Finish(request));
    // The server sends "X-Custom"; any spelling of the name must find it.
    EXPECT_EQ(request.Headers().Get("x-custom"), "Value");
    EXPECT_EQ(request.Headers().Get("X-CUSTOM"), "Value");
    EXPECT_EQ(request.Headers().Get("date"), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_FALSE(request.Headers().Has("X-Absent"));
}

TEST_F(HttpTest, CompletionComesOnlyAtALaterPoll)
{
    bool called = false;
    HttpRequest request = http.Send(HttpRequestData::Get(server.Url("/hello")));
    request.OnDone([&](const HttpResponse& response) {
        called = true;
        EXPECT_EQ(response.body, "hello");
    });
    // Sending must not complete a request, so a caller always has time to set its callback before
    // the first poll.
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.Kind(), HttpResultKind::InProgress);
    EXPECT_EQ(request.Progress(), 0.0f);
    // Even when the server answers before the next poll, nothing arrives without one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(request.IsDone());
    EXPECT_FALSE(called);
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(called);
    // Progress goes from 0 right after the send to 1 at the end.
    EXPECT_EQ(request.Progress(), 1.0f);
}

TEST_F(HttpTest, FormBodyIsUrlEncoded)
{
    HttpRequest request = http.Send(
        HttpRequestData::PostForm(server.Url("/echo"), {{"score", "12"}, {"name", "Zot & co=1+1"}}));
    ASSERT_TRUE(Finish(request));
    ASSERT_EQ(request.Kind(), HttpResultKind::Success);
    Seen seen = server.LastSeen();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    // In the value, space becomes %20, "&" %26, "=" %3D and "+" %2B. A bare plus would be read
    // back as a space by a form decoder, and a bare "&" would start a new field.
    EXPECT_EQ(seen.body, "score=12&name=Zot%20%26%20co%3D1%2B1");
    // Ends the test if the field is absent, since the next line dereferences the result of find().
    ASSERT_EQ(seen.params.count("name"), 1u);
    EXPECT_EQ(seen.params.find("name")->second, "Zot & co=1+1");
}

TEST_F(HttpTest, JsonBodyWithHeadersAndEscapedQuery)
{
    HttpRequestData data = HttpRequestData::PostJson(server.Url("/echo"), R"({"name":"Zöt","n":[1,2]})");
    data.headers.Add("X-Api-Key", "key-123");
    // Escaping has to cover the name as well as the value: the "&" must not split the first
    // parameter, nor the "=" the second.
    data.query = {{"mode", "a b&c"}, {"ü", "x=y"}};
    HttpRequest request = http.Send(data);
    ASSERT_TRUE(Finish(request));
    ASSERT_EQ(request.Kind(), HttpResultKind::Success);
    Seen seen = server.LastSeen();
    EXPECT_EQ(seen.contentType, "application/json");
    // The JSON text goes out byte for byte, its non-ASCII letter included; only the query is
    // percent-encoded.
    EXPECT_EQ(seen.body, R"({"name":"Zöt","n":[1,2]})");
    EXPECT_EQ(seen.apiKey, "key-123");
    ASSERT_EQ(seen.params.count("mode"), 1u);
    EXPECT_EQ(seen.params.find("mode")->second, "a b&c");
    ASSERT_EQ(seen.params.count("ü"), 1u);
    EXPECT_EQ(seen.params.find("ü")->second, "x=y");
}

TEST_F(HttpTest, HeaderValuesCannotInjectFields)
{
    HttpRequestData data = HttpRequestData::Get(server.Url("/echo"));
    // Sent as it stands, the line break would end X-Note and begin a second field named X-Api-Key.
    // The server must not see that field.
    data.headers.Add("X-Note", "a\r\nX-Api-Key: injected");
    HttpRequest request = http.Send(data);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(server.LastSeen().apiKey, "");
}

TEST_F(HttpTest, TimeOutEndsAsConnectionError)
{
    HttpRequestData data = HttpRequestData::Get(server.Url("/slow"));
    // Far below the ten seconds for which "/slow" holds its answer, so the limit is what ends the
    // request.
    data.timeoutSeconds = 0.2;
    HttpRequest request = http.Send(data);
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.Kind(), HttpResultKind::ConnectionError);
    EXPECT_FALSE(request.Error().empty());
}

// No request may wait for ever: each one leaves with a connect limit, a low-speed limit and a whole-request
// limit of its kind, unless it chose its own.
TEST(HttpLimitsTest, EveryRequestLeavesWithTheLimitsOfItsKind)
{
    auto owned = std::make_unique<FakeHttpTransport>();
    // The reference stays good after the move below, because moving a unique_ptr does not move the
    // object it points to.
    FakeHttpTransport& transport = *owned;
    Http http(std::move(owned));
    // Each limit gets a number of its own, so two limits mixed up on the way would show.
    HttpLimits limits;
    limits.connectSeconds = 3.0;
    limits.lowSpeedBytes = 7;
    limits.lowSpeedSeconds = 4;
    limits.querySeconds = 5.0;
    limits.pictureSeconds = 6.0;
    limits.downloadSeconds = 8.0;
    http.SetLimits(limits);
    struct Case {
        const char* name;
        HttpRequestKind kind;
        double ownTimeout;
        double ownConnect;
        double timeout;
        double connect;
    };
    // An own limit of 0.0 means none was chosen, and the client fills in the one for the kind. In
    // the last case 90.0 and 1.5 are kept, although a download would get 8.0 and 3.0.
    const Case cases[] = {
        {"Query", HttpRequestKind::Query, 0.0, 0.0, 5.0, 3.0},
        {"Picture", HttpRequestKind::Picture, 0.0, 0.0, 6.0, 3.0},
        {"Download", HttpRequestKind::Download, 0.0, 0.0, 8.0, 3.0},
        {"OwnLimits", HttpRequestKind::Download, 90.0, 1.5, 90.0, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequestData data = HttpRequestData::Get("https://api.test/x");
        data.kind = c.kind;
        data.timeoutSeconds = c.ownTimeout;
        data.connectTimeoutSeconds = c.ownConnect;
        HttpRequest request = http.Send(data);
        // The request as the transport received it, after the client filled in its limits; the
        // local data above is left as the caller wrote it.
        const HttpRequestData& sent = transport.Requests().back();
        EXPECT_EQ(sent.timeoutSeconds, c.timeout);
        EXPECT_EQ(sent.connectTimeoutSeconds, c.connect);
        EXPECT_EQ(sent.lowSpeedBytes, 7);
        EXPECT_EQ(sent.lowSpeedSeconds, 4);
    }
    // Out of the box every limit is set, and a download may take longer than a query.
    const HttpLimits defaults;
    EXPECT_GT(defaults.connectSeconds, 0.0);
    EXPECT_GT(defaults.lowSpeedBytes, 0);
    EXPECT_GT(defaults.lowSpeedSeconds, 0);
    EXPECT_GT(defaults.TotalSeconds(HttpRequestKind::Query), 0.0);
    EXPECT_GT(defaults.TotalSeconds(HttpRequestKind::Download),
              defaults.TotalSeconds(HttpRequestKind::Query));
}

// Each limit on its own ends a request to a host that hangs in its own way, as a connection error.
TEST(HttpLimitsTest, AHostThatHangsEndsAtTheLimitItBreaks)
{
    using Mode = tz::SilentServer::Mode;
    struct Case {
        const char* name;
        Mode mode;
        HttpLimits limits;
        // Parts of the network library's texts for the limit that fired (its words vary by phase).
        std::vector<std::string> errors;
    };
    // Every other limit is far off, so only the one under test can end the request.
    HttpLimits far;
    far.connectSeconds = 60.0;
    far.lowSpeedSeconds = 60;
    far.querySeconds = 60.0;
    HttpLimits total = far;
    // The request below goes out as a query, so querySeconds is the limit on its whole duration.
    total.querySeconds = 0.3;
    HttpLimits stall = far;
    // A body that stops coming has a rate of zero, which is under the least rate allowed, so this
    // ends the transfer after about a second.
    stall.lowSpeedSeconds = 1;
    HttpLimits connect = far;
    connect.connectSeconds = 0.3;
    const Case cases[] = {
        {"NeverAnswers", Mode::Silent, total, {"Operation timed out"}},
        {"BodyNeverComes", Mode::StallsAfterHead, stall, {"too slow"}},
        {"NeverConnects", Mode::NeverConnects, connect, {"Connection timeout", "Timeout was reached"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tz::SilentServer server(c.mode);
        Http http(std::make_unique<CurlHttpTransport>());
        http.SetLimits(c.limits);
        HttpRequest request = http.Send(HttpRequestData::Get(server.Url("/time")));
        const auto started = std::chrono::steady_clock::now();
        // Gives up after ten seconds, well before the distant limits of sixty, so a limit that
        // does not fire fails the test instead of being covered by another one.
        while (!request.IsDone() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(request.IsDone());
        EXPECT_EQ(request.Kind(), HttpResultKind::ConnectionError);
        const std::string& error = request.Error();
        // One matching part is enough, as the never-connecting case lists two possible texts.
        EXPECT_TRUE(std::any_of(c.errors.begin(), c.errors.end(), [&error](const std::string& part) {
            return error.find(part) != std::string::npos;
        })) << error;
        // Both sides are truth values: the server accepted a connection in each mode except
        // NeverConnects. This shows that the request hung in the phase the case is about.
        EXPECT_EQ(server.Accepted() > 0, c.mode != Mode::NeverConnects);
    }
}

TEST_F(HttpTest, CancelAndDestructionStopRequests)
{
    bool called = false;
    HttpRequest request = http.Send(HttpRequestData::Get(server.Url("/slow")));
    request.OnDone([&](const HttpResponse&) { called = true; });
    // A few polls first, so that the transfer has been started when it is cancelled.
    for (int i = 0; i < 5; ++i) {
        http.Poll();
    }
    request.Cancel();
    // Cancelling ends the request at once, without another poll, and does not run its callback.
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Kind(), HttpResultKind::ConnectionError);
    EXPECT_EQ(http.ActiveCount(), 0u);
    {
        HttpRequest dropped = http.Send(HttpRequestData::Get(server.Url("/slow")));
        http.Poll();
        EXPECT_EQ(http.ActiveCount(), 1u);
    }
    // Leaving the block destroyed the handle, which cancels its request just as Cancel() does.
    EXPECT_EQ(http.ActiveCount(), 0u);
    for (int i = 0; i < 5; ++i) {
        http.Poll();
    }
    // Checked after further polls, so a callback that was merely late would be seen too.
    EXPECT_FALSE(called);

    // Moving a new request into a handle cancels the one it held.
    HttpRequest reused = http.Send(HttpRequestData::Get(server.Url("/slow")));
    // The new request is sent before the assignment drops the old one, so both are active for a
    // moment; afterwards only the new one is left.
    reused = http.Send(HttpRequestData::Get(server.Url("/hello")));
    EXPECT_EQ(http.ActiveCount(), 1u);
    ASSERT_TRUE(Finish(reused));
    EXPECT_EQ(reused.Text(), "hello");
}

TEST_F(HttpTest, ProgressReachesOne)
{
    HttpRequest request = http.Send(HttpRequestData::Get(server.Url("/big")));
    float last = 0.0f;
    bool monotonic = true;
    // Polls by hand and not through Finish(), because progress has to be read between polls.
    for (int i = 0; i < 4000 && !request.IsDone(); ++i) {
        http.Poll();
        // Once false it stays false, so a single step backwards anywhere in the transfer is
        // remembered.
        monotonic = monotonic && request.Progress() >= last;
        last = request.Progress();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request.IsDone());
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(request.Progress(), 1.0f);
    EXPECT_EQ(request.Bytes().size(), 200000u);
}

TEST(HttpLifetimeTest, RequestsOutliveTheirClientSafely)
{
    auto http = std::make_unique<Http>(std::make_unique<CurlHttpTransport>());
    HttpRequest request = http->Send(
        HttpRequestData::Get("http://127.0.0.1:" + std::to_string(tz::LocalHttpServer::ClosedPort())));
    // Destroying the client ends its open requests as connection errors. The handle stays usable
    // and its result readable.
    http.reset();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Kind(), HttpResultKind::ConnectionError);
    // Cancelling a request that has already ended, and whose client is gone, must do no harm.
    request.Cancel();
}

// Fixed delivery: each answer reaches the game a set number of polls after its request, in send order,
// whether the network was quicker or slower than that.
TEST(HttpFixedDeliveryTest, AnswersArriveAtTheirPollWhateverTheNetworkSpeed)
{
    struct Case {
        const char* name;
        int networkPolls; // polls the fake network takes to answer; negative: never
        bool delivered;
        HttpResultKind kind;
    };
    // The fixed poll is the third. "instant" and "early" have their answer sooner and are held
    // back. "late" needs more polls than that, so the client must go on driving the transport
    // within its third poll until the answer is there. "never" ends at the same poll as a
    // connection error.
    const Case cases[] = {
        {"instant", 0, true, HttpResultKind::Success},
        {"early", 1, true, HttpResultKind::Success},
        {"late", 8, true, HttpResultKind::Success},
        {"never", -1, true, HttpResultKind::ConnectionError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto transport = std::make_unique<FakeHttpTransport>();
        FakeHttpRoute route;
        route.url = "https://host/a";
        route.body = "A";
        route.delayPolls = c.networkPolls;
        transport->AddRoute(route);
        Http http(std::move(transport));
        http.SetFixedDelivery(3, 0.05);
        HttpRequest request = http.Send(HttpRequestData::Get("https://host/a"));
        int answeredAt = 0;
        // Runs on to the fifth poll, so an answer that came too late would be recorded as 4 or 5
        // and not just as missing.
        for (int poll = 1; poll <= 5 && answeredAt == 0; ++poll) {
            http.Poll();
            if (request.IsDone()) {
                answeredAt = poll;
            }
        }
        EXPECT_EQ(answeredAt, 3);
        EXPECT_EQ(request.Response().kind, c.kind);
        if (c.kind == HttpResultKind::Success) {
            EXPECT_EQ(request.Response().body, "A");
        }
        // Nothing may stay behind in the client, not even the request whose network answer never
        // came.
        EXPECT_EQ(http.ActiveCount(), 0u);
    }
}

TEST(HttpFixedDeliveryTest, AnswersDueTogetherComeInSendOrder)
{
    auto transport = std::make_unique<FakeHttpTransport>();
    FakeHttpRoute slow;
    slow.url = "https://host/slow";
    // The transport answers this route only at its third poll, later than the delivery poll set
    // below, while the fast answer is ready at the first.
    slow.delayPolls = 2;
    transport->AddRoute(slow);
    transport->AddRoute("https://host/fast", 200, "fast");
    Http http(std::move(transport));
    http.SetFixedDelivery(2);
    std::vector<std::string> order;
    HttpRequest first = http.Send(HttpRequestData::Get("https://host/slow"));
    first.OnDone([&](const HttpResponse&) { order.push_back("slow"); });
    HttpRequest second = http.Send(HttpRequestData::Get("https://host/fast"));
    second.OnDone([&](const HttpResponse&) { order.push_back("fast"); });
    http.Poll();
    // The fast answer is already there, but it is held until the second poll.
    EXPECT_TRUE(order.empty());
    http.Poll();
    // Both are due at the same poll, so the order is that of sending and not of the network, where
    // "fast" would come first.
    EXPECT_EQ(order, (std::vector<std::string>{"slow", "fast"}));
}
