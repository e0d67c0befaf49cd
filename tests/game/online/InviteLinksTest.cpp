/*
 * Checks invite links in both directions: taking an inviter's uid from a link that opened the app,
 * and creating a link for the signed-in player and sharing it. A received inviter is held on the
 * bridge until the bridge is ready and a scene name is set, and is then handled as a friend
 * request. Creation builds a request from the installed settings, sends it to a hosted or a local
 * service, and turns the reply into a result, a log line and perhaps a share. The fixture's
 * helpers set up those scenes and settings, and an HTTP server run by the test plays the hosted
 * service.
 */
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OnlineFixture.h"
#include "core/LoadingController.h"
#include "platform/LocalLinkService.h"
#include "platform/Settings.h"
#include "platform/ShareSheet.h"
#include "presentation/Localizer.h"
#include "store/sweepstakes/SweepstakesView_Entered.h"
#include "store/sweepstakes/SweepstakesView_SignUp.h"
#include "support/LocalHttpServer.h"

namespace tz {
namespace {

// Ends in a slash, so the tests append the link's path to it directly.
constexpr const char* linkBase = "https://tz.example.test/";
// Must arrive in the request's query and header, and must not show up in the log.
constexpr const char* serviceKey = "abcDEF123456ghiJKL789012";

// An empty inviter means that the link is refused; the name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct IntakeCase {
    const char* name;
    std::string url;
    std::optional<std::string> inviter;
};

class InviteIntakeTest : public ::testing::TestWithParam<IntakeCase> {};

// InviterFromLink is called on the class, so no bridge or store is needed. In the rows, the part
// before the last slash has to be "invite", and what follows has to be a plain uid; a query, an
// escape or a dash after it refuses the whole link instead of being cut off.
TEST_P(InviteIntakeTest, TakesOnlyAnInviteWithAValidUid)
{
    EXPECT_EQ(FirebaseManager::InviterFromLink(GetParam().url), GetParam().inviter);
}

// The last two rows mark the length limit: a uid of 128 characters is taken, one of 129 is
// refused. A link ending in "invite/" leaves an empty uid, which is refused too.
INSTANTIATE_TEST_SUITE_P(
    Links, InviteIntakeTest,
    ::testing::Values(IntakeCase{"Invite", "https://tz.example.test/invite/Abc123XYZ", "Abc123XYZ"},
                      IntakeCase{"DeeperInvite", "https://tz.example.test/a/b/invite/u1", "u1"},
                      IntakeCase{"OtherPart", "https://tz.example.test/share/Abc123", std::nullopt},
                      IntakeCase{"InviteLast", "https://tz.example.test/invite/", std::nullopt},
                      IntakeCase{"NoSlash", "invite", std::nullopt}, IntakeCase{"Empty", "", std::nullopt},
                      IntakeCase{"Query", "https://tz.example.test/invite/Abc?x=1", std::nullopt},
                      IntakeCase{"PathTricks", "https://tz.example.test/invite/..%2Fusers", std::nullopt},
                      IntakeCase{"Dash", "https://tz.example.test/invite/abc-def", std::nullopt},
                      IntakeCase{"TooLong", "https://x/invite/" + std::string(129, 'a'), std::nullopt},
                      IntakeCase{"Longest", "https://x/invite/" + std::string(128, 'a'),
                                 std::string(128, 'a')}),
    [](const ::testing::TestParamInfo<IntakeCase>& param) { return std::string(param.param.name); });

class InviteLinksTest : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // Shares recorded by one test must not count in the next, so the sheet is reset before and
        // after each. Null still leaves a usable sheet, as the tests read Shares through Get
        // afterwards.
        platform::ShareSheet::Install(nullptr);
    }
    void TearDown() override
    {
        platform::ShareSheet::Install(nullptr);
        OnlineFixture::TearDown();
    }

    // An empty host leaves the host setting out, which selects the local link service. The
    // settings are replaced as a whole, so a second call in the same test keeps nothing from the
    // first.
    void UseLinkSettings(const std::string& host)
    {
        auto settings = std::make_unique<platform::Settings>();
        settings->Set(FirebaseManager::InviteLinkBaseSetting, linkBase);
        settings->Set(FirebaseManager::DeepLinkKeySetting, serviceKey);
        if (!host.empty()) {
            settings->Set(FirebaseManager::DeepLinkHostSetting, host);
        }
        // The creation test compares these values one by one with the body that the server
        // received.
        settings->Set("android_cert_fingerprint", "AA:BB");
        settings->Set("android_package_name", "test.tumblezot");
        settings->Set("ios_bundle_id", "test.bundle");
        settings->Set("ios_team_id", "TEAM1");
        settings->Set("ios_app_store_id", "123");
        settings->Set("invite_fallback_url", "https://tz.example.test/get");
        platform::Settings::Install(std::move(settings));
    }

    // The loader of the running app, after its first scene change to `scene`.
    LoadingController& SceneLoader(const std::string& scene)
    {
        // Made on first use and then reused. Setting the scene name is all it takes to look like a
        // finished scene change; no scene is loaded here.
        if (!loader) {
            loader = driver->engine().CreateObject("Loader")->AddComponent<LoadingController>();
        }
        loader->currSceneName = scene;
        return *loader;
    }

    // Collects the outcomes of CreateDynamicLink.
    std::vector<bool> WatchCreation()
    {
        results.clear();
        // Outcomes arrive on later frames, so tests run the driver until this member has filled.
        Bridge().OnCreateDynamicLink.Add([this](bool ok) { results.push_back(ok); });
        return results;
    }

    // Belongs to its game object, not to the fixture; null until SceneLoader is first called.
    LoadingController* loader = nullptr;
    std::vector<bool> results;
};

