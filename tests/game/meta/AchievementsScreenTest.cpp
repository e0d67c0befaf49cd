/*
 * Runs the achievements screen against a local score server and a fake game service and reads the
 * outcome back from its scene objects. Each test seeds saved values and the server's answer first,
 * because the screen picks them up while it opens. Tests that look at downloaded rows use Open(),
 * while those that do not depend on the reply pass false. Tables of cases reopen the screen, or
 * rerun one of its methods, under a trace that names the failing case. The saved values and fakes
 * are shared by all cases of a test, so each case sets again what it relies on.
 */
#include "AchievementsScreenFixture.h"

#include <functional>

#include "core/CoreScenes.h"
#include "core/LoadingController.h"
#include "core/StringConst.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/physics/Collider2D.h"
#include "engine/toolkit/TappableItem.h"
#include "meta/achievements/AchievementManager.h"
#include "support/SilentServer.h"

namespace tz {
namespace {

using Ui = AchievementsUIManager;

// The score text without its dot leader, and the number of ". " in front of it.
std::pair<std::string, int> SplitDots(std::string score)
{
    int dots = 0;
    // Only a pair at the very start counts, so ". . 1234ft" gives "1234ft" and 2, and a dot
    // further inside the score stays.
    while (score.rfind(". ", 0) == 0) {
        score.erase(0, 2);
        ++dots;
    }
    return {score, dots};
}

// The helpers look their objects up at each call, because every Open() builds the scene anew and a
// kept pointer would belong to the previous one.
class AchievementsScreenTest : public AchievementsScreenFixture {
protected:
    engine::GameObject* OwnEntry() { return driver->Find("PlayerLeaderboard"); }
    engine::ToolkitSprite* Toggle()
    {
        return driver->Find(Ui::GooglePlayButton)->GetComponent<engine::ToolkitSprite>();
    }
    bool ToggleTakesTaps()
    {
        return driver->Find(Ui::GooglePlayButton)->GetComponent<engine::Collider2D>()->enabled();
    }
    // The count runs on from the start of the test, so callers compare it with a running total and
    // not with 1 per tap.
    int TapSounds()
    {
        return Eng().Service<engine::AudioService>().recorder().Count(engine::AudioCall::PlayOneShot,
                                                                      Ui::TapSound);
    }
};

} // namespace

// One screen serves all cases and only SetupPlayerLeaderboard runs again, so text left over from
// the case before would fail the next one. Daily mode takes the name from the three saved letters
// and the score from the best of the day; otherwise both come from the post.
TEST_F(AchievementsScreenTest, OwnEntryFromTheDaysBestOrTheLastPost)
{
    struct Case {
        const char* name;
        bool dailyMode;
        int dailyBest;
        std::string post;
        std::string player;
        std::string score; // without the dot leader
        bool noScore;
        bool dots;
    };
    // The post is split at its dash: "ABC-1234" gives the player "ABC" and the score "1234ft".
    // Without a dash the whole post is the player and no dots are drawn, while "ABC-12x4" loses
    // its score but keeps the dots.
    const Case cases[] = {
        {"daily mode without a best of the day", true, 0, "ABC-1234", "", "", true, false},
        {"daily mode with a best of the day", true, 5000, "ABC-1234", "XYZ", "5000ft", false, true},
        {"no post yet", false, 0, "", "", "", true, false},
        {"a post", false, 0, "ABC-1234", "ABC", "1234ft", false, true},
        {"a post too wide for dots", false, 0, "WWWWWWWWWWWW-1234", "WWWWWWWWWWWW", "1234ft", false, false},
        {"a post without its dash", false, 0, "ABC", "ABC", "", false, false},
        {"a post whose score is no whole number", false, 0, "ABC-12x4", "ABC", "", false, true},
    };
    // The letters differ from every post's name, so the player shown tells which source was used.
    SaveManager::letter1.SetValue("X");
    SaveManager::letter2.SetValue("Y");
    SaveManager::letter3.SetValue("Z");
    Ui* screen = Open(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EconomyLoader::DailyScoreMode = c.dailyMode;
        SaveManager::SetDailyScore(c.dailyBest, 0);
        // A best of 0 in the table stands for no best at all, so the zero just written is
        // withdrawn again.
        if (c.dailyBest == 0) {
            SaveManager::ResetDailyScore();
        }
        // The post is stored in daily mode too, which shows that it is ignored there.
        SaveManager::submitleaderboard.SetValue(c.post);
        screen->SetupPlayerLeaderboard();

        EXPECT_EQ(TextOf(OwnEntry(), "Player"), c.player);
        auto [score, dots] = SplitDots(TextOf(OwnEntry(), "Score"));
        EXPECT_EQ(score, c.score);
        EXPECT_EQ(TextOf(OwnEntry(), "NoScore"), c.noScore ? "EARN YOUR PLACE!" : "");
        // Only the presence of dots is compared, as their number depends on the measured widths of
        // the texts.
        EXPECT_EQ(dots > 0, c.dots) << dots;
        if (c.dots) {
            // With dots, both texts together must reach the full leader width, and a count below
            // the cap shows that the width ended the leader and not the cap.
            EXPECT_GE(TextWidth(OwnEntry(), "Player") + TextWidth(OwnEntry(), "Score"), Ui::DotLeaderWidth);
            EXPECT_LT(dots, Ui::MaxDots);
        }
    }
}

// The personal best is grouped by thousands, 12345 becoming "12,345ft", while the own entry's
// score stays ungrouped.
TEST_F(AchievementsScreenTest, PersonalBestAndUnitsAsStoredForTheListedLanguages)
{
    EconomyLoader::DailyScoreMode = false;
    SaveManager::highscore.SetValue(12345);
    SaveManager::submitleaderboard.SetValue("ABC-1234");
    Open(false);
    EXPECT_EQ(TextOf(driver->Find("PlayerPersonalBest"), "PBNum"), "12,345ft");
    EXPECT_EQ(SplitDots(TextOf(OwnEntry(), "Score")).first, "1234ft");

    // The language list is set inside the scene's builder, ahead of the frames in which the screen
    // fills its texts. With "en" on the list the unit is dropped, so "1234ft" becomes "1234".
    Eng().RegisterScene(
        "NoUnits", [](engine::Scene&) { AchievementsScene::Build()->doNotLocalizeDistanceFor = "de,en"; });
    Eng().LoadScene("NoUnits");
    driver->Step(2);
    EXPECT_FALSE(Screen()->localizeUnits);
    EXPECT_EQ(SplitDots(TextOf(OwnEntry(), "Score")).first, "1234");
}

TEST(AchievementsDotLeader, CountsUpToTheWidthAndStopsAtTheCap)
{
    struct Case {
        const char* name;
        // Takes a number of dots and returns the width the texts would have with them.
        std::function<float(int)> width;
        int dots;
    };
    // The count is the smallest number of dots that reaches the width: with 300 + 26n, six dots
    // give 456 and seven give 482, so 7 is the answer for a width of 470. The cap ends the count
    // when dots add nothing, and a width of 0 gives no dots instead of running up to the cap.
    const Case cases[] = {
        {"short texts", [](int n) { return 300.0f + 26.0f * static_cast<float>(n); }, 7},
        {"exactly the width", [](int) { return 470.0f; }, 0},
        {"wider than the width", [](int) { return 600.0f; }, 0},
        {"dots that add no width", [](int) { return 100.0f; }, Ui::MaxDots},
        {"nothing measurable", [](int) { return 0.0f; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ui::DotLeaderCount(c.width, Ui::DotLeaderWidth), c.dots);
    }
}

// The hill is counted from 0 in the game and from 1 in the address, so hill 0 asks for /scores/1/
// and hill 1 for /scores/2/. The same digits are expected after the question mark each time, which
// needs a clock that stands still during the test.
TEST_F(AchievementsScreenTest, TopListAddressOfEitherHillCarriesTheLocalTime)
{
    for (int hill : {0, 1}) {
        SCOPED_TRACE(hill);
        SaveManager::currentWorld = hill;
        Open();
        // Stops the test here, because back() on an empty list is undefined.
        ASSERT_FALSE(server.Targets().empty());
        EXPECT_EQ(server.Targets().back(), "/scores/" + std::to_string(hill + 1) + "/?2024030514070945");
    }
    // The request can also be built without a screen, and then shows the server's base address in
    // front of the same path.
    auto request = Ui::TopListDownload(0);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->FullUrl(), server.Url() + "/scores/1/?2024030514070945");
}

// Covers what a reply may hold: usable entries, none, something that is no list, entries with
// gaps, and a failed status. A bad reply costs rows and one log line, and the screen still opens.
TEST_F(AchievementsScreenTest, TopListRepliesBecomeRankedFadingRowsOrNone)
{
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::vector<std::pair<std::string, std::string>> rows; // player, score without dots
        std::vector<std::string> names;
        // Start of the one log line expected, or null when the visit must not log any warning.
        const char* logged;
    };
    // An entry without a score is skipped but keeps its rank: BOB, second in the reply, stays "2.
    // BOB" with the row name "1", yet stands in the first row's place. Status 500 gives no rows
    // although its body would parse.
    const Case cases[] = {
        {"two entries",
         200,
         R"([{"name":"ANN","score":12000},{"name":"BOB","score":900}])",
         {{"1. ANN", "12000ft"}, {"2. BOB", "900ft"}},
         {"0", "1"},
         nullptr},
        {"empty list", 200, "[]", {}, {}, nullptr},
        {"error page", 200, "<html><body>Sign in to the Wi-Fi</body></html>", {}, {}, "Top list reply: "},
        {"object", 200, "{}", {}, {}, "Top list reply: "},
        {"numbers", 200, "[1,2]", {}, {}, "Top list reply: "},
        {"missing fields",
         200,
         R"([{"name":"ANN"},{"name":"BOB","score":5}])",
         {{"2. BOB", "5ft"}},
         {"1"},
         "Top list reply: "},
        {"markup in a name",
         200,
         R"([{"name":"<b>Z</b>","score":5}])",
         {{"1. <b>Z</b>", "5ft"}},
         {"0"},
         nullptr},
        {"server error", 500, R"([{"name":"ANN","score":1}])", {}, {}, "Error Downloading Leaderboards: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer and the log capture are both in place before the screen opens, since the
        // download starts with it.
        server.Answer(c.status, c.body);
        engine::LogCapture log;
        Ui* screen = Open();
        std::vector<engine::GameObject*> rows = Rows(screen->LeaderboardScrollArea.Get());
        // The loop below indexes both lists by the same i, so unequal sizes must end the test
        // here.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->name(), c.names[i]);
            EXPECT_EQ(TextOf(rows[i], "Player"), c.rows[i].first);
            EXPECT_EQ(SplitDots(TextOf(rows[i], "Score")).first, c.rows[i].second);
            // Names come from players, so inline styling is off and "<b>Z</b>" is drawn as typed.
            EXPECT_FALSE(TextAt(rows[i], "Player")->inlineStyling);
            const engine::Vec3 at = rows[i]->transform()->localPosition();
            // The place follows the number of rows shown, not the rank, so a skipped entry leaves
            // no gap.
            EXPECT_FLOAT_EQ(at.y, Ui::TopListRowTop + Ui::TopListRowStep * static_cast<float>(i));
            EXPECT_FLOAT_EQ(at.z, Ui::TopListRowZ);
        }
        if (c.logged != nullptr) {
            EXPECT_EQ(LinesStartingWith(log, c.logged), 1);
        } else {
            EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
        }
        // At most two rows are shown here, too few to scroll, so neither arrow appears.
        EXPECT_FALSE(driver->Find("TopArrow")->activeSelf());
        EXPECT_FALSE(driver->Find("BottomArrow")->activeSelf());
    }
}

