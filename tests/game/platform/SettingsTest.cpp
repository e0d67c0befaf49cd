/*
 * Checks how settings are read from JSON text or from a file, and what is logged when a value
 * can't be used. Text goes through Settings::FromJson and files through Settings::Load; the tests
 * then look values up and compare the result with the lines held by an engine::LogCapture. A
 * lookup that finds no usable value returns an empty string, and the log names the key and the
 * feature that goes off. Repeated lookups add no further line, so the expected counts depend on
 * the calls made earlier in the same test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "platform/Settings.h"

using namespace platform;

TEST(SettingsTest, ReadsValuesAndLogsEachMissingKeyOncePerFeature)
{
    Settings settings =
        Settings::FromJson(R"({"game_api_host":"https://api.example.test","score_salt":"s3cr3t-salt",
        "leaderboard_hill1":"","number":12,"flag":true,"nested":{"a":1}})");
    EXPECT_EQ(settings.Get("game_api_host"), "https://api.example.test");
    EXPECT_EQ(settings.Get("number"), "12");
    // Scalars come back as text: the number 12 reads "12" and true reads "True" with a capital T.
    // An object has no text form and reads as empty.
    EXPECT_EQ(settings.Get("flag"), "True");
    EXPECT_EQ(settings.Get("nested"), "");
    // A key that is present but holds an empty text counts as not set, so a settings file with
    // unfilled entries behaves as if the keys were absent.
    EXPECT_FALSE(settings.Has("leaderboard_hill1"));

    // Opened after the plain reads, so the counts below cover the Require and RequireHost calls
    // alone.
    engine::LogCapture capture;
    EXPECT_EQ(settings.Require("score_salt", "score posting"), "s3cr3t-salt");
    EXPECT_EQ(settings.Require("leaderboard_hill1", "leaderboards"), "");
    // The same key and feature again: still an empty result, but no second line, which is why the
    // count below stays at 1.
    EXPECT_EQ(settings.Require("leaderboard_hill1", "leaderboards"), "");
    EXPECT_EQ(settings.Require("privacy_url", "privacy page"), "");
    EXPECT_EQ(capture.Count("leaderboard_hill1"), 1);
    EXPECT_EQ(capture.Count("privacy_url"), 1);
    // Each feature that needs the key says it is off, once.
    EXPECT_EQ(settings.RequireHost("leaderboard_hill1", "top lists"), "");
    // RequireHost has just reported this key for "top lists". Require shares that record, so the
    // two calls together give one line.
    EXPECT_EQ(settings.Require("leaderboard_hill1", "top lists"), "");
    EXPECT_EQ(capture.Count("Setting \"leaderboard_hill1\" is missing: top lists is off"), 1);
    // Two lines name the key by now: one for "leaderboards" and one for "top lists".
    EXPECT_EQ(capture.Count("leaderboard_hill1"), 2);
    // Require returned the salt above; its value must not show up in the log.
    EXPECT_FALSE(capture.Contains("s3cr3t"));
}

// A value of the wrong kind is no value, and the line says so instead of calling it missing.
TEST(SettingsTest, ValuesOfTheWrongTypeAreSaidToBe)
{
    // One value of each JSON kind: array, object, number, boolean, text and null.
    Settings settings = Settings::FromJson(
        R"({"time_server_url":[1],"game_api_host":{"a":"https://x"},"backend_store":5,"flagged":true,
        "store_path":"/data/store.sqlite","empty":null})");
    engine::LogCapture capture;
    EXPECT_EQ(settings.RequireHost("time_server_url", "Server time"), "");
    EXPECT_EQ(settings.Require("game_api_host", "top lists"), "");
    EXPECT_EQ(capture.Count("Setting \"time_server_url\" has the wrong type: Server time is off"), 1);
    EXPECT_EQ(capture.Count("Setting \"game_api_host\" has the wrong type: top lists is off"), 1);
    EXPECT_FALSE(capture.Contains("is missing"));

    // A setting that must be a text (a file path) takes neither numbers nor booleans, and says so once.
    EXPECT_EQ(settings.OptionalText("backend_store", "the store stays in the data folder"), "");
    // The second argument is the end of the log line, not a fallback value: the result is empty,
    // and asking again adds no line.
    EXPECT_EQ(settings.OptionalText("backend_store", "the store stays in the data folder"), "");
    EXPECT_EQ(settings.OptionalText("flagged", "off"), "");
    // RequireHost has already reported this key, but OptionalText still writes its own line. The
    // words "(it takes a text)" keep the two apart when they are counted.
    EXPECT_EQ(settings.OptionalText("time_server_url", "off"), "");
    EXPECT_EQ(capture.Count("Setting \"backend_store\" has the wrong type (it takes a text): the store stays "
                            "in the data folder"),
              1);
    EXPECT_EQ(capture.Count("Setting \"flagged\" has the wrong type"), 1);
    EXPECT_EQ(capture.Count("Setting \"time_server_url\" has the wrong type (it takes a text)"), 1);
    // The line count so far; the three quiet lookups below must leave it unchanged.
    const std::size_t lines = capture.Records().size();
    // A text, a null and an absent key say nothing.
    EXPECT_EQ(settings.OptionalText("store_path", "off"), "/data/store.sqlite");
    EXPECT_EQ(settings.OptionalText("empty", "off"), "");
    EXPECT_EQ(settings.OptionalText("absent", "off"), "");
    EXPECT_EQ(capture.Records().size(), lines);
}

TEST(SettingsTest, MissingOrMalformedFilesGiveNoSettings)
{
    TempFolder folder;
    engine::LogCapture capture;
    EXPECT_EQ(Settings::Load(folder.Path() / "absent.json").Get("game_api_host"), "");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it. The text breaks off after the comma and is not valid JSON.
    std::ofstream(folder.Path() / "bad.json") << "{\"game_api_host\": \"https://secret.host\",";
    EXPECT_EQ(Settings::Load(folder.Path() / "bad.json").Get("game_api_host"), "");
    std::ofstream(folder.Path() / "array.json") << "[1,2]";
    // The file is valid JSON, but its top level is not an object. Array elements must not become
    // reachable through their index as a key.
    EXPECT_EQ(Settings::Load(folder.Path() / "array.json").Get("0"), "");
    // One line for each failed load: the absent file, the broken one and the array.
    EXPECT_EQ(capture.Records().size(), 3u);
    EXPECT_FALSE(capture.Contains("secret.host"));
}

TEST(SettingsTest, UnreadableFilesGiveOneLineAndNoSettings)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "folder.json");
    // The filler alone is MaxFileBytes long, so the JSON around it pushes the file over the limit.
    // The content is well formed, which leaves the size as the only reason to refuse it.
    std::ofstream(folder.Path() / "huge.json")
        << "{\"game_api_host\": \"" << std::string(Settings::MaxFileBytes, 'a') << "\"}";
    // Each path fails for a different reason. /dev/zero has no end, so reading it until the end
    // would never finish. The empty path stands for no file being known.
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder.Path() / "folder.json", "is a folder"},
        {"/dev/zero", "is not a regular file"},
        {folder.Path() / "huge.json", "is larger than"},
        {"", "No settings file is known"},
    };
    for (const auto& [file, problem] : cases) {
        SCOPED_TRACE(file.string());
        // A new capture for each case, so that the count of one line belongs to this Load alone.
        engine::LogCapture capture;
        Settings settings = Settings::Load(file);
        EXPECT_EQ(settings.Get("game_api_host"), "");
        EXPECT_EQ(capture.Records().size(), 1u);
        EXPECT_TRUE(capture.Contains(problem));
        EXPECT_TRUE(capture.Contains("online features stay off"));
    }
}

TEST(SettingsTest, HostsMustBeHttpsAddresses)
{
    struct Case {
        const char* address;
        bool accepted;
    };
    const Case cases[] = {
        {"https://api.example.test", true},
        {"HTTPS://api.example.test/v1/", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:5000/api", true},
        {"http://[::1]:9000", true},
        {"http://localhost", true},
        {"http://api.example.test", false},
        {"http://127.0.0.1.evil.test", false},
        {"http://127.0.0.1@evil.test", false},
        {"http://localhost:80@evil.test", false},
        {"http://localhost.evil.test", false},
        {"ftp://api.example.test", false},
        {"api.example.test", false},
        {"https://", false},
        {"https://api.example.test/a b", false},
        {"https://api.example.test\r\nX: y", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(Settings::IsSecureHost(c.address), c.accepted);
    }

    Settings settings = Settings::FromJson(R"({"game_api_host":"http://api.example.test/secret-path"})");
    engine::LogCapture capture;
    EXPECT_EQ(settings.RequireHost("game_api_host", "Server time"), "");
    EXPECT_EQ(settings.RequireHost("game_api_host", "Server time"), "");
    EXPECT_EQ(capture.Count("Setting \"game_api_host\" is not an https address: Server time is off"), 1);
    EXPECT_EQ(capture.Records().size(), 1u);
    EXPECT_FALSE(capture.Contains("secret-path"));
    settings.Set("game_api_host", "https://api.example.test");
    // The value is judged anew after Set: the earlier refusal and its log line don't stick to the
    // key.
    EXPECT_EQ(settings.RequireHost("game_api_host", "Server time"), "https://api.example.test");
}

TEST(SettingsTest, ExampleFileListsKeysWithEmptyValues)
{
    std::ifstream in(std::string(TZ_RESOURCE_DIR) + "/settings.example.json");
    ASSERT_TRUE(in);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto document = engine::ParseJson(text);
    ASSERT_TRUE(document && document->is_object());
    for (const char* key : {"game_api_host", "score_salt", "privacy_url", "support_email", "store_page_url",
                            "leaderboard_hill1", "leaderboard_hill2"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(document->contains(key));
    }
    // Goes through the whole document, not just the keys named above, so a key added to the
    // example file with a real value fails here.
    for (const auto& [key, value] : engine::JsonReader(*document).Members()) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(value.IsString());
        EXPECT_EQ(value.AsString(), "");
    }
}
