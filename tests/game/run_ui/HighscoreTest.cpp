/*
 * Ends runs through the fixture, works the best-score panel that opens, and checks what it saves,
 * logs, shares and sends. Score posts go through real libcurl to a local web server, whose handler
 * records them under a lock on its own thread while the test steps game frames. The usual order is
 * to set host and salt, open the panel, press a button, wait for the requests and then read the
 * posts. A counting transport sits in front of libcurl, so attempts that reach no server still
 * show. The letter snapping rule is also checked alone, as plain arithmetic.
 */
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/ManagerUtilities.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ScrollableArea.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/toolkit/TextMesh.h"
#include "game/run_ui/EndOfRunFixture.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/http/Http.h"
#include "platform/http/HttpTransport.h"
#include "run_ui/EndScreenManager.h"
#include "run_ui/HighscorePanel.h"
#include "run_ui/InitialScrollBox.h"
#include "support/LocalHttpServer.h"

namespace tz {
namespace {

// A salt of the length the server keeps.
constexpr const char* Salt = "fifteen-chars!!";

// The score posts a local web server received.
struct Post {
    // The handler fills these four strings by position, so their order must match its braces and
    // those of the expected lists.
    std::string path;
    std::string name;
    std::string score;
    // For "ABC", 1234 and the salt above, the MD5 of "ABC1234fifteen-chars!!".
    std::string hash;
    // Lets a whole list of posts be compared with one EXPECT_EQ, which catches extra posts and a
    // wrong order too.
    bool operator==(const Post&) const = default;
};

// Real requests through libcurl, counting the score posts that were begun. Other requests share the
// client: once the panel has closed, the end buttons ask the same server for the time.
class ScorePostCountingTransport final : public platform::HttpTransport {
public:
    // Keeps a reference to the caller's counter, which must outlive this transport.
    explicit ScorePostCountingTransport(int& begun) : begun(begun) {}
    void Begin(std::uint64_t id, const platform::HttpRequestData& request) override
    {
        if (request.method == "POST" && request.url.find("/leaderboard/") != std::string::npos) {
            // Counted before libcurl gets the request, so a post to a closed port counts as an
            // attempt although no server sees it.
            ++begun;
        }
        curl.Begin(id, request);
    }
    void Cancel(std::uint64_t id) override { curl.Cancel(id); }
    void Poll(std::vector<platform::HttpTransportEvent>& events) override { curl.Poll(events); }

private:
    int& begun;
    platform::CurlHttpTransport curl;
};

// Swaps the HTTP client for a counting one around the end-of-run fixture and owns the local
// server. A test that needs no answer can leave Serve out and set the host itself.
class HighscoreTest : public EndOfRunFixture {
protected:
    void SetUp() override
    {
        // The base goes first, so the counting client installed below is the one in place when the
        // test body starts.
        EndOfRunFixture::SetUp();
        // A test that loops over cases expects the same count in each, so the counter has to start
        // again from zero.
        scorePostsBegun = 0;
        platform::Http::Install(
            std::make_unique<platform::Http>(std::make_unique<ScorePostCountingTransport>(scorePostsBegun)));
    }
    void TearDown() override
    {
        EndOfRunFixture::TearDown();
        // The transport refers to scorePostsBegun, so the client is taken out while this fixture
        // still exists.
        platform::Http::Install(nullptr);
    }

