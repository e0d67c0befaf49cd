/*
 * Checks what LogCapture records from the log calls made while it exists, and how the text helpers
 * StripTags and LogQuote rewrite a string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"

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
    // The record keeps the message with its tags; stripping them is a separate step.
    EXPECT_TRUE(capture.Contains("<color=#ff0000>red"));
    EXPECT_EQ(Log::StripTags("LOADER: <color=#ff0000>red</color> <b>x</b>"), "LOADER: red x");
    EXPECT_EQ(Log::StripTags("a < b and c > d"), "a < b and c > d");
}

TEST(LogTest, LogQuoteCapsOutsideTextOnACharacterBoundaryAndNeutralisesLineBreaks)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
        std::string quoted;
    };
    const std::string million(1000000, 'x');
    // The limit covers the kept text, not the added count of dropped bytes: 1000000 - 200 leaves
    // 999800. In the six-byte "é" case a limit of 3 backs off to 2, so 4 bytes are dropped. That
    // literal is split before "cd" because c and d would otherwise be read as part of the hex
    // escape.
    const std::vector<Case> cases{
        {"ShortTextIsKept", "crown", 200, "crown"},
        {"ExactlyAtTheLimit", std::string(200, 'a'), 200, std::string(200, 'a')},
        {"LongTextIsCutWithACount", million, 200, std::string(200, 'x') + "... (+999800 more bytes)"},
        // "é" is two bytes; a cut between them would leave half a character in the log.
        {"CutBacksOffToACharacterStart", std::string("ab\xC3\xA9") + "cd", 3, "ab... (+4 more bytes)"},
        {"LineBreaksCannotForgeALine", "x\nerror: forged\r\t", 200, "x?error: forged??"},
        {"EmptyStaysEmpty", "", 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::LogQuote(c.text, c.limit), c.quoted);
    }
}