// Holds back one condition at a time: first a scene without a started bridge, then a started
// bridge without a scene, and last both together. Only the last may release the held invite.
TEST_F(InviteLinksTest, AHeldInviteWaitsForTheBridgeAndTheFirstSceneThenOpensTheAirstrikeScene)
{
    // Player b has to exist in the store before a's run, since the friendship is also written to
    // b's record.
    const std::string b = MakePlayer("b");
    NewRun("a");
    // Two links before the bridge is ready: the later inviter is the one held.
    Bridge().ReceiveDynamicLink(std::string(linkBase) + "invite/Someone1");
    Bridge().ReceiveDynamicLink(std::string(linkBase) + "invite/" + b);
    // Neither this link nor the next gives a valid inviter, so neither may push out the one
    // already held.
    Bridge().ReceiveDynamicLink(std::string(linkBase) + "share/Other1");
    Bridge().ReceiveDynamicLink("https://x/invite/bad\nid");
    ASSERT_TRUE(Bridge().queuedDynamicLink);
    EXPECT_EQ(Bridge().queuedDynamicLink->FriendID, b);
    // Each link is logged, also the two that are refused.
    EXPECT_EQ(log.Count("Received Dynamic Link: "), 4);
    // The line break is logged as a question mark, which keeps the link on one log line.
    EXPECT_TRUE(log.Contains("Received Dynamic Link: https://x/invite/bad?id"));

    SceneLoader("Title");
    driver->Step(3);
    // Not ready yet: the bridge has not started.
    EXPECT_TRUE(Bridge().queuedDynamicLink);
    // Takes the scene away before the bridge starts, or both conditions would be met too early.
    loader->currSceneName.clear();
    ASSERT_TRUE(StartUntilReady());
    driver->Step(3);
    EXPECT_TRUE(Bridge().queuedDynamicLink) << "no scene change has finished";

    SceneLoader("Title");
    driver->Step(1);
    EXPECT_FALSE(Bridge().queuedDynamicLink);
    EXPECT_TRUE(log.Contains("LOADER: Starting normal load to Airstrike"));
    ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("Add Friend Success!"); }, 2.0));
    const std::string a = *FirebaseManager::GetCurrentUserID();
    // An absent document becomes an empty object, so the check fails plainly instead of reading an
    // empty optional.
    EXPECT_TRUE(Document("users/" + a + "/data/friends").value_or(engine::JsonValue::object()).contains(b));
    EXPECT_TRUE(Document("users/" + b + "/data/friends").value_or(engine::JsonValue::object()).contains(a));
}