    // Answers score posts on both boards with `status`.
    void Serve(int status = 200)
    {
        // The old server goes before the list is cleared: the clear takes no lock, and a handler
        // still running would touch the same vector.
        server.reset();
        posts.clear();
        server = std::make_unique<LocalHttpServer>();
        // The pattern takes any board number. A post to the wrong board is therefore recorded with
        // its path and fails the comparison, instead of vanishing as a 404.
        server->routes().Post(
            R"(/leaderboard/(\d+))", [this, status](const httplib::Request& req, httplib::Response& res) {
                // The handler runs on a server thread while the test thread may be reading the
                // list.
                std::lock_guard<std::mutex> lock(mutex);
                posts.push_back({req.path, req.get_param_value("name"), req.get_param_value("score"),
                                 req.get_param_value("hash")});
                // The post is recorded before the status is set, so a refused attempt (500) is in
                // the list as well.
                res.status = status;
                res.set_content("{}", "application/json");
            });
        server->Start();
        settings->Set("game_api_host", server->Url());
        settings->Set("score_salt", Salt);
    }
    // Hands out a copy made under the lock, so the caller can compare it at leisure while the
    // server goes on.
    std::vector<Post> Posts()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return posts;
    }

    // Ends a best run and runs until the panel is up with its wheels started.
    GameUIManager& OpenPanel(int feet, int world = 0)
    {
        GameUIManager& h = Hud();
        // Set before the run ends, since it decides the board: world 0 posts to /leaderboard/1 and
        // world 1 to /leaderboard/2.
        SaveManager::currentWorld = world;
        EndRun(feet, 0);
        driver->RunUntil([&h] { return static_cast<bool>(h.highscorescreen); }, 20.0, "the best-score panel");
        // The panel object exists before its wheels have taken up the saved letters; two frames
        // let them start.
        driver->Step(2);
        return h;
    }

    // Finds a wheel by its node name below the panel's container. The result is null when the
    // panel is gone or has no such node, and most callers dereference it directly, so they need an
    // open panel.
    InitialScrollBox* Wheel(const std::string& name) const
    {
        engine::GameObject* panel = hud->highscorescreen.Get();
        engine::Transform* node = panel ? panel->transform()->Find("Parallax/Container/" + name) : nullptr;
        return node ? node->gameObject()->GetComponent<InitialScrollBox>() : nullptr;
    }

