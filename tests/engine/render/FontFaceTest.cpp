/*
 * Opens the same font path with both ways of reading and matches the metrics and pixels they give.
 * A second test writes an empty file and a text file to the temporary directory and counts the
 * error lines while opening them. The comparison needs both fonts installed, because a null face
 * ends that test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/FontFace.h"

using namespace engine;

namespace {

constexpr const char* BoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

} // namespace

// A face that reads its file whole draws exactly what a streamed one draws: metrics, glyph pictures and
// whole strings, in both faces the game uses.
TEST(FontFaceTest, WholeReadingDrawsWhatStreamingDraws)
{
    for (const char* path : {FontFace::DefaultPath, BoldPath}) {
        SCOPED_TRACE(path);
        auto streamed = FontFace::Open(path, 32, FaceReading::Streamed);
        auto whole = FontFace::Open(path, 32, FaceReading::Whole);
        ASSERT_NE(streamed, nullptr);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(whole->Ascent(), streamed->Ascent());
        EXPECT_EQ(whole->Descent(), streamed->Descent());
        EXPECT_EQ(whole->LineSkip(), streamed->LineSkip());
        for (char32_t c : {U'A', U'g', U'0', U'é', U'Ж', U'€', U'∞'}) {
            GlyphMetrics a;
            GlyphMetrics b;
            // The two results must agree before the metrics are compared: a glyph that one reading
            // finds and the other does not ends the test.
            ASSERT_EQ(streamed->Metrics(c, a), whole->Metrics(c, b));
            EXPECT_EQ(a.advance, b.advance);
            EXPECT_EQ(a.minX, b.minX);
            EXPECT_EQ(a.maxY, b.maxY);
            const GlyphImage sa = streamed->RenderGlyph(c);
            const GlyphImage wa = whole->RenderGlyph(c);
            EXPECT_EQ(sa.width, wa.width);
            EXPECT_EQ(sa.height, wa.height);
            EXPECT_EQ(sa.rgba, wa.rgba) << static_cast<unsigned>(c);
        }
        const GlyphImage line = whole->RenderText("Best 1806 ft", 0xff8000ffu);
        // Guards the next check, since two empty pictures would also compare equal.
        EXPECT_GT(line.width, 0);
        EXPECT_EQ(line.rgba, streamed->RenderText("Best 1806 ft", 0xff8000ffu).rgba);
    }
}

// A file that is missing, empty or not a font gives no face and an error line, however it is read.
TEST(FontFaceTest, UnusableFilesGiveNoFace)
{
    const std::string empty = ::testing::TempDir() + "font_face_empty.ttf";
    const std::string notFont = ::testing::TempDir() + "font_face_not_a_font.ttf";
    {
        // Opening for writing also empties a file left by an earlier run.
        std::FILE* f = std::fopen(empty.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    {
        std::FILE* f = std::fopen(notFont.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("this is not a TrueType file at all", f);
        std::fclose(f);
    }
    for (FaceReading reading : {FaceReading::Streamed, FaceReading::Whole}) {
        for (const std::string& path : {std::string("/nonexistent/font.ttf"), empty, notFont}) {
            SCOPED_TRACE(path);
            // A fresh capture for each path, started before Open, keeps the count to the error
            // line of that one attempt.
            LogCapture log(LogLevel::Error);
            EXPECT_EQ(FontFace::Open(path, 32, reading), nullptr);
            EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(path));
        }
    }
}
