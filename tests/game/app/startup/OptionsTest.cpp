/*
 * Feeds argument lists to ParseOptions and checks both ways it can answer: no value plus a message
 * in the caller's error string, or a value holding the parsed numbers. The refused lines sit in a
 * table, out of range or malformed, and a second test takes numbers at the bounds, so the limits
 * are pinned from both sides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"

namespace {

struct BadLine {
    std::vector<std::string> args;
    // Searched for inside the message: a full sentence pins the wording, a bare option name just
    // which option is blamed.
    const char* error;
};

TEST(OptionsTest, OutOfRangeNumbersAndEmptyNamesAreRefusedNeverCutToFit)
{
    // 4294967296 is 2^32, which would become 0 if cut to 32 bits; 2147483648 is one past the
    // largest 32-bit int.
    const BadLine cases[] = {
        {{"--frames", "99999999999"}, "--frames takes a whole number from 0 to 100000000"},
        {{"--frames", "2147483648"}, "--frames"},
        {{"--frames", "100000001"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--screenshot-every", "4294967296"}, "--screenshot-every"},
        {{"--memory-mb", "2147483648"}, "--memory-mb"},
        {{"--screen", "100000x100000"}, "--screen takes WxH from 1x1 to 8192x8192"},
        {{"--screen", "8193x100"}, "--screen"},
        {{"--screen", "1280x720x2"}, "--screen"},
        {{"--screen", "1280x"}, "--screen"},
        {{"--safe-area", "0,0,0,9000"}, "--safe-area"},
        {{"--safe-area", "1,2,3,4,"}, "--safe-area"},
        {{"--seed", "99999999999999999999"}, "--seed"},
        {{"--scene", ""}, "--scene takes the name of a scene"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, error).has_value());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(OptionsTest, NumbersAtTheirBoundsAreTaken)
{
    std::string error;
    auto options = ParseOptions({"--frames", "100000000", "--screen", "8192x1", "--safe-area", "0,8192,0,0",
                                 "--memory-mb", "1048576", "--screenshot-every", "1", "--seed", "0"},
                                error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->frames, 100000000);
    EXPECT_EQ(options->screenWidth, 8192);
    EXPECT_EQ(options->screenHeight, 1);
    EXPECT_EQ(options->memoryMb, 1048576);
    EXPECT_EQ(options->screenshotEvery, 1);
}

} // namespace
