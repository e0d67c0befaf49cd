#include <cmath>
#include <string>

#include "KivoFixture.h"
#include "engine/base/Log.h"
#include "engine/toolkit/SpriteCollection.h"
#include "presentation/kivo/KivoLibrary.h"

using namespace kivotest;

namespace {

// Animation data that once hung the import, overflowed a cast or took gigabytes; each must import with
// its numbers bounded, one warning per key, and then play.
struct BadKeyCase {
    const char* what;
    const char* key;
    Json value;
    // The key frame's field as imported, and the warning it gives (none: "").
    float expected;
    const char* warning;
};

float Field(const KivoFrameData& frame, const std::string& key)
{
    if (key == "skewX") {
        return frame.skewX;
    }
    if (key == "x") {
        return frame.x;
    }
    if (key == "scaleY") {
        return frame.scaleY;
    }
    if (key == "alpha") {
        return frame.alpha;
    }
    if (key == "frameIndex") {
        return static_cast<float>(frame.frameIndex);
    }
    if (key == "firstFrame") {
        return static_cast<float>(frame.firstFrame);
    }
    return NAN;
}

class KivoBadDataTest : public KivoTest {};

TEST_F(KivoBadDataTest, KeyFrameNumbersOutOfRangeAreClampedWithOneWarning)
{
    const BadKeyCase cases[] = {
        {"skew of 1e30 after a tweening key frame", "skewX", 1e30, 0.0f, "\"skewX\""},
        {"skew given as a text", "skewX", "-1e300", 0.0f, "\"skewX\""},
        {"skew given as the text nan", "skewX", "nan", 0.0f, ""},
        {"skew within ten turns", "skewX", 700, -20.0f, ""},
        {"position beyond a million pixels", "x", -1e20, -1e6f, "\"x\""},
        {"scale beyond the float range", "scaleY", 1e300, 1e4f, "\"scaleY\""},
        {"alpha above one", "alpha", 7, 1.0f, "\"alpha\""},
        {"frame index beyond the int range", "frameIndex", 1e10, 1e6f, "\"frameIndex\""},
        {"negative first frame", "firstFrame", -2147483648.0, 0.0f, "\"firstFrame\""},
    };
    for (const BadKeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Json second = Key(10);
        second[c.key] = c.value;
        // Twice, so the second key frame's warning would show twice if it were not said once.
        Json third = second;
        third["frameIndex"] = 15;
        engine::LogCapture log(engine::LogLevel::Warning);
        auto* animator = Import(Animation(
            Json::array({Item(1, "a", 2)}),
            Json::array({Sequence(
                "s", 10, 20,
                Json::array({Layer("spin", Json::array({TweenKey(0, 0, 0, 1, 1), second, third}))}))})));
        const auto& frames = animator->sequencesByNameValues.at(0).layers.at(0).frames;
        EXPECT_FLOAT_EQ(Field(frames[1], c.key), c.expected);
        if (*c.warning != '\0') {
            EXPECT_EQ(log.Count(c.warning), 1);
        } else {
            EXPECT_EQ(log.Records().size(), 0u);
        }
        animator->Play("s");
        driver.Step(30);
    }
}

TEST_F(KivoBadDataTest, UnwindingHugeSkewsTakesTheTurnsAtOnceAndLogsAFew)
{
    // A key frame at the end of a long spin: 3600 degrees away is ten turns.
    Json second = Key(10);
    second["skewX"] = -3600;
    engine::LogCapture log;
    auto* animator = Import(Animation(
        Json::array({Item(1, "a", 1)}),
        Json::array({Sequence(
            "s", 10, 20, Json::array({Layer("spin", Json::array({TweenKey(0, 0, 0, 1, 1), second}))}))})));
    EXPECT_FLOAT_EQ(animator->sequencesByNameValues.at(0).layers.at(0).frames[1].skewX, 0.0f);
    EXPECT_EQ(log.Count("Adjusting skewX on layer: spin"), 10);
}

TEST_F(KivoBadDataTest, SequencesAndItemsOutOfRangeAreBoundedOrLeftOut)
{
    Json key = Key(0);
    Json library = Json::array({Item(1, "huge", 0), Item(2, "far", 1, 1e30f, -1e30f)});
    library[0]["frames"] = 10000000000LL;
    Json sequences =
        Json::array({Sequence("fast", 1e30f, 10, Json::array({Layer("l", Json::array({key}))})),
                     Sequence("slow", 1e-30f, 10, Json::array({Layer("l", Json::array({key}))})),
                     Sequence("long", 10, 2000000, Json::array({Layer("l", Json::array({key}))})),
                     Sequence("fine", 10, 10, Json::array({Layer("l", Json::array({key}))}))});
    engine::LogCapture log;
    auto* animator = Import(Animation(library, sequences));
    ASSERT_EQ(animator->libraryItemsByIDValues.size(), 2u);
    EXPECT_EQ(animator->libraryItemsByIDValues[0].frames, 9999);
    EXPECT_EQ(animator->libraryItemsByIDValues[1].offset, engine::Vec2(1e6f, -1e6f));
    EXPECT_EQ(animator->sequencesByNameKeys, std::vector<std::string>{"fine"});
    EXPECT_EQ(log.Count("because its fps or frames are out of range"), 3);
}

TEST_F(KivoBadDataTest, LibraryPixelsAreCappedNamingTheEntry)
{
    // 72 bytes that once asked for 256 frames of 2048 x 2048 pixels (4.2 GB, 43 s).
    const Json document =
        Json::parse(R"({"library":[{"name":"a","frames":256,"placeholder":{"size":[2048,2048]}}]})");
    engine::LogCapture log;
    auto collection = KivoLibrary::BuildCollection("Kivo/bad", document);
    EXPECT_EQ(
        log.Count("KivoLibrary: the frames of [a] in 'Kivo/bad' would pass 16777216 placeholder pixels"), 1);
    // Only the placeholder of missing pictures is left.
    EXPECT_EQ(collection->Count(), 1);

    // Items within the cap stay; the one that passes it, and those after it, go.
    const Json mixed = Json::parse(R"({"library":[
        {"name":"small","frames":2,"placeholder":{"size":[100,100]}},
        {"name":"big","frames":4,"placeholder":{"size":[2048,2048]}},
        {"name":"after","frames":1}]})");
    log.Clear();
    collection = KivoLibrary::BuildCollection("Kivo/mixed", mixed);
    EXPECT_GE(collection->GetSpriteIdByName("small-0002"), 0);
    EXPECT_LT(collection->GetSpriteIdByName("big-0001"), 0);
    EXPECT_LT(collection->GetSpriteIdByName("after-0001"), 0);
    EXPECT_EQ(log.Count("[big]"), 1);

    // Sizes and point counts beyond the int range make no picture, and no overflow.
    const Json huge = Json::parse(
        R"({"library":[{"name":"h","frames":1,"placeholder":{"size":[1e10,1e10],"shape":"star","points":1e10}}]})");
    collection = KivoLibrary::BuildCollection("Kivo/huge", huge);
    EXPECT_GE(collection->GetSpriteIdByName("h-0001"), 0);
    EXPECT_TRUE(KivoLibrary::BuildLibrarySprites(*collection));
}

} // namespace