// Player a is made last and is therefore the one signed in. With "Game" as the current scene, the
// friend is added in place and the run is not interrupted by a load.
TEST_F(InviteLinksTest, DuringARunTheFriendIsAddedWithoutASceneChange)
{
    const std::string b = MakePlayer("b");
    MakePlayer("a");
    SceneLoader("Game");
    Bridge().ReceiveDynamicLink(std::string(linkBase) + "invite/" + b);
    ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("Add Friend Success!"); }, 2.0));
    EXPECT_FALSE(log.Contains("LOADER: Starting normal load"));
}

// The invite is used up even though it is refused: nothing stays held, the refusal is reported
// once, and the scene opens as for any other invite.
TEST_F(InviteLinksTest, OnesOwnLinkIsRefusedAndTheAirstrikeSceneStillOpens)
{
    const std::string a = MakePlayer("a");
    SceneLoader("Title");
    Bridge().ReceiveDynamicLink(std::string(linkBase) + "invite/" + a);
    driver->Step(2);
    EXPECT_FALSE(Bridge().queuedDynamicLink);
    EXPECT_EQ(EventNames({"airstrike_not_yourself"}).size(), 1u);
    EXPECT_TRUE(log.Contains("LOADER: Starting normal load to Airstrike"));
}

TEST_F(InviteLinksTest, TheLaunchAddressAndTheDeepLinkEventReachTheBridge)
{
    const std::string b = MakePlayer("b");
    NewRun("a");
    // Has to be set before the bridge is created by the instance call below, as the launch address
    // is picked up when it starts.
    driver->engine().openUrl = std::string(linkBase) + "invite/" + b;
    FirebaseManager::instance();
    driver->Step(1);
    ASSERT_TRUE(Bridge().queuedDynamicLink);
    EXPECT_EQ(Bridge().queuedDynamicLink->FriendID, b);
    // Checked without a step in between: the event reaches the bridge at once, and the later
    // inviter replaces the held one.
    driver->engine().ActivateDeepLink(std::string(linkBase) + "invite/Later1");
    EXPECT_EQ(Bridge().queuedDynamicLink->FriendID, "Later1");
    // Left in place, the address could be taken again by a bridge created later on this engine.
    driver->engine().openUrl.clear();
}

// Counts the received-link lines to detect a second bridge. If a view, while being destroyed,
// created a new bridge just to unsubscribe from it, that bridge would read the launch address
// again and the count would be 2.
TEST_F(InviteLinksTest, TheLaunchAddressIsTakenOnceAlsoWhenViewsLetGoOfTheBridgeAfterIt)
{
    NewRun("a");
    driver->engine().openUrl = std::string(linkBase) + "invite/abc";
    FirebaseManager& bridge = Bridge();
    driver->Step(1);
    // Sweepstakes views subscribed on the bridge and torn down after it, as at shutdown.
    engine::GameObject* views = driver->engine().CreateObject("Sweepstakes views");
    views->AddComponent<SweepstakesView_SignUp>();
    views->AddComponent<SweepstakesView_Entered>();
    driver->Step(1);
    // The order is the point of the test: the bridge goes first, so the views have to let go of
    // something that no longer exists.
    driver->engine().DestroyImmediate(bridge.gameObject());
    driver->engine().DestroyImmediate(views);
    EXPECT_EQ(log.Count("Received Dynamic Link: "), 1) << "letting go of the bridge started a new one";
    driver->engine().openUrl.clear();
}

struct CreationCase {
    const char* name;
    // Zero means that no server answers: the request is then sent to a closed port.
    int status;
    const char* reply;
    bool ok;
    // On success the created link follows this text; on failure the text is checked alone.
    const char* logLine;
};

class InviteCreationTest : public InviteLinksTest, public ::testing::WithParamInterface<CreationCase> {
protected:
    // What the server saw of the last request.
    struct Seen {
        std::string body;
        std::string queryKey;
        std::string accept;
        std::string headerKey;
        std::string contentType;
    };
    Seen seen;
    // Guards seen, which the server's handler writes while the test runs.
    std::mutex seenMutex;
    // Declared last and so destroyed first, before the record and the mutex that its handler uses.
    LocalHttpServer server;
};

