/*
 * Drives the local social network through start-up, login, feed shares and app events, and checks
 * the callbacks it delivers and the JSON lines it writes. The fixture installs one network
 * globally and keeps a raw pointer to it, so a test can call it directly or go through the
 * QuarvelFacebook wrapper. Start-up and login answer on a later step, so their results are checked
 * after the driver has stepped or the network has been pumped. App events need no step: their
 * lines are read back straight after the calls.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "game/platform/TempFolder.h"
#include "online/QuarvelFacebook.h"
#include "platform/AnalyticsSink.h"
#include "platform/LocalSocialNetwork.h"
#include "platform/SocialNetwork.h"
#include "platform/SocialNetworkService.h"
#include "support/TestDriver.h"

namespace tz {
namespace {

// A file that cannot be opened gives an empty list, so a missing file shows up as a failed size
// check in the caller.
std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The machine's own social network keeping its files in a fresh data folder, behind the social wrapper.
class LocalSocialNetworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto network = platform::LocalSocialNetwork::InFolder(folder.Path());
        // Taken before the move: Install receives the ownership and leaves `network` empty.
        local = network.get();
        platform::SocialNetwork::Install(std::move(network));
        driver.engine().Service<platform::SocialNetworkService>();
        QuarvelFacebook::CleanAllCallbacks();
    }

    void TearDown() override
    {
        // The callback lists are static and outlive a test. The feed test adds a handler that
        // refers to a local counter, which must not stay registered after that test returns.
        QuarvelFacebook::CleanAllCallbacks();
        platform::SocialNetwork::Install(nullptr);
    }

    std::filesystem::path PostsFile() const
    {
        return folder.Path() / platform::LocalSocialNetwork::PostsFileName;
    }

    // Declared before the driver, so it is destroyed after it.
    TempFolder folder;
    TestDriver driver;
    // Not owned; usable only while the network installed in SetUp is in place.
    platform::LocalSocialNetwork* local = nullptr;
};

TEST_F(LocalSocialNetworkTest, StartUpAndLoginCompleteOnLaterFrames)
{
    std::vector<std::string> done;
    local->LogInWithReadPermissions({"public_profile"}, [&done](const platform::SocialLoginResult& result) {
        done.push_back("login: " + result.error);
    });
    local->Init([&done] { done.push_back("init"); });
    // Neither call may run its callback before it returns. One step then delivers both answers, in
    // the order they were asked.
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(local->IsInitialized());
    driver.Step();
    // The login asked before the start-up finished is refused.
    EXPECT_EQ(done, (std::vector<std::string>{"login: the social network has not started", "init"}));
    EXPECT_FALSE(local->IsLoggedIn());

    platform::SocialLoginResult login;
    local->LogInWithReadPermissions({"public_profile"},
                                    [&login](const platform::SocialLoginResult& result) { login = result; });
    driver.Step();
    EXPECT_TRUE(local->IsLoggedIn());
    EXPECT_EQ(login.userId, platform::LocalSocialNetwork::LocalUserId);
    EXPECT_EQ(login.grantedPermissions, (std::vector<std::string>{"public_profile"}));
}

TEST_F(LocalSocialNetworkTest, FeedSharesAreRecordedOneLineEach)
{
    auto* wrapper = driver.engine().CreateObject("QuarvelFacebook")->AddComponent<QuarvelFacebook>();
    int successes = 0;
    QuarvelFacebook::OnFacebookFeedSuccessCallback.Add([&successes] { ++successes; });
    // A login is refused until start-up has finished, so a step has to pass before it is asked.
    driver.Step();
    wrapper->FacebookLogin();
    driver.Step();
    ASSERT_TRUE(local->IsLoggedIn());

    wrapper->FacebookFeed("https://store.example/app", "Tumblezot", "Fun for everyone!",
                          "I dropped a \"Wobzel\"", "https://img.example/Tumblezot-Facebook-2.jpg");
    wrapper->FacebookFeed("https://store.example/app", "Second", "c", "d", "https://img.example/3.jpg");
    driver.Step();

    EXPECT_EQ(successes, 2);
    std::vector<std::string> lines = Lines(PostsFile());
    ASSERT_EQ(lines.size(), 2u);
    // Parsing shows that the quotes inside the description were escaped properly; the exact
    // comparison below also fixes the key order and the absence of blanks.
    auto first = engine::ParseJson(lines[0]);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(
        lines[0],
        R"({"link":"https://store.example/app","name":"Tumblezot","caption":"Fun for everyone!",)"
        R"("description":"I dropped a \"Wobzel\"","picture":"https://img.example/Tumblezot-Facebook-2.jpg"})");
    EXPECT_NE(lines[1].find(R"("name":"Second")"), std::string::npos);
}

TEST_F(LocalSocialNetworkTest, AShareWithNowhereToGoFails)
{
    platform::LocalSocialNetwork memoryOnly;
    memoryOnly.Init({});
    memoryOnly.LogInWithReadPermissions({"public_profile"}, {});
    // This network is not the installed one, so it is pumped by hand. The empty callbacks given to
    // Init and the login must be tolerated.
    memoryOnly.Pump();
    memoryOnly.Pump();
    std::optional<platform::SocialShareResult> result;
    memoryOnly.FeedShare({}, [&result](const std::optional<platform::SocialShareResult>& r) { result = r; });
    memoryOnly.Pump();
    // Fails both when the callback never ran and when it ran with an empty optional.
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->error.empty());
}

TEST_F(LocalSocialNetworkTest, AppEventsAreWrittenOneJsonLineEach)
{
    local->ActivateApp();
    local->LogAppEvent("Level 1 \"done\"", 2.5,
                       platform::SocialParameters{{"k", std::string("v\"q")}, {"n", 0.25}, {"flag", false}});
    std::vector<std::string> lines = Lines(folder.Path() / platform::LocalSocialNetwork::AppEventsFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"event":"fb_mobile_activate_app","parameters":{}})");
    // Parameter values are all written as strings: 0.25 becomes "0.25" and false becomes "False".
    // The event's own value, 2.5, is appended last as valueToSum.
    EXPECT_EQ(
        lines[1],
        R"({"event":"Level 1 \"done\"","parameters":{"k":"v\"q","n":"0.25","flag":"False","valueToSum":"2.5"}})");
}

} // namespace
} // namespace tz
