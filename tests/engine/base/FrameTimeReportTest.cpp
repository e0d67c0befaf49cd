/*
 * Checks FrameTimeReport in two parts: the percentile rule on plain lists of milliseconds, and the
 * text lines built from a run of frames. Add takes seconds and a scene name, while the report
 * prints milliseconds and numbers the frames from 1 in the order they were added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/FrameTimeReport.h"

using namespace engine;

namespace {

TEST(FrameTimeReportTest, PercentilesTakeTheNearestRank)
{
    struct Case {
        std::vector<double> ms;
        double p;
        double expected;
    };
    // The rank is p percent of the count, rounded up. With four values p50 takes rank 2 and p90
    // takes rank 4 (3.6 rounded up). The input need not be sorted, and an empty list gives 0.
    const Case cases[] = {
        {{}, 50, 0},
        {{7}, 99, 7},
        {{4, 1, 3, 2}, 50, 2},
        {{4, 1, 3, 2}, 90, 4},
        // 99 quick frames and one hitch: p99 is still quick, only the maximum shows it.
        {std::vector<double>(99, 16.0), 99, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameTimeReport::Percentile(c.ms, c.p), c.expected) << c.ms.size() << " frames, p" << c.p;
    }
    std::vector<double> withHitch(99, 16.0);
    withHitch.push_back(1400.0);
    EXPECT_EQ(FrameTimeReport::Percentile(withHitch, 99), 16.0);
    EXPECT_EQ(FrameTimeReport::Percentile(withHitch, 100), 1400.0);
}

TEST(FrameTimeReportTest, ReportsTheWholeRunEachSceneStretchAndTheLongestFrames)
{
    FrameTimeReport report;
    EXPECT_TRUE(report.Lines().empty());
    for (int i = 0; i < 10; ++i) {
        report.Add(0.016, "Title");
    }
    report.Add(0.060, "Loading");
    report.Add(1.400, "Loading");
    for (int i = 0; i < 20; ++i) {
        report.Add(0.017, "Game");
    }
    report.Add(0.051, "Title");
    const std::vector<std::string> lines = report.Lines();
    ASSERT_EQ(lines.size(), 6u);
    // With 33 frames p50 is rank 17 and p90 rank 30, both among the 17 ms frames, while p99 is
    // rank 33, the maximum. The frames over 50 ms are 51, 60 and 1400.
    EXPECT_EQ(lines[0],
              "frame report: all: 33 frames, p50 17.0 ms, p90 17.0 ms, p99 1400.0 ms, max 1400.0 ms, "
              "3 over 50 ms");
    EXPECT_EQ(lines[1],
              "frame report: Title (frames 1-10): 10 frames, p50 16.0 ms, p90 16.0 ms, p99 16.0 ms, "
              "max 16.0 ms, 0 over 50 ms");
    EXPECT_EQ(lines[2].rfind("frame report: Loading (frames 11-12): 2 frames,", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("frame report: Game (frames 13-32): 20 frames,", 0), 0u) << lines[3];
    // Coming back to a scene starts a stretch of its own.
    EXPECT_EQ(lines[4].rfind("frame report: Title (frames 33-33): 1 frames,", 0), 0u) << lines[4];
    // Frames of equal time keep their order, so #13 stands for the first of the twenty 17 ms
    // frames. Only the start of the line is compared.
    EXPECT_EQ(
        lines[5].rfind("frame report: longest: #12 1400.0 ms (Loading), #11 60.0 ms (Loading), #33 51.0 ms "
                       "(Title), #13 17.0 ms (Game),",
                       0),
        0u)
        << lines[5];
}

} // namespace
