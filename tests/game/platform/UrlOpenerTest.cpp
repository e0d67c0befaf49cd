/*
 * Checks which addresses UrlOpener accepts and how it passes them on. Open answers whether an
 * address was accepted, and the opener keeps lists of opened and refused ones. The last test lets
 * a real process start, with a script standing in for xdg-open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "ScopedEnv.h"
#include "TempFolder.h"
#include "engine/base/Log.h"
#include "platform/UrlOpener.h"

using namespace platform;
namespace fs = std::filesystem;

TEST(UrlOpenerTest, OnlyAllowedSchemesPass)
{
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.test/page", true},
        {"HTTPS://example.test", true},
        {"mailto:help@example.test?subject=Hi", true},
        {"market://details?id=com.example.game", true},
        {"http://example.test", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.test/a b", false},
        {"https://example.test/\nnext", false},
        {"", false},
        {"--help", false},
    };
    engine::LogCapture capture;
    UrlOpener opener(true);
    int allowed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(opener.Open(c.url), c.allowed);
        allowed += c.allowed ? 1 : 0;
    }
    // Each address must end up in exactly one of the two lists, so their sizes add up to the
    // number of cases.
    EXPECT_EQ(opener.Opened().size(), static_cast<std::size_t>(allowed));
    EXPECT_EQ(opener.Refused().size(), std::size(cases) - static_cast<std::size_t>(allowed));
    // Addresses are not written to the log.
    EXPECT_FALSE(capture.Contains("example.test"));
}

TEST(UrlOpenerTest, PolicyHookDecidesFirst)
{
    UrlOpener opener(true);
    opener.SetPolicy([](std::string_view url) { return url.rfind("https://store.example.test/", 0) == 0; });
    EXPECT_TRUE(opener.Open("https://store.example.test/item"));
    // The https scheme alone would pass; it is the hook that refuses this address.
    EXPECT_FALSE(opener.Open("https://elsewhere.example.test/"));
    EXPECT_FALSE(opener.Open("ftp://store.example.test/"));
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened()[0], "https://store.example.test/item");
}

TEST(UrlOpenerTest, HandlerGetsTheAddressAsOneArgumentWithoutAShell)
{
    TempFolder folder;
    fs::path log = folder.Path() / "args.txt";
    fs::path marker = folder.Path() / "pwned";
    {
        // A stand-in handler that writes its argument count and arguments.
        std::ofstream script(folder.Path() / "xdg-open");
        // The script writes to a .part file and then renames it, so args.txt only appears once it
        // is complete. The enclosing block closes the script before it is run.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << log.string() << ".part\"\nmv \""
               << log.string() << ".part\" \"" << log.string() << "\"\n";
    }
    fs::permissions(folder.Path() / "xdg-open", fs::perms::owner_all);
    // The test's folder comes first so that its xdg-open is found; the system folders are still
    // needed for mv.
    ScopedEnv path("PATH", (folder.Path().string() + ":/usr/bin:/bin").c_str());

    // If a shell ever expanded this address, one of the touch commands could create the marker
    // file.
    std::string url =
        "https://example.test/?q=$(touch " + marker.string() + ")&x=`id`;touch${IFS}" + marker.string();
    // Blanks are refused outright, so the hostile address uses none.
    url.erase(std::remove(url.begin(), url.end(), ' '), url.end());
    UrlOpener opener(false);
    ASSERT_TRUE(opener.Open(url));
    // The handler runs as a separate process, so its output is awaited for about ten seconds (1000
    // times 10 ms).
    for (int i = 0; i < 1000 && !fs::exists(log); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(log));
    std::ifstream in(log);
    std::string count;
    std::string argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(fs::exists(marker));
}
