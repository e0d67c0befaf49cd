/*
 * Runs the local web server program as a child process and talks to it over HTTP as a client
 * would. The fixture starts it on a free port, learns that port from the first line of its output
 * and reads the settings file it writes. The tests then use those settings and the port to reach
 * the routes. Ending the child with SIGTERM is itself checked after each test.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/base/Json.h"
#include "platform/Md5.h"

namespace tz {
namespace {

// The local web hosts program, started on a free port for each test and stopped with SIGTERM.
class LocalHostsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folders.
        // A folder left behind under the same id is removed first.
        folder = std::filesystem::temp_directory_path() / ("tz-localhosts-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "media");
        std::ofstream(folder / "media" / "episode1.mp4") << "clip";
        std::ofstream(folder / "secret.txt") << "outside the media folder";
        // The link has an ordinary media name but leads to a file outside the folder, so a check
        // of the name alone would let it through.
        std::filesystem::create_symlink(folder / "secret.txt", folder / "media" / "linked.mp4");
        const std::string out = (folder / "out.txt").string();
        const std::string settings = (folder / "settings.json").string();
        const std::string media = (folder / "media").string();
        child = ::fork();
        if (child == 0) {
            // The redirected descriptor stays open across execl, so the server's output lands in
            // the file that the parent polls.
            std::freopen(out.c_str(), "w", stdout);
            ::execl(TZ_LOCALHOSTS, TZ_LOCALHOSTS, "--media", media.c_str(), "--settings-out",
                    settings.c_str(), "--set", "backend_store=/shared/store.sqlite", "--lifetime", "60",
                    nullptr);
            // Reached only if execl fails. It ends the copied test process at once, without exit
            // handlers; the parent then finds no port and fails the start.
            std::_Exit(127);
        }
        // Waits up to 500 * 10 ms, about five seconds of sleep, and opens the file afresh each
        // time because the child may not have created or filled it yet.
        for (int i = 0; i < 500 && port == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream in(out);
            std::string line;
            if (std::getline(in, line) && line.rfind("localhosts: listening on http://127.0.0.1:", 0) == 0) {
                port = std::stoi(line.substr(line.rfind(':') + 1));
            }
        }
        ASSERT_GT(port, 0) << "the server did not start";
        // Read once without waiting, so the server must have written its settings before it
        // announces the port.
        std::ifstream in(settings);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        written = engine::ParseJson(text).value_or(engine::JsonValue());
    }

    void TearDown() override
    {
        // Runs even when SetUp failed. The check matters because child is -1 if no process was
        // started, and kill with -1 would signal every process it may reach.
        if (child > 0) {
            ::kill(child, SIGTERM);
            int status = 0;
            ::waitpid(child, &status, 0);
            // A process that dies from the signal itself does not count as exited, so the server
            // has to handle SIGTERM and return 0.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "SIGTERM stops it cleanly";
        }
        std::filesystem::remove_all(folder);
    }

    std::string Setting(const char* key) const
    {
        return written.is_object() && written.contains(key) ? written[key].get<std::string>() : std::string();
    }

    std::filesystem::path folder;
    pid_t child = -1;
    int port = 0;
    engine::JsonValue written;
};

TEST_F(LocalHostsTest, TheSettingsPointAtTheServerAndItsRoutesAnswer)
{
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(Setting("game_api_host"), base + "/api");
    EXPECT_EQ(Setting("time_server_url"), base + "/clock");
    // The game appends "invite/<uid>": a shared link holds that part once.
    EXPECT_EQ(Setting("invite_link_base") + "invite/abc", base + "/invite/abc");
    EXPECT_EQ(Setting("backend_store"), "/shared/store.sqlite");
    EXPECT_EQ(Setting("score_salt").size(), 15u);
    // Masks out the owner's bits: mode 0600 leaves nothing and passes, while 0644 leaves the read
    // bits of group and others.
    EXPECT_EQ(std::filesystem::status(folder / "settings.json").permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << "the salt is for this user only";

    httplib::Client client("127.0.0.1", port);
    auto clock = client.Get("/clock");
    ASSERT_TRUE(clock);
    EXPECT_TRUE(clock->has_header("Date"));
    auto time = client.Get("/api/time?time=20260101120000");
    ASSERT_TRUE(time);
    EXPECT_GT(engine::ParseJson(time->body).value_or(engine::JsonValue())["time"].get<long long>(),
              1577836800);

    // A post with the right digest joins the top list; a wrong digest or bad initials do not.
    const std::string salt = Setting("score_salt");
    struct Post {
        const char* name;
        const char* score;
        std::string hash;
        int status;
    };
    // The digest covers name, score and salt in that order, "ABC5000" plus the salt in the first
    // row. The last two rows carry a correct digest, so their 400 is for the initials and the
    // negative score.
    const Post posts[] = {
        {"ABC", "5000", platform::Md5Hex(std::string("ABC5000") + salt), 200},
        {"XYZ", "9000", platform::Md5Hex("XYZ9000wrongsalt"), 403},
        {"ab1", "9000", platform::Md5Hex(std::string("ab19000") + salt), 400},
        {"QQQ", "-5", platform::Md5Hex(std::string("QQQ-5") + salt), 400},
    };
    for (const Post& post : posts) {
        SCOPED_TRACE(post.name);
        const httplib::Params fields{{"name", post.name}, {"score", post.score}, {"hash", post.hash}};
        auto reply = client.Post("/api/leaderboard/2", fields);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, post.status);
    }
    auto top = client.Get("/api/scores/2/?20260101");
    ASSERT_TRUE(top);
    engine::JsonValue rows = engine::ParseJson(top->body).value_or(engine::JsonValue());
    ASSERT_TRUE(rows.is_array());
    ASSERT_FALSE(rows.empty());
    // The refused posts asked for 9000, so one of them would stand above ABC's 5000 had it been
    // stored.
    EXPECT_EQ(rows[0]["name"], "ABC");
    EXPECT_EQ(rows[0]["score"], 5000);
    EXPECT_EQ(top->body.find("XYZ"), std::string::npos);

    auto manifest = client.Get("/content/localization/Manifest.json?2026");
    ASSERT_TRUE(manifest);
    engine::JsonValue apps = engine::ParseJson(manifest->body).value_or(engine::JsonValue());
    ASSERT_TRUE(apps.is_array());
    const std::string image = apps[0]["image"].get<std::string>();
    ASSERT_EQ(image.rfind(base, 0), 0u);
    // The manifest gives full addresses; cutting off the base leaves the path the client needs.
    auto picture = client.Get(image.substr(base.size()));
    ASSERT_TRUE(picture);
    // A PNG file begins with one non-text byte followed by these three letters, hence the offset
    // of 1.
    EXPECT_EQ(picture->body.substr(1, 3), "PNG");
    auto strings = client.Get("/content/localization/strings/en_strings.json");
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->status, 200);
}

TEST_F(LocalHostsTest, OnlyTheMediaFolderSPlainFilesAreServed)
{
    httplib::Client client("127.0.0.1", port);
    struct Case {
        const char* path;
        int status;
    };
    // The first case shows that serving works at all, so the 404s mean a refusal. Two paths step
    // out of the folder in encoded form, which must be judged after decoding.
    const Case cases[] = {
        {"/media/episode1.mp4", 200},
        {"/media/linked.mp4", 404},
        {"/media/..%2Fsecret.txt", 404},
        {"/media/%2e%2e/secret.txt", 404},
        {"/media/.hidden", 404},
        {"/secret.txt", 404},
        {"/media/", 404},
        {"/api/scores/3/", 404},
        {"/content/cards/..%2F..%2Fx.png", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto reply = client.Get(c.path);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        // Looks at the body as well as the status, so the outside file's text may not slip into an
        // error reply either.
        EXPECT_EQ(reply->body.find("outside the media folder"), std::string::npos);
    }
}

} // namespace
} // namespace tz