    // Runs frames, giving the local server time, until no request is in flight.
    void WaitForRequests()
    {
        // A click may lead to a request only on a later frame. Without these two frames the count
        // could still be zero and the loop would end before anything was sent.
        driver->Step(2);
        // Each turn sleeps at least 1 ms of real time, because the server answers in real time and
        // not in game time. The limit of 4000 turns keeps a stuck request from hanging the test.
        for (int i = 0; i < 4000 && platform::Http::Get().ActiveCount() > 0; ++i) {
            driver->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its own
        // checks.
        ASSERT_EQ(platform::Http::Get().ActiveCount(), 0u) << "a request never ended";
        driver->Step();
    }

    // A tap (down and up) on the middle of an object of the panel, through the HUD's camera.
    engine::TappableItem* Tap(engine::Transform* node)
    {
        engine::Camera* camera = driver->Find("UICamera")->GetComponent<engine::Camera>();
        const engine::Vec3 screen = camera->WorldToScreenPoint(node->position());
        auto& taps = eng().Service<engine::TapDispatcher>();
        // Looked up before the touch is sent, because the tap itself can close the panel or move
        // things. The caller compares the result with the button it meant to hit.
        engine::TappableItem* hit = taps.HitTest({screen.x, screen.y});
        taps.TouchDown(0, {screen.x, screen.y});
        taps.TouchUp(0, {screen.x, screen.y});
        driver->Step();
        return hit;
    }

    int scorePostsBegun = 0;
    // Guards posts, which the server's thread writes and the test thread reads.
    std::mutex mutex;
    std::vector<Post> posts;
    // Declared last so that it is destroyed first: its handler uses the mutex and the list above.
    std::unique_ptr<LocalHttpServer> server;
};

// Follows one submit to each place it must reach: the web server, the platform's leaderboard and
// the saved record of that hill.
TEST_F(HighscoreTest, SubmitSavesTheInitialsAndPostsTheDigestToTheHillsBoard)
{
    struct Case {
        int world;
        const char* path;
        platform::GameService::Leaderboard board;
    };
    for (Case c : {Case{0, "/leaderboard/1", platform::GameService::Leaderboard::Hill1},
                   Case{1, "/leaderboard/2", platform::GameService::Leaderboard::Hill2}}) {
        SCOPED_TRACE(c.path);
        StartCase();
        Serve();
        SaveManager::letter1.SetValue("A");
        SaveManager::letter2.SetValue("B");
        SaveManager::letter3.SetValue("C");
        GameUIManager& h = OpenPanel(1234, c.world);
        ASSERT_NE(Wheel("Scroll3"), nullptr);
        // Checked on the middle wheel, whose saved "B" differs from the "A" that a wheel falls
        // back to.
        EXPECT_EQ(Wheel("Scroll2")->SelectedLetter, "B") << "wheels start at the saved letters";
        Click("SubmitButton");
        WaitForRequests();
        // Name, score and salt are joined without separators. The world is not part of the digest;
        // it shows in the path alone.
        const std::string hash = ManagerUtilities::Md5Sum(std::string("ABC1234") + Salt);
        EXPECT_EQ(Posts(), (std::vector<Post>{{c.path, "ABC", "1234", hash}}));
        EXPECT_EQ(games->scores, (std::vector<std::pair<platform::GameService::Leaderboard, std::int64_t>>{
                                     {c.board, 1234}}));
        EXPECT_EQ((c.world == 0 ? SaveManager::submitleaderboard : SaveManager::submitleaderboard_w2).Value(),
                  "ABC-1234");
        // The other hill's record must stay empty, which catches a submit that writes both or
        // mixes them up.
        EXPECT_EQ((c.world == 0 ? SaveManager::submitleaderboard_w2 : SaveManager::submitleaderboard).Value(),
                  "");
        EXPECT_EQ(LogCount("Score upload success!"), 1);
        EXPECT_EQ(LogCount(Salt), 0) << "the salt never reaches the log";
        driver->RunFor(1.0);
        EXPECT_FALSE(h.highscorescreen);
        EXPECT_TRUE(h.didSetupEndScreenButtons);
    }
}

// Turns a wheel first, so there is an unsaved change that closing has to drop, then presses submit
// after close to show that the late press has no effect.
TEST_F(HighscoreTest, ClosingWithoutSubmitPostsNothingSavesNothingAndStillShowsTheEndButtons)
{
    Serve();
    SaveManager::letter1.SetValue("Q");
    GameUIManager& h = OpenPanel(500);
    // Moves the wheel from "Q" to the next letter; the saved letter is expected to be "Q" still.
    Wheel("Scroll1")->GoDown();
    Click("CloseHighscoreButton");
    Click("SubmitButton");
    driver->RunFor(1.0);
    // Gives a wrongly started post the time to arrive; without the wait an empty list would prove
    // little.
    WaitForRequests();
    EXPECT_TRUE(Posts().empty());
    EXPECT_TRUE(games->scores.empty());
    EXPECT_EQ(SaveManager::letter1.Value(), "Q");
    EXPECT_EQ(SaveManager::submitleaderboard.Value(), "");
    EXPECT_FALSE(h.highscorescreen);
    EXPECT_TRUE(h.didSetupEndScreenButtons);
}

// The panel shown is a copy of its template; the parts its builder handed over are the copy's own, so
// the distance lands on the shown panel, its fade and body move, and its buttons are the wired ones.
TEST_F(HighscoreTest, TheShownPanelUsesItsOwnHandedParts)
{
    GameUIManager& h = OpenPanel(500);
    engine::GameObject* panel = h.highscorescreen.Get();
    ASSERT_NE(panel, nullptr);
    auto* parts = panel->GetComponent<HighscorePanel>();
    ASSERT_NE(parts, nullptr);
    engine::Transform* root = panel->transform();
    // A part that was not handed over becomes null here, so the loop reports its path instead of
    // crashing on it.
    const struct {
        const char* path;
        engine::Transform* handed;
    } cases[] = {
        {"Fade", parts->fade ? parts->fade->transform() : nullptr},
        {"Parallax/Container", parts->container.Get()},
        {"Parallax/Container/DistanceText", parts->distanceText ? parts->distanceText->transform() : nullptr},
        {"Parallax/Container/SubmitButton", parts->submitButton ? parts->submitButton->transform() : nullptr},
        {"Parallax/Container/ShareScoreButton",
         parts->shareButton ? parts->shareButton->transform() : nullptr},
        {"Parallax/Container/CloseHighscoreButton",
         parts->closeButton ? parts->closeButton->transform() : nullptr},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.handed, nullptr) << c.path;
        // Compares node identity, not names: a part still pointing into the template would have
        // the same name but another address.
        EXPECT_EQ(c.handed, root->Find(c.path)) << c.path;
    }
    EXPECT_EQ(parts->distanceText->text(), EndScreenManager::DistanceDisplay(500));
    // The template keeps its own parts, untouched.
    auto* original = h.HighscoreTemplate->GetComponent<HighscorePanel>();
    ASSERT_NE(original, nullptr);
    EXPECT_NE(original->distanceText.Get(), parts->distanceText.Get());
    // Had the distance been written through a shared pointer, the template would read 500 here.
    EXPECT_EQ(original->distanceText->text(), "0");