TEST_P(InviteCreationTest, AnswersDecideTheEventAndTheShare)
{
    const CreationCase& c = GetParam();
    // Captures a copy of the case, so the handler does not depend on this function's locals.
    server.routes().Post(
        "/api/v1/links", [this, c](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(seenMutex);
            seen = {request.body, request.get_param_value("api_key"), request.get_header_value("accept"),
                    request.get_header_value("api_key"), request.get_header_value("content-type")};
            response.status = c.status;
            response.set_content(c.reply, "application/json");
        });
    server.Start();
    const std::string a = MakePlayer("a");
    UseLinkSettings(c.status == 0 ? "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort())
                                  : server.Url());
    WatchCreation();
    Bridge().CreateDynamicLink();
    // The reply comes back over the network while frames run, so this waits up to 5 seconds for an
    // outcome instead of stepping a fixed number of frames.
    ASSERT_TRUE(driver->RunUntil([this] { return !results.empty(); }, 5.0));
    EXPECT_EQ(results, std::vector<bool>{c.ok});
    const std::string link = std::string(linkBase) + "invite/" + a;
    EXPECT_TRUE(log.Contains(std::string(c.logLine) + (c.ok ? link : "")));
    EXPECT_FALSE(log.Contains(serviceKey)) << "the service key never reaches the log";
    const std::vector<platform::ShareSheet::Share>& shares = platform::ShareSheet::Get().Shares();
    if (c.ok) {
        const std::string title = Localizer::GetLocalizedString("airstrike-share-title");
        ASSERT_EQ(shares.size(), 1u);
        // The same text serves as both titles, and the link is appended to the body after a space.
        EXPECT_EQ(shares[0],
                  (platform::ShareSheet::Share{
                      title, title, Localizer::GetLocalizedString("airstrike-share-body") + " " + link}));
    } else {
        EXPECT_TRUE(shares.empty());
    }
    // No request reached the server, so there is nothing in seen to compare.
    if (c.status == 0) {
        return;
    }
    std::lock_guard<std::mutex> lock(seenMutex);
    EXPECT_EQ(seen.queryKey, serviceKey);
    EXPECT_EQ(seen.headerKey, serviceKey);
    EXPECT_EQ(seen.accept, "application/json");
    EXPECT_EQ(seen.contentType, "application/json");
    std::optional<engine::JsonValue> body = engine::ParseJson(seen.body);
    ASSERT_TRUE(body);
    // Comparing the complete list of keys also fails on a member that should not be sent.
    std::vector<std::string> members;
    for (const auto& item : body->items()) {
        members.push_back(item.key());
    }
    EXPECT_EQ(members, (std::vector<std::string>{"android_app", "ios_app", "path", "social_description",
                                                 "social_title", "url"}));
    EXPECT_EQ((*body)["android_app"],
              (engine::JsonValue{{"fingerprints", {"AA:BB"}}, {"package_name", "test.tumblezot"}}));
    EXPECT_EQ(
        (*body)["ios_app"],
        (engine::JsonValue{{"bundle_id", "test.bundle"}, {"team_id", "TEAM1"}, {"app_store_id", "123"}}));
    EXPECT_EQ((*body)["path"], "invite/" + a);
    EXPECT_EQ((*body)["social_description"], Localizer::GetLocalizedString("airstrike-share-body"));
    EXPECT_EQ((*body)["social_title"], Localizer::GetLocalizedString("airstrike-share-title"));
    EXPECT_EQ((*body)["url"], "https://tz.example.test/get");
}

// A 422 whose error says "taken", in whatever letter case, counts as success, because the player's
// link then exists already. The same word in a 500 reply does not help: the status decides first.
INSTANTIATE_TEST_SUITE_P(
    Replies, InviteCreationTest,
    ::testing::Values(CreationCase{"Created", 201, R"({"path":"x"})", true, "Generated Dynamic Link : "},
                      CreationCase{"Ok", 200, "{}", true, "Generated Dynamic Link : "},
                      CreationCase{"TakenAnyCase", 422, R"({"error":"Path TAKEN"})", true,
                                   "Dynamic Link Already Exists : "},
                      CreationCase{"OtherUnprocessable", 422, R"({"error":"bad fingerprint"})", false,
                                   "Dynamic Link Error"},
                      CreationCase{"ServerError", 500, "taken", false, "Dynamic Link Error"},
                      CreationCase{"Refused", 0, "", false, "Dynamic Link Error"}),
    [](const ::testing::TestParamInfo<CreationCase>& param) { return std::string(param.param.name); });

