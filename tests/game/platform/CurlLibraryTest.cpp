/*
 * Checks that libcurl is opened at run time by the first request and not at program start. The
 * first test runs in a child process and asks the dynamic loader about the library before and
 * after a transport begins a request. The others open libraries by soname and look at the function
 * table, the shared instance and the warning left by a failed open.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <dlfcn.h>

#include "engine/base/Log.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/http/CurlLibrary.h"
#include "platform/http/Http.h"

namespace {

using platform::CurlLibrary;

bool NetworkLibraryLoaded()
{
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so asking does
    // not load it. A handle still counts as a reference, which dlclose gives back.
    void* handle = dlopen(CurlLibrary::Soname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

TEST(CurlLibrary, IsLoadedWithTheFirstRequestNotWithTheProgram)
{
    // A fresh run of this test program: nothing of it has sent a request yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test program again for the child, so libraries loaded by
    // earlier tests are not in it. The exit code is the number of failures, and "checked" must
    // appear on stderr.
    EXPECT_EXIT(
        {
            int failures = 0;
            {
                // A client made, polled and dropped without a request needs no network library.
                platform::Http http(std::make_unique<platform::CurlHttpTransport>());
                http.Poll();
            }
            if (NetworkLibraryLoaded()) {
                std::fprintf(stderr, "loaded before any request\n");
                ++failures;
            }
            platform::CurlHttpTransport transport;
            platform::HttpRequestData request;
            request.url = "http://127.0.0.1:9/";
            transport.Begin(1, request);
            if (!NetworkLibraryLoaded()) {
                std::fprintf(stderr, "the first request did not open the library\n");
                ++failures;
            }
            transport.Cancel(1);
            std::fprintf(stderr, "checked\n");
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "checked");
}

TEST(CurlLibrary, OfItsSonameHasEveryFunctionAndStartsOnce)
{
    const std::unique_ptr<CurlLibrary> opened = CurlLibrary::Open(CurlLibrary::Soname);
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened->easySetopt, nullptr);
    EXPECT_NE(opened->slistFreeAll, nullptr);
    // Checked for null first, because two null results would also compare equal below.
    ASSERT_NE(CurlLibrary::Shared(), nullptr);
    EXPECT_EQ(CurlLibrary::Shared(), CurlLibrary::Shared()) << "opened once";
}

TEST(CurlLibrary, ThatCannotBeUsedGivesNoTableAndSaysWhy)
{
    struct Case {
        const char* soname;
        const char* said;
    };
    const Case cases[] = {
        {"libcurl.so.9999", "Network: cannot open the network library libcurl.so.9999"},
        // A library that opens but is not the one wanted: the first function it lacks is named.
        {"libc.so.6", "Network: the network library libc.so.6 lacks curl_global_init"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.soname);
        // A new capture for each soname, so the count of one warning belongs to this case alone.
        engine::LogCapture log;
        EXPECT_EQ(CurlLibrary::Open(k.soname), nullptr);
        EXPECT_TRUE(log.Contains(k.said)) << (log.Records().empty() ? "" : log.Records().back().text);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    }
}

} // namespace