    // The handed close button is the wired one: a tap on it closes the shown panel.
    driver->RunFor(1.0);
    EXPECT_EQ(Tap(parts->closeButton->transform()), parts->closeButton.Get());
    driver->RunFor(1.0);
    EXPECT_FALSE(h.highscorescreen);
}

// Seven attempts in all: the first and six retries after waits of 5, 10, 15, 20, 25 and 30
// seconds. A refused connection and a 500 answer must behave alike.
TEST_F(HighscoreTest, AFailedPostIsRetriedSixTimesWithGrowingWaitsThenGivenUp)
{
    for (bool serverError : {false, true}) {
        SCOPED_TRACE(serverError ? "server error" : "server down");
        StartCase();
        if (serverError) {
            Serve(500);
        } else {
            // Nothing listens on this port, so libcurl fails to connect.
            settings->Set("game_api_host",
                          "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()));
            settings->Set("score_salt", Salt);
        }
        OpenPanel(800);
        Click("SubmitButton");
        for (int wait : {5, 10, 15, 20, 25, 30}) {
            WaitForRequests();
            // Taken once the failed attempt is over, as the base for checking that no new one
            // starts early.
            const int attempts = scorePostsBegun;
            EXPECT_EQ(LogCount("Retrying score submit in " + std::to_string(wait) + " seconds..."), 1);
            // Stops half a second short of the retry. For the 5 second wait the clock stands near
            // 4.5, and the later jump of 1.0 takes it to about 5.5, just past it.
            driver->JumpRealTime(wait - 0.5);
            driver->Step(2);
            EXPECT_EQ(scorePostsBegun, attempts) << "the wait is not over yet";
            // The retry itself begins in the frames that WaitForRequests runs, at the top of the
            // next turn or after the loop.
            driver->JumpRealTime(1.0);
        }
        WaitForRequests();
        EXPECT_EQ(scorePostsBegun, 7);
        EXPECT_EQ(LogCount("Error uploading score: "), 7);
        EXPECT_EQ(LogCount("Score submit error too many times, stopping attempts"), 1);
        // With the server down there is no list to check; the transport's counter is the sole
        // evidence.
        if (serverError) {
            EXPECT_EQ(Posts().size(), 7u);
        }
        // Far longer than the longest wait of 30 seconds, so an eighth attempt would have shown
        // itself.
        driver->JumpRealTime(100.0);
        driver->Step(3);
        EXPECT_EQ(scorePostsBegun, 7);
        EXPECT_EQ(LogCount("Error uploading score: "), 7);
    }
}

// A missing setting turns the web post off and is not treated as a failure: one log line, no error
// and no retry, while the local record is still saved.
TEST_F(HighscoreTest, WithoutAHostOrSaltNothingIsSentSaidOnceAndNotRetried)
{
    for (const char* missing : {"game_api_host", "score_salt"}) {
        SCOPED_TRACE(missing);
        StartCase();
        Serve();
        // Comes after Serve, which fills in both settings; the other one stays valid, so each is
        // shown to be enough alone.
        settings->Set(missing, "");
        OpenPanel(800);
        Click("SubmitButton");
        driver->Step(2);
        EXPECT_EQ(LogCount("Setting \"" + std::string(missing) + "\" is missing: Score post is off"), 1);
        EXPECT_EQ(LogCount("Error uploading score: "), 0) << "offline is no error";
        // The first retry would come after 5 seconds, so 40 is ample to expose one.
        driver->JumpRealTime(40.0);
        driver->Step(2);
        EXPECT_EQ(LogCount("Retrying score submit"), 0);
        EXPECT_TRUE(Posts().empty());
        // No initials were chosen here, so the wheels stand at "A".
        EXPECT_EQ(SaveManager::submitleaderboard.Value(), "AAA-800")
            << "the board and the saved post do not wait";
    }
}

TEST_F(HighscoreTest, LeavingTheSceneEndsTheRetries)
{
    settings->Set("game_api_host", "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()));
    settings->Set("score_salt", Salt);
    OpenPanel(800);
    Click("SubmitButton");
    WaitForRequests();
    ASSERT_EQ(LogCount("Retrying score submit in 5 seconds..."), 1);
    // Replaces the scene while the 5 second wait is pending, which must end the retry along with
    // the panel.
    Build("Elsewhere", [] {});
    driver->JumpRealTime(60.0);
    driver->Step(5);
    // The one error is from the attempt made before the scene changed.
    EXPECT_EQ(LogCount("Error uploading score: "), 1);
    EXPECT_EQ(platform::Http::Get().ActiveCount(), 0u);
}

TEST_F(HighscoreTest, ShareSheetsCarryTheTitleTheDistanceAndTheLink)
{
    settings->Set("app_link_url", "https://example.test/app");
    OpenPanel(1234);
    // The panel's share button and then the end screen's; the loop below relies on this order.
    Click("ShareScoreButton");
    Click("ShareEndButton");
    const auto& shares = platform::ShareSheet::Get().Shares();
    ASSERT_EQ(shares.size(), 2u);
    // Grouped while no localiser exists.
    const std::string body = "I just dropped Wobzel 1,234ft down the hill in Tumblezot! Can you beat that? "
                             "https://example.test/app";
    for (std::size_t i : {0u, 1u}) {
        const char* title = i == 0 ? "New best on Tumblezot!" : "Look how far I dropped!";
        // The title is passed both as subject and as title.
        EXPECT_EQ(shares[i].subject, title);
        EXPECT_EQ(shares[i].title, title);
        EXPECT_EQ(shares[i].text, body);
    }
    EXPECT_EQ(Events("highscore_share_clicked"), 1);
    EXPECT_EQ(Events("end_share_clicked"), 1);
}

// Positions are counted in letters, from 0 for A to 25 for Z. Far enough past an end they wrap by
// 26: -1.2 becomes 24.8 and snaps to 25, and 27 becomes 1. Half a letter past an end stays on that
// end.
TEST(InitialScrollBoxRuleTest, DragsPastAnEndWrapAndTheRestSnapToTheNearestLetter)
{
    struct Case {
        const char* what;
        float p;
        // The scroll value for the same position, held between 0 and 1: -1.2 gives 0, 27 gives 1
        // and 12.4 gives 0.496.
        float value;
        int letter;
    };
    for (Case c : {Case{"1.2 above A", -1.2f, 0.0f, 25}, Case{"2 above A", -2.0f, 0.0f, 24},
                   Case{"3 above A", -3.0f, 0.0f, 23}, Case{"half a letter above A", -0.5f, 0.0f, 0},
                   Case{"2 below Z", 27.0f, 1.0f, 1}, Case{"1.2 below Z", 26.2f, 1.0f, 0},
                   Case{"3 below Z", 28.0f, 1.0f, 2}, Case{"a little past Z", 25.5f, 1.0f, 25},
                   Case{"between letters", 12.4f, 12.4f / 25.0f, 12},
                   Case{"halfway between", 12.5f, 12.5f / 25.0f, 12}}) {
        // The exact tie at 12.5 is expected to go down to 12, not up to 13.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InitialScrollBox::NearestIndex(InitialScrollBox::SnapValue(c.p, c.value, 25), 25),
                  c.letter);
    }
}

// Covers both ways a wheel changes: a step by its arrows, which wraps at the ends, and a released
// drag, which picks the nearest letter.
TEST_F(HighscoreTest, WheelsStepWrapAndSnapAfterADrag)
{
    SaveManager::letter1.SetValue("B");
    SaveManager::letter2.SetValue("7");
    SaveManager::letter3.SetValue("Z");
    OpenPanel(500);
    InitialScrollBox& first = *Wheel("Scroll1");
    InitialScrollBox& second = *Wheel("Scroll2");
    InitialScrollBox& third = *Wheel("Scroll3");
    EXPECT_EQ(second.SelectedLetter, "A") << "a saved text that is no letter starts at A";
    first.GoUp();
    EXPECT_EQ(first.SelectedLetter, "A");
    first.GoUp();
    EXPECT_EQ(first.SelectedLetter, "Z");
    // A lies at scroll value 0 and Z at 1, so a wrap jumps from one end of the range to the other.
    EXPECT_FLOAT_EQ(first.ScrollArea->Value(), 1.0f);
    third.GoDown();
    EXPECT_EQ(third.SelectedLetter, "A");
    EXPECT_FLOAT_EQ(third.ScrollArea->Value(), 0.0f);

    // A drag that ends 1.2 letters above "A" comes round to "Z".
    engine::Transform* content = second.ScrollArea->contentContainer()->transform();
    // Stands in for a real drag: the next frame finds the wheel at rest after scrolling and snaps
    // it.
    second.wasScrolling = true;
    // One letter is 350 units high, so this is -420 units, or 1.2 letters before A.
    content->SetLocalPosition({0.0f, -1.2f * 350.0f, 0.0f});
    driver->Step(1);
    // The letter changes on the first frame, while the wheel is still on its way; a submit in
    // between would use the new letter.
    EXPECT_EQ(second.SelectedLetter, "Z");
    driver->RunFor(3.0);
    EXPECT_NEAR(second.ScrollArea->Value(), 1.0f, 0.01f) << "the wheel eases to its letter";
    EXPECT_EQ(LogCount("Cannot find sound"), 0);
}

// Goes through hit testing with screen points, so a button that is covered or out of place fails
// here although Click would still work it.
TEST_F(HighscoreTest, TapsStepTheWheelsAndSubmitThroughTheCamera)
{
    Serve();
    GameUIManager& h = OpenPanel(700);
    // Tap aims at where a node is at that moment, so the panel gets a second to come to rest.
    driver->RunFor(1.0);
    InitialScrollBox& first = *Wheel("Scroll1");
    EXPECT_EQ(Tap(first.DownButton->transform()), first.DownButton.Get());
    EXPECT_EQ(first.SelectedLetter, "B");
    engine::Transform* submit = h.highscorescreen->transform()->Find("Parallax/Container/SubmitButton");
    EXPECT_EQ(Tap(submit), submit->gameObject()->GetComponent<engine::TappableItem>());
    WaitForRequests();
    ASSERT_EQ(Posts().size(), 1u);
    // The step made by tapping must show in the posted name, not just on the wheel.
    EXPECT_EQ(Posts()[0].name, "BAA");
}

} // namespace
} // namespace tz