// The path depends only on the player's uid, so the second call asks for the same link. Being told
// that it is taken still raises true and shares the link again, hence two results and two shares.
TEST_F(InviteLinksTest, WithoutAServiceHostTheLocalServiceMakesTheLinkOnceThenFindsItTaken)
{
    const std::string a = MakePlayer("a");
    UseLinkSettings("");
    WatchCreation();
    Bridge().CreateDynamicLink();
    Bridge().CreateDynamicLink();
    ASSERT_TRUE(driver->RunUntil([this] { return results.size() == 2; }, 2.0));
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_TRUE(log.Contains(std::string("Generated Dynamic Link : ") + linkBase + "invite/" + a));
    EXPECT_TRUE(log.Contains(std::string("Dynamic Link Already Exists : ") + linkBase + "invite/" + a));
    EXPECT_EQ(platform::ShareSheet::Get().Shares().size(), 2u);
}

// Four requests each lack one thing: the invite base, a usable key, an https host, a signed-in
// player. Each call returns false immediately and logs one error, without raising a result.
TEST_F(InviteLinksTest, ARequestThatCannotBeBuiltIsAnErrorLineAndRaisesNothing)
{
    MakePlayer("a");
    WatchCreation();
    // No invite base at all.
    EXPECT_FALSE(Bridge().CreateDynamicLink());
    // A hosted service without a usable key.
    auto settings = std::make_unique<platform::Settings>();
    settings->Set(FirebaseManager::InviteLinkBaseSetting, linkBase);
    settings->Set(FirebaseManager::DeepLinkHostSetting, "https://links.example.test");
    // The line break would end the key's header and begin another one, so such a key is refused
    // before a request is made.
    settings->Set(FirebaseManager::DeepLinkKeySetting, "key\r\nX-Injected: 1");
    platform::Settings::Install(std::move(settings));
    EXPECT_FALSE(Bridge().CreateDynamicLink());
    // A service host that is not https.
    UseLinkSettings("http://links.example.test");
    EXPECT_FALSE(Bridge().CreateDynamicLink());
    // No player signed in.
    UseLinkSettings("");
    // The settings are complete again here, which leaves the missing player as the only reason to
    // refuse.
    Bridge().SignOut();
    EXPECT_FALSE(Bridge().CreateDynamicLink());
    driver->Step(3);
    EXPECT_TRUE(results.empty()) << "no service answered, so no outcome is raised";
    EXPECT_EQ(log.Count("Invite links: the invite request cannot be built: "), 4);
    // The same number as above, so no error came from anywhere else.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 4);
    EXPECT_FALSE(log.Contains("Dynamic Link Error"));
    EXPECT_FALSE(log.Contains("X-Injected")) << "the bad key never reaches the log";
    EXPECT_TRUE(platform::ShareSheet::Get().Shares().empty());
}

// The local service answers with the statuses the bridge already handles: 201 for a new path, 422
// for a repeated one, 400 for a body it cannot use and 503 without a backend.
TEST(LocalLinkServiceTest, AnswersLikeTheHostedService)
{
    // Kept in memory, so no link from an earlier run can make the first path taken.
    platform::LocalBackend backend(":memory:", "");
    platform::LocalLinkService service(&backend);
    EXPECT_EQ(service.Create(R"({"path":"invite/abc"})").status, 201);
    platform::LocalLinkService::Reply again = service.Create(R"({"path":"invite/abc"})");
    EXPECT_EQ(again.status, 422);
    EXPECT_NE(again.text.find("path taken"), std::string::npos);
    EXPECT_EQ(service.Create(R"({"path":"invite/abd"})").status, 201);
    // The path must be a non-empty string without a leading slash, an empty part or a step
    // upwards.
    for (const char* bad : {"", "[]", "{}", R"({"path":7})", R"({"path":""})", R"({"path":"../x"})",
                            R"({"path":"a//b"})", R"({"path":"/a"})"}) {
        EXPECT_EQ(service.Create(bad).status, 400) << bad;
    }
    EXPECT_EQ(platform::LocalLinkService(nullptr).Create(R"({"path":"invite/abc"})").status, 503);
}

} // namespace
} // namespace tz
