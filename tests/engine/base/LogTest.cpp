#include <gtest/gtest.h>

#include "engine/base/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(LogTest, CaptureRecordsLevelsAndStripsOnlyKnownTags)
{
    LogCapture capture;
    Log::Info("LOADER: <color=#ff0000>red</color>");
    Log::Warning("a < b and c > d");
    Log::Error("boom");
    ASSERT_EQ(capture.Records().size(), 3u);
    EXPECT_EQ(capture.CountLevel(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains("<color=#ff0000>red"));
    EXPECT_EQ(Log::StripTags("LOADER: <color=#ff0000>red</color> <b>x</b>"), "LOADER: red x");
    EXPECT_EQ(Log::StripTags("a < b and c > d"), "a < b and c > d");
}
