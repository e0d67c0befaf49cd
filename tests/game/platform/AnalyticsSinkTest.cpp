/*
 * Writes numbered events through AnalyticsSink into a temporary folder and checks the sizes and
 * names of the files left behind. One test fills a log within a single sink, the other reopens the
 * same log many times.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/AnalyticsSink.h"

using namespace platform;

namespace {

// Does not throw: for a missing file it returns the largest uintmax_t, which then fails the
// upper-limit checks.
std::uintmax_t Size(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::file_size(file, error);
}

AnalyticsEvent Event(int i)
{
    return AnalyticsEvent{"event_" + std::to_string(i), {{"index", std::to_string(i)}}};
}

} // namespace

TEST(AnalyticsSinkTest, LogRotatesPastItsSizeAndKeepsOneOlderFile)
{
    TempFolder folder;
    const std::filesystem::path log = folder.Path() / "analytics.jsonl";
    const std::filesystem::path older = folder.Path() / "analytics.jsonl.1";
    {
        AnalyticsSink sink(log.string(), 1000);
        for (int i = 0; i < 200; ++i) {
            sink.LogEvent(Event(i));
        }
    }
    // Never much more than the limit in the file, and the previous file beside it.
    EXPECT_LE(Size(log), 1100u);
    // A file is set aside only once it has reached the limit. The longest line is about 51 bytes,
    // so 1100 leaves room for the one that crosses it.
    EXPECT_GE(Size(older), 1000u);
    EXPECT_LE(Size(older), 1100u);
    std::ifstream in(log);
    std::string last;
    for (std::string line; std::getline(in, line);) {
        last = line;
    }
    EXPECT_EQ(last, R"({"event":"event_199","parameters":{"index":"199"}})");
}

TEST(AnalyticsSinkTest, GrowthAcrossStartsIsBoundedToo)
{
    TempFolder folder;
    const std::filesystem::path log = folder.Path() / "social.jsonl";
    // Every start appends a little to what the last one left.
    for (int start = 0; start < 50; ++start) {
        // Five events come to roughly 250 bytes, so no single start reaches 500. The log stays
        // bounded only if the sink counts what the file already holds.
        AnalyticsSink sink(log.string(), 500);
        for (int i = 0; i < 5; ++i) {
            sink.LogEvent(Event(start * 5 + i));
        }
    }
    EXPECT_LE(Size(log), 600u);
    EXPECT_LE(Size(folder.Path() / "social.jsonl.1"), 600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}