TEST_F(AchievementsScreenTest, TopListRowsFadeInAndLongListsShowTheirArrows)
{
    std::string body = "[";
    // Every entry but the first is preceded by a comma, and the closing bracket follows when the
    // answer is set. Scores fall from 50000 to 49989.
    for (int i = 0; i < 12; ++i) {
        body += (i ? "," : "") + std::string(R"({"name":"PLAYER WITH A VERY LONG NAME )") +
                std::to_string(i) + R"(","score":)" + std::to_string(50000 - i) + "}";
    }
    server.Answer(200, body + "]");
    Ui* screen = Open();
    engine::ScrollableArea* area = screen->LeaderboardScrollArea.Get();
    std::vector<engine::GameObject*> rows = Rows(area);
    ASSERT_EQ(rows.size(), 12u);
    engine::TextMesh* player = TextAt(rows[0], "Player");
    // Checked straight after opening, while the fade has hardly begun; running on before this line
    // would let it finish.
    EXPECT_LT(player->color().a, 0.5f);
    EXPECT_LE(TextWidth(rows[0], "Player"), Ui::TopListPlayerWidth);
    // The long name is shortened at its end, so the rank and the first letters survive.
    EXPECT_EQ(TextOf(rows[0], "Player").rfind("1. PLAYER", 0), 0u);
    driver->RunFor(0.55);
    EXPECT_FLOAT_EQ(player->color().a, 1.0f);

    // The list must be longer than its visible part, or the arrow checks below would have nothing
    // to show.
    EXPECT_GT(area->ContentLength(), area->VisibleAreaLength());
    EXPECT_FALSE(driver->Find("TopArrow")->activeSelf());
    EXPECT_TRUE(driver->Find("BottomArrow")->activeSelf());
    // Value 1 is the far end of the list. The arrows follow in the next frame, hence the step
    // before they are read.
    area->SetValue(1.0f);
    driver->Step();
    EXPECT_TRUE(driver->Find("TopArrow")->activeSelf());
    EXPECT_FALSE(driver->Find("BottomArrow")->activeSelf());
}

