/*
 * Drives the Facebook wrapper against a scripted social network, one frame at a time, and checks
 * the calls, events and log lines that come out. The fixture installs the fake, and Wrapper() adds
 * the component and steps once so that start-up has finished before a test uses it. Answers to
 * start-up, logins and shares arrive on a later frame, so tests look once before driver.Step() and
 * again after it. Only a share made while logged out is answered inside the call. The two share
 * lists are static and shared by the whole process, so they are emptied before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "online/QuarvelFacebook.h"
#include "platform/SocialNetwork.h"
#include "platform/SocialNetworkService.h"
#include "support/FakeSocialNetwork.h"
#include "support/TestDriver.h"

namespace tz {
namespace {

using Text = FakeSocialNetwork::TextParameters;

// The social wrapper on a persistent object, over the scriptable social network, with both share lists
// empty at the start and recording handlers ready to add.
class QuarvelFacebookTest : public ::testing::Test {
protected:
    // The raw pointer has to be taken before the move, because `network` is null afterwards. From
    // then on the installed network owns the fake and `social` only watches it.
    void SetUp() override
    {
        QuarvelFacebook::CleanAllCallbacks();
        auto network = std::make_unique<FakeSocialNetwork>();
        social = network.get();
        platform::SocialNetwork::Install(std::move(network));
        driver.engine().Service<platform::SocialNetworkService>();
    }

    void TearDown() override
    {
        // The handlers from CountShares() capture this fixture, while the lists outlive it. Left
        // in place, a later share would write to the counters of a destroyed test.
        QuarvelFacebook::CleanAllCallbacks();
        // Gives up the fake, so `social` must not be used from here on.
        platform::SocialNetwork::Install(nullptr);
    }

    // Creates the wrapper and lets the social network finish starting.
    QuarvelFacebook& Wrapper()
    {
        // Adding the component already asks the network to start, and the step lets the answer
        // arrive. A test that uses Wrapper() therefore begins with one activation already counted.
        auto* wrapper = driver.engine().CreateObject("QuarvelFacebook")->AddComponent<QuarvelFacebook>();
        driver.Step();
        return *wrapper;
    }

    // Add it once per test: every call appends another pair of handlers, and a single share would
    // then be counted twice.
    void CountShares()
    {
        QuarvelFacebook::OnFacebookFeedSuccessCallback.Add([this] { ++successes; });
        QuarvelFacebook::OnFacebookFeedFailedCallback.Add([this] { ++failures; });
    }

    TestDriver driver;
    engine::LogCapture log;
    FakeSocialNetwork* social = nullptr;
    int successes = 0;
    int failures = 0;
};

// Both cases run on one engine and one fake, so the counters, the log and the initialized flag are
// put back by hand at the top of the loop.
TEST_F(QuarvelFacebookTest, StartUpActivatesTheAppOnceTheNetworkHasStarted)
{
    struct Case {
        std::string name;
        bool initSucceeds;
    };
    for (const Case& c : {Case{"started", true}, Case{"failed to start", false}}) {
        SCOPED_TRACE(c.name);
        // Has to be set before AddComponent, which starts the network within the call: initCalls
        // is already 1 before the first step.
        social->initSucceeds = c.initSucceeds;
        social->initialized = false;
        social->activateCalls = 0;
        social->initCalls = 0;
        log.Clear();
        engine::GameObject* object = driver.engine().CreateObject("QuarvelFacebook");
        auto* wrapper = object->AddComponent<QuarvelFacebook>();

        EXPECT_EQ(QuarvelFacebook::instance(), wrapper);
        EXPECT_EQ(object->scene(), &driver.engine().PersistentScene());
        EXPECT_EQ(social->initCalls, 1);
        EXPECT_EQ(social->activateCalls, 0) << "the start-up completes on a later frame";
        driver.Step();
        EXPECT_EQ(social->activateCalls, c.initSucceeds ? 1 : 0);
        EXPECT_EQ(log.Count("Initialized Facebook SDK!"), c.initSucceeds ? 1 : 0);
        EXPECT_EQ(log.Count("Failed to Initialize the Facebook SDK"), c.initSucceeds ? 0 : 1);

        // A login attempt starts a network that is not up yet, and tries no login.
        wrapper->FacebookLogin();
        // After a failed start the count goes from 1 to 2, because FacebookLogin() starts the
        // network again instead of logging in. After a good start it stays at 1 and one login is
        // recorded.
        EXPECT_EQ(social->initCalls, c.initSucceeds ? 1 : 2);
        EXPECT_EQ(social->logins.size(), c.initSucceeds ? 1u : 0u);
        // The login or the second start is still waiting for its answer, and this frame lets it
        // arrive while the object exists.
        driver.Step();
        driver.engine().DestroyImmediate(object);
        // The instance pointer must be cleared on destruction, since the next case creates a
        // wrapper of its own and expects to find that one.
        EXPECT_EQ(QuarvelFacebook::instance(), nullptr);
        social->logins.clear();
    }
}

TEST_F(QuarvelFacebookTest, TheWrapperOutlivesSceneLoads)
{
    QuarvelFacebook& wrapper = Wrapper();
    driver.engine().RegisterScene("Next", [](engine::Scene&) {});
    driver.engine().LoadScene("Next");
    driver.Step(2);
    EXPECT_EQ(QuarvelFacebook::instance(), &wrapper);
    // Already started: the wrapper activates at once.
    wrapper.StartFacebook();
    // One activation comes from the start-up in Wrapper() and one from the direct call. No frame
    // passes in between, which shows that a running network needs no wait.
    EXPECT_EQ(social->activateCalls, 2);
}

TEST_F(QuarvelFacebookTest, AppEventNamesLoseOnlyTheirParentheses)
{
    QuarvelFacebook& wrapper = Wrapper();
    struct Case {
        std::string name;
        std::string logged;
    };
    const Case cases[] = {
        {"Level (1) done", "Level 1 done"},
        {"((x))", "x"},
        {"  spaced  out  ", "  spaced  out  "},
        {"a-b.c_d", "a-b.c_d"},
        {"()", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, Events()[0] would still be the first case's event.
        social->ClearEvents();
        wrapper.LogAppEvent(c.name, 2.5, platform::SocialParameters{{"(k)", std::int64_t{3}}, {"f", true}});
        ASSERT_EQ(social->Events().size(), 1u);
        EXPECT_EQ(social->Events()[0].name, c.logged);
        EXPECT_EQ(social->Events()[0].value, 2.5);
        // Parameter names and values pass as they are.
        EXPECT_EQ(social->Events()[0].parameters,
                  (platform::SocialParameters{{"(k)", std::int64_t{3}}, {"f", true}}));
    }
    // An absent value and absent parameters must stay absent, not turn into a zero or an empty
    // map.
    wrapper.LogAppEvent("bare", std::nullopt, std::nullopt);
    EXPECT_FALSE(social->Events().back().value.has_value());
    EXPECT_FALSE(social->Events().back().parameters.has_value());
}

// All four events are sent before any is checked, so a key left over from one call would show up
// in the next.
TEST_F(QuarvelFacebookTest, EachParameterisedEventStartsFromAnEmptyMap)
{
    QuarvelFacebook& wrapper = Wrapper();
    wrapper.LogAppEvent("first", Text{{"a", "1"}, {"b", "2"}, {"a", "3"}});
    wrapper.LogAppEvent("second", Text{{"c", "4"}});
    wrapper.LogAchievement("achievement_gold_bike");
    wrapper.LogAppEvent("third", Text{});

    const auto& events = social->Events();
    ASSERT_EQ(events.size(), 4u);
    // A repeated key keeps its place and takes the later value.
    EXPECT_EQ(FakeSocialNetwork::AsText(events[0].parameters), (Text{{"a", "3"}, {"b", "2"}}));
    // Had the map been kept from the first call, "a" and "b" would appear here beside "c".
    EXPECT_EQ(FakeSocialNetwork::AsText(events[1].parameters), (Text{{"c", "4"}}));
    // The achievement id travels as a parameter under a fixed event name, and no value goes with
    // it.
    EXPECT_EQ(events[2].name, "fb_mobile_achievement_unlocked");
    EXPECT_FALSE(events[2].value.has_value());
    EXPECT_EQ(FakeSocialNetwork::AsText(events[2].parameters),
              (Text{{"fb_description", "achievement_gold_bike"}}));
    EXPECT_EQ(FakeSocialNetwork::AsText(events[3].parameters), Text{});
    EXPECT_FALSE(events[3].value.has_value());
}

TEST_F(QuarvelFacebookTest, AShareWhileLoggedOutFailsAtOnceAndStartsALogin)
{
    QuarvelFacebook& wrapper = Wrapper();
    CountShares();
    wrapper.FacebookFeed("https://store.example/app", "Tumblezot", "caption", "description",
                         "https://img.example/1.jpg");
    EXPECT_EQ(failures, 1) << "before the call returns";
    EXPECT_EQ(social->logins, (std::vector<std::vector<std::string>>{{"public_profile"}}));
    // Gives the login time to finish, and a wrongly queued share time to go out after it.
    driver.Step(2);
    EXPECT_TRUE(social->IsLoggedIn());
    EXPECT_TRUE(social->shares.empty()) << "the share is not retried after the login";
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
}

TEST_F(QuarvelFacebookTest, AShareRaisesTheListOfItsOutcome)
{
    using Answer = FakeSocialNetwork::ShareAnswer;
    struct Case {
        std::string name;
        Answer answer;
        bool succeeded;
        std::string line;
    };
    const Case cases[] = {
        {"success", Answer::Succeed, true, "Sharing Success"},
        {"cancelled", Answer::Cancel, false, "Sharing failed"},
        {"error", Answer::Fail, false, "Sharing failed"},
        {"no result", Answer::Null, false, "Sharing Null"},
    };
    QuarvelFacebook& wrapper = Wrapper();
    CountShares();
    // Set directly, because a logged-out share would fail at once and never reach the scripted
    // answer.
    social->loggedIn = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handlers are added once for the whole loop, so the counts would otherwise run on
        // from case to case.
        successes = failures = 0;
        social->shareAnswer = c.answer;
        log.Clear();
        wrapper.FacebookFeed("https://store.example/app", "Tumblezot", "caption", "description",
                             "https://img.example/2.jpg");
        EXPECT_EQ(successes + failures, 0) << "the result comes on a later frame";
        driver.Step();
        EXPECT_EQ(successes, c.succeeded ? 1 : 0);
        EXPECT_EQ(failures, c.succeeded ? 0 : 1);
        EXPECT_TRUE(log.Contains(c.line));
        // Each outcome other than success, a null result included, raises the failure list once
        // and logs exactly one warning.
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), c.succeeded ? 0 : 1);
    }
    const platform::SocialFeedShare& share = social->shares.back();
    EXPECT_EQ(share.toId, "");
    EXPECT_EQ(share.link, "https://store.example/app");
    EXPECT_EQ(share.linkName, "Tumblezot");
    EXPECT_EQ(share.linkCaption, "caption");
    EXPECT_EQ(share.linkDescription, "description");
    EXPECT_EQ(share.picture, "https://img.example/2.jpg");
    EXPECT_EQ(share.mediaSource, "");
}

TEST_F(QuarvelFacebookTest, TheLoginOutcomeIsLoggedAndTheSocialIdOnlyInDebugBuilds)
{
    using Answer = FakeSocialNetwork::LoginAnswer;
    QuarvelFacebook& wrapper = Wrapper();
    // Success comes last because it leaves the network logged in, and the other two answers are to
    // be met from the logged-out state.
    for (Answer answer : {Answer::Cancel, Answer::Fail, Answer::Succeed}) {
        social->loginAnswer = answer;
        log.Clear();
        wrapper.FacebookLogin();
        driver.Step();
        bool in = answer == Answer::Succeed;
        EXPECT_EQ(log.Count("User logged in!"), in ? 1 : 0);
        // A failed login logs the same line as a cancelled one, so the log alone does not tell
        // them apart.
        EXPECT_EQ(log.Count("User cancelled login"), in ? 0 : 1);
        // With the constant off, the id must be missing even after a successful login, so the
        // check holds in either kind of build.
        EXPECT_EQ(log.Contains("fake-user-42"), in && QuarvelFacebook::LogsLoginDetails);
        EXPECT_EQ(log.Contains("public_profile"), in && QuarvelFacebook::LogsLoginDetails);
    }
}

TEST_F(QuarvelFacebookTest, HandlersStayUntilTheirOwnersOrCleanAllCallbacksRemoveThem)
{
    QuarvelFacebook& wrapper = Wrapper();
    QuarvelFacebook::CleanAllCallbacks(); // empty lists: nothing happens
    CountShares();
    // Nobody is logged in, so each call fails before it returns and no step is needed. Two calls
    // give two failures: raising a list does not use up its handlers.
    wrapper.FacebookFeed("l", "n", "c", "d", "p");
    wrapper.FacebookFeed("l", "n", "c", "d", "p");
    EXPECT_EQ(failures, 2);
    QuarvelFacebook::CleanAllCallbacks();
    EXPECT_TRUE(QuarvelFacebook::OnFacebookFeedSuccessCallback.Empty());
    EXPECT_TRUE(QuarvelFacebook::OnFacebookFeedFailedCallback.Empty());
    // This share has no handler left to tell, so the count stays at 2.
    wrapper.FacebookFeed("l", "n", "c", "d", "p");
    EXPECT_EQ(failures, 2);
}

} // namespace
} // namespace tz