// Each host is visited twice, to tell what is logged at each visit from what is logged once. A
// connection that fails logs per visit; a missing host logs a single line and tries nothing.
TEST_F(AchievementsScreenTest, WithoutAHostOrAnAnswerInTimeTheFailureIsLoggedOnce)
{
    struct Case {
        const char* name;
        std::string host;
        int failureLines; // "Error Downloading Leaderboards: " lines per visit
        int offLines;     // the missing setting's line over both visits
    };
    // A host that takes the connection and never answers ends at the query's time limit, kept short here.
    SilentServer silent;
    platform::HttpLimits limits;
    limits.querySeconds = 0.3;
    platform::Http::Get().SetLimits(limits);
    // The two loopback hosts are plain http and are still tried, as their failure lines show. The
    // other plain http host produces neither line.
    const Case cases[] = {
        {"no host", "", 0, 1},
        {"plain http elsewhere", "http://scores.example.test", 0, 0},
        {"connection refused", "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()), 1, 0},
        {"never answers", silent.Url(), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Settings::Get().Set("game_api_host", c.host);
        engine::LogCapture log;
        for (int visit = 0; visit < 2; ++visit) {
            // The log spans both visits, so the lines of earlier visits are subtracted to get this
            // visit's own.
            const int before = LinesStartingWith(log, "Error Downloading Leaderboards: ");
            Ui* screen = Open();
            EXPECT_EQ(LinesStartingWith(log, "Error Downloading Leaderboards: ") - before, c.failureLines);
            EXPECT_TRUE(Rows(screen->LeaderboardScrollArea.Get()).empty());
            EXPECT_FALSE(driver->Find("BottomArrow")->activeSelf());
        }
        EXPECT_EQ(log.Count("Setting \"game_api_host\" is missing: Top list is off"), c.offLines)
            << "offline is said once, not per visit";
    }
    EXPECT_TRUE(server.Targets().empty());
}

TEST_F(AchievementsScreenTest, LeavingTheScreenCancelsTheDownload)
{
    auto transport = std::make_unique<platform::FakeHttpTransport>();
    // The transport is moved into the Http object below, which owns it from then on. This pointer
    // is good only while that object stays installed.
    platform::FakeHttpTransport* network = transport.get();
    // The route has to leave the request unanswered, as the pending count below confirms; a
    // finished download would leave nothing to cancel.
    network->AddRoute({"GET", server.Url() + "/scores/*", 200, {}, "[]", -1});
    platform::Http::Install(std::make_unique<platform::Http>(std::move(transport)));
    Open(false);
    ASSERT_EQ(network->Requests().size(), 1u);
    EXPECT_EQ(network->PendingCount(), 1u);

    Eng().LoadScene("Elsewhere");
    driver->Step(2);
    // The cancel is checked at both ends: the transport was told of it, and Http holds no active
    // request any more.
    EXPECT_EQ(network->Cancelled().size(), 1u);
    EXPECT_EQ(network->PendingCount(), 0u);
    EXPECT_EQ(platform::Http::Get().ActiveCount(), 0u);
}

TEST_F(AchievementsScreenTest, EveryAchievementOfTheHillThenOfBothHills)
{
    SaveManager::achievement_stars_b.SetValue(true);
    SaveManager::achievement_fly_rides.SetValue(true);
    SaveManager::bean.SetValue(1);
    for (int hill : {0, 1}) {
        SCOPED_TRACE(hill);
        SaveManager::currentWorld = hill;
        Ui* screen = Open(false);
        std::vector<engine::GameObject*> rows = Rows(screen->AchievementScrollArea.Get());
        const auto& table =
            hill == 0 ? AchievementFunctions::Achievements : AchievementFunctions::AchievementsW2;
        // The rows and the two tables are counted separately, so a lost row and a lost table entry
        // each show up.
        ASSERT_EQ(rows.size(), 61u);
        ASSERT_EQ(table.size() + AchievementFunctions::AchievementsGlobal.size(), 61u);
        std::size_t i = 0;
        // The hill's own table comes first and the shared one after it, with i running on through
        // both, so places and borders continue without a break.
        const std::vector<const AchievementFunctions::AchievementTable*> parts = {
            &table, &AchievementFunctions::AchievementsGlobal};
        for (const auto* part : parts) {
            for (const auto& [id, data] : *part) {
                engine::GameObject* row = rows[i];
                EXPECT_EQ(row->name(), id);
                // Rows go down in steps of 290: the first stands at 605, the second at 315, the
                // third at 25.
                EXPECT_EQ(row->transform()->localPosition(),
                          engine::Vec3(0.0f, 605.0f - 290.0f * static_cast<float>(i), -1.0f));
                auto* border =
                    row->transform()->Find("Border")->gameObject()->GetComponent<engine::ToolkitSprite>();
                // Three borders take turns: rows 0, 1 and 2 get Border1 to Border3, and row 3
                // starts again with Border1.
                EXPECT_EQ(border->spriteName(), "Border" + std::to_string(i % 3 + 1));
                EXPECT_EQ(TextOf(row, "Title"), data.Title);
                EXPECT_EQ(TextOf(row, "Body"), data.Body);
                const bool earned = id == "achievement_stars_b" || id == "achievement_fly_rides";
                EXPECT_EQ(row->transform()->Find("Earned")->gameObject()->activeInHierarchy(), earned) << id;
                // The state in the hierarchy is read because the award text can be hidden through
                // its parent "Locked" while being active itself.
                EXPECT_EQ(row->transform()->Find("Locked/Earnings")->gameObject()->activeInHierarchy(),
                          !earned)
                    << id;
                // The first drop does not show its table award: its figure depends on the bean's
                // tier, set to 1 above.
                const int award = id == StringConst::Achieve::first_drop ? 200 : data.Earnings;
                EXPECT_EQ(TextOf(row, "Locked/Earnings"), std::to_string(award)) << id;
                ++i;
            }
        }
        engine::ScrollableArea* area = screen->AchievementScrollArea.Get();
        // The stored length must equal a fresh measurement, or the list would scroll too far or
        // stop short.
        EXPECT_FLOAT_EQ(area->ContentLength(), area->MeasureContentLength());
        EXPECT_GT(area->ContentLength(), area->VisibleAreaLength());
    }
    // At bean tier 0 the first drop shows the bean's first price.
    SaveManager::bean.SetValue(0);
    SaveManager::currentWorld = 0;
    Ui* screen = Open(false);
    // The first drop is the last row of the list, hence back().
    EXPECT_EQ(TextOf(Rows(screen->AchievementScrollArea.Get()).back(), "Locked/Earnings"),
              std::to_string(BeanFirstPrice));
}

TEST_F(AchievementsScreenTest, CyclingChangesTheOwnEntryBestAndHeadersNotTheLists)
{
    EconomyLoader::DailyScoreMode = false;
    SaveManager::submitleaderboard.SetValue("ABC-1000");
    SaveManager::submitleaderboard_w2.SetValue("DEF-2000");
    SaveManager::highscore.SetValue(1500);
    SaveManager::highscore_w2.SetValue(2500);
    server.Answer(200, R"([{"name":"ANN","score":7}])");
    Ui* screen = Open();
    // Kept to compare addresses later: the same object at the front after each tap means the list
    // was not rebuilt.
    engine::GameObject* firstRow = Rows(screen->AchievementScrollArea.Get()).front();
    ASSERT_EQ(firstRow->name(), "achievement_stars_a");
    ASSERT_EQ(Rows(screen->LeaderboardScrollArea.Get()).size(), 1u);

    struct Step {
        const char* button;
        int hill;
        const char* player;
        const char* best;
        const char* header;
    };
    // With two hills both directions wrap round, so forward and backward each lead from hill 0 to
    // hill 1 and back again.
    const Step steps[] = {
        {Ui::CycleWorldForwardButton, 1, "DEF", "2,500ft", "HILL 2"},
        {Ui::CycleWorldForwardButton, 0, "ABC", "1,500ft", "HILL 1"},
        {Ui::CycleWorldBackwardButton, 1, "DEF", "2,500ft", "HILL 2"},
        {Ui::CycleWorldBackwardButton, 0, "ABC", "1,500ft", "HILL 1"},
    };
    int taps = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.button) + " to hill " + std::to_string(step.hill));
        Tap(step.button);
        EXPECT_EQ(TapSounds(), ++taps);
        EXPECT_EQ(screen->currentWorld, step.hill);
        EXPECT_EQ(TextOf(OwnEntry(), "Player"), step.player);
        EXPECT_EQ(TextOf(driver->Find("PlayerPersonalBest"), "PBNum"), step.best);
        EXPECT_EQ(TextOf(driver->Find("WorldHeader")), step.header);
        EXPECT_EQ(TextOf(driver->Find("LeaderWorldHeader")), step.header);
        EXPECT_EQ(Rows(screen->AchievementScrollArea.Get()).front(), firstRow);
        EXPECT_EQ(Rows(screen->LeaderboardScrollArea.Get()).size(), 1u);
    }
    // The single request is the one made on opening; four changes of hill have added none.
    EXPECT_EQ(server.Targets().size(), 1u);
    EXPECT_EQ(SaveManager::currentWorld, 0);
    // Only hills 0 and 1 exist, so 2 is ignored and the screen stays on hill 0.
    screen->UpdateWorld(2);
    EXPECT_EQ(screen->currentWorld, 0);
}

TEST_F(AchievementsScreenTest, HeadersAndTheCatchUpOnTheFirstVisitOnly)
{
    EconomyLoader::DailyScoreMode = true;
    SaveManager::achievement_stars_a.SetValue(true);
    SaveManager::achievement_first_drop.SetValue(true);
    Open(false);
    EXPECT_EQ(TextOf(driver->Find("LeaderHeader")), "TODAY'S TOP SCORES");
    EXPECT_EQ(TextOf(driver->Find("WorldHeader")), "HILL 1");
    // Only the bound achievement reaches the platform.
    EXPECT_EQ(gameService->unlockRequests, std::vector<std::string>{"achievement_stars_a"});
    EXPECT_TRUE(Ui::achievementsResynced);
    EXPECT_EQ(serverTimeRequests, 1);

    // The service forgets the unlock, so it alone would no longer hold back a second request. The
    // count staying at 1 rests on the static flag, which outlives the scene.
    gameService->unlocked.clear();
    EconomyLoader::DailyScoreMode = false;
    Open(false);
    EXPECT_EQ(gameService->unlockRequests.size(), 1u);
    EXPECT_EQ(TextOf(driver->Find("LeaderHeader")), "TOP SCORES");
}

// While a sign-in is open the toggle ignores taps, and each way it can end, including no answer at
// all, must release it.
TEST_F(AchievementsScreenTest, TheSignInToggleNeverStaysDead)
{
    struct Case {
        const char* name;
        bool signedIn;
        bool answer;
        bool succeeds;
        double wait;      // real seconds after the tap before the toggle takes taps again
        bool signedAfter; // shown afterwards
    };
    const Case cases[] = {
        {"signed in: signs out", true, true, true, 0.0, false},
        {"sign-in succeeds", false, true, true, 0.0, true},
        {"sign-in fails", false, true, false, 0.0, false},
        {"sign-in never answers", false, false, false, Ui::SignInAnswerSeconds, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameService->signedIn = c.signedIn;
        gameService->answerSignIn = c.answer;
        gameService->signInSucceeds = c.succeeds;
        gameService->signInCalls.clear();
        gameService->signOutCalls = 0;
        Open(false);
        EXPECT_FLOAT_EQ(Toggle()->color().a, c.signedIn ? 1.0f : Ui::SignedOutAlpha);

        Tap(Ui::GooglePlayButton);
        if (c.signedIn) {
            EXPECT_EQ(gameService->signOutCalls, 1);
            EXPECT_TRUE(ToggleTakesTaps());
        } else {
            // The sign-in's answer comes in a later frame's pump; until then taps are ignored.
            ASSERT_EQ(gameService->signInCalls, std::vector<bool>{true});
            if (c.answer) {
                driver->Step();
            } else {
                EXPECT_FALSE(ToggleTakesTaps());
                Tap(Ui::GooglePlayButton);
                EXPECT_EQ(gameService->signInCalls.size(), 1u);
                // The time limit is approached from both sides: half a second before it the toggle
                // is still locked, and the remaining half releases it. The jump only moves the
                // clock, so a step must follow for the screen to notice.
                driver->JumpRealTime(c.wait - 0.5);
                driver->Step();
                EXPECT_FALSE(ToggleTakesTaps());
                driver->JumpRealTime(0.5);
                driver->Step();
            }
            EXPECT_TRUE(ToggleTakesTaps());
        }
        EXPECT_FLOAT_EQ(Toggle()->color().a, c.signedAfter ? 1.0f : Ui::SignedOutAlpha);
    }
}

TEST_F(AchievementsScreenTest, TheToggleFollowsTheSignedInStateAndTheCloudsStart)
{
    Ui* screen = Open(false);
    EXPECT_FLOAT_EQ(Toggle()->color().a, Ui::SignedOutAlpha);
    // Signed in elsewhere: the poll shows it within 2.5 s.
    gameService->signedIn = true;
    driver->RunFor(Ui::SignInPollSeconds + 0.1);
    EXPECT_FLOAT_EQ(Toggle()->color().a, 1.0f);
    EXPECT_TRUE(screen->lastCloudSignInState);

    // The cloud's initialisation makes the toggle touchable again.
    gameService->answerSignIn = false;
    // The state has to be signed out again, or SignInOut would sign out at once and never lock the
    // toggle.
    gameService->signedIn = false;
    screen->SignInOut();
    EXPECT_FALSE(ToggleTakesTaps());
    platform::CloudSave::Get().Initialise(true, true, false);
    driver->Step(3);
    EXPECT_TRUE(ToggleTakesTaps());
}

TEST_F(AchievementsScreenTest, TheOverlayAndTheWayBack)
{
    // Empty scenes are enough here, as only the name of the active scene is checked.
    Eng().RegisterScene(LoadingController::LoadingSceneName, [](engine::Scene&) {});
    Eng().RegisterScene(StringConst::Scenes::Title, [](engine::Scene&) {});
    CoreScenes::BuildLoader();
    Open(false);
    Tap(Ui::GamecenterButton);
    EXPECT_EQ(gameService->overlayCalls, 1);
    EXPECT_EQ(TapSounds(), 1);

    Tap(Ui::BackButton);
    EXPECT_EQ(TapSounds(), 2);
    // The way back goes through the loader and takes several frames, so the test waits for the
    // title for up to 5 seconds.
    EXPECT_TRUE(driver->RunUntil([this] { return Eng().ActiveSceneName() == StringConst::Scenes::Title; },
                                 5.0, "the title"));
}

// The screen's builder gives every button it makes its action: none is dead.
TEST_F(AchievementsScreenTest, EveryButtonTheScreenBuildsHasAnAction)
{
    AchievementsUIManager* screen = Open(false);
    // The fixed count keeps the loop below from passing on an empty list.
    EXPECT_EQ(screen->items.size(), 5u);
    for (const auto& item : screen->items) {
        ASSERT_TRUE(item);
        const std::string& name = item->gameObject()->name();
        // Actions are looked up by the object's name, so renaming a button without its action
        // fails here.
        EXPECT_TRUE(screen->HasButtonAction(name)) << name;
    }
}

} // namespace tz
