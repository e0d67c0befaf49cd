/*
 * Checks how Rebuild turns JSON text into library items, sequences and layer objects, and how the
 * hex colour helpers read and write. Most tests build a document with the fixture's helpers,
 * import it, then compare the animator's stored data, its layer objects and the captured log.
 * Items and sequences sit in parallel key and value lists, so a test checks the keys before it
 * reads a value by position. Layer objects belong to positions shared by the sequences, which ties
 * the naming, depth and slot tests together. Log captures are opened before the import because the
 * messages come while it runs.
 */
#include <cmath>
#include <optional>

#include "KivoFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "presentation/kivo/KivoCanvasAnimator.h"
#include "presentation/kivo/KivoUtils.h"

using namespace kivotest;
using engine::Color;

namespace {

// An empty expected value means that the text must be refused.
struct HexCase {
    const char* text;
    std::optional<Color> expected;
};

TEST(KivoUtilsTest, HexToColorReadsSixDigitsInEitherCaseAndRefusesTheRest)
{
    // Two hex digits make one channel, divided by 255: 80 is 128, about 0.502. Alpha is always 1,
    // as the text has no place for it.
    const HexCase cases[] = {
        {"FF8000", Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)},
        {"ff8000", Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f)},
        {"000000", Color(0, 0, 0, 1)},
        {"0a0B0c", Color(10.0f / 255, 11.0f / 255, 12.0f / 255, 1)},
        {"#FF8000", std::nullopt},
        {"FF80", std::nullopt},
        {"GG0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Color> got = KivoUtils::HexToColor(c.text);
        // Must stop the test on a mismatch, since the lines below read both optionals.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_NEAR(got->r, c.expected->r, 1e-6f);
            EXPECT_NEAR(got->g, c.expected->g, 1e-6f);
            EXPECT_NEAR(got->b, c.expected->b, 1e-6f);
            EXPECT_EQ(got->a, 1.0f);
        }
    }
    // Alpha 0.2 is dropped, and 128/255 comes back as 80 without losing a step.
    EXPECT_EQ(KivoUtils::ColorToHex(Color(1.0f, 128.0f / 255.0f, 0.0f, 0.2f)), "FF8000");
}

class KivoImportTest : public KivoTest {};

TEST_F(KivoImportTest, ReadsEveryKeyOfLibrarySequenceTriggerAndKeyFrame)
{
    // Nearly all fields get values that differ from each other and from what a missing key gives,
    // so a swapped or skipped field shows up.
    Json key = TweenKey(3, 0.0f, 0.25f, 0.75f, 1.0f, 7);
    key["loop"] = "loop";
    key["firstFrame"] = 2;
    key["alpha"] = 0.5;
    key["visible"] = false;
    key["x"] = 12.5;
    key["y"] = -4;
    key["scaleX"] = 2;
    key["scaleY"] = 3;
    key["skewX"] = 10;
    key["skewY"] = 20;
    key["tintColor"] = "FF8000";
    key["tintPercent"] = 0.25;
    // A key the importer doesn't know must not stop the import.
    key["ignored"] = "anything";
    Json sequence = Sequence("walk", 24, 30, Json::array({Layer("arm", Json::array({key}))}));
    sequence["triggers"] = Json::array({Json{{"name", "step"}, {"frame", 6}}});
    auto* animator =
        Import(Animation(Json::array({Item(7, "arm", 5, 10, -20)}), Json::array({std::move(sequence)})));

    ASSERT_EQ(animator->libraryItemsByIDKeys, std::vector<int>{7});
    const KivoLibraryItemData& item = animator->libraryItemsByIDValues.at(0);
    EXPECT_EQ(item.name, "arm");
    EXPECT_EQ(item.frames, 5);
    EXPECT_EQ(item.offset, engine::Vec2(10, -20));
    ASSERT_EQ(animator->sequencesByNameKeys, std::vector<std::string>{"walk"});
    const KivoSequenceData& walk = animator->sequencesByNameValues.at(0);
    EXPECT_EQ(walk.fps, 24.0f);
    EXPECT_EQ(walk.frames, 30);
    // Duration is frames divided by fps: 30 / 24 = 1.25 seconds.
    EXPECT_FLOAT_EQ(walk.duration, 1.25f);
    ASSERT_EQ(walk.triggers.size(), 1u);
    EXPECT_EQ(walk.triggers[0].name, "step");
    EXPECT_EQ(walk.triggers[0].frameIndex, 6);
    ASSERT_EQ(walk.layers.size(), 1u);
    ASSERT_EQ(walk.layers[0].frames.size(), 1u);
    const KivoFrameData& f = walk.layers[0].frames[0];
    EXPECT_EQ(f.frameIndex, 3);
    EXPECT_EQ(f.symbolID, 7);
    EXPECT_EQ(f.loop, KivoFrameLoopType::Loop);
    EXPECT_EQ(f.firstFrame, 2);
    EXPECT_EQ(f.alpha, 0.5f);
    EXPECT_FALSE(f.visible);
    EXPECT_EQ(f.x, 12.5f);
    // The y value is stored as written; the sign is turned only when a layer object is placed.
    EXPECT_EQ(f.y, -4.0f);
    EXPECT_EQ(f.scaleX, 2.0f);
    EXPECT_EQ(f.scaleY, 3.0f);
    EXPECT_EQ(f.skewX, 10.0f);
    EXPECT_EQ(f.skewY, 20.0f);
    EXPECT_TRUE(f.tween);
    // Point 1 pairs the x of 0.33 that TweenKey writes with the y of 0.25 given above.
    EXPECT_EQ(f.tweenCurve[1], engine::Vec2(0.33f, 0.25f));
    EXPECT_EQ(f.tweenCurve[3], engine::Vec2(1.0f, 1.0f));
    EXPECT_TRUE(f.tint);
    EXPECT_NEAR(f.tintColor.g, 0.50196f, 1e-5f);
    EXPECT_EQ(f.tintPercent, 0.25f);
    // The first sequence of the document is the current one after import.
    EXPECT_EQ(animator->currentSequence.name, "walk");
}

TEST_F(KivoImportTest, AbsentKeysReadAsZeroFalseAndNoText)
{
    // Alpha and scale fall back to 0, not 1, so a key frame that leaves them out is transparent
    // and has no size. A document has to write them out.
    Json sparse = Json{{"frameIndex", 0}, {"id", 1}, {"tintPercent", 0.3}};
    Json shortTween = Key(0);
    // One point out of four, and without x. The tween still counts as present: point 0 becomes (0,
    // 0.5) and the other points stay at zero.
    shortTween["tween"] = Json::array({Json{{"y", 0.5}}});
    // An unknown loop name reads as a single frame, just like a missing one.
    shortTween["loop"] = "bounce";
    auto* animator =
        Import(Animation(Json::array({Item(1, "a", 1)}),
                         Json::array({Sequence("s", 10, 10,
                                               Json::array({Layer("sparse", Json::array({sparse})),
                                                            Layer("short", Json::array({shortTween}))}))})));
    const KivoSequenceData& s = animator->sequencesByNameValues.at(0);
    EXPECT_TRUE(s.triggers.empty());
    const KivoFrameData& a = s.layers[0].frames[0];
    EXPECT_EQ(a.alpha, 0.0f);
    EXPECT_EQ(a.scaleX, 0.0f);
    EXPECT_FALSE(a.visible);
    EXPECT_EQ(a.loop, KivoFrameLoopType::SingleFrame);
    EXPECT_FALSE(a.tween);
    // Without a tint colour the percent is not read.
    EXPECT_FALSE(a.tint);
    // White at 1 is what an untinted key frame holds; the 0.3 above is ignored.
    EXPECT_EQ(a.tintColor, Color::White());
    EXPECT_EQ(a.tintPercent, 1.0f);
    const KivoFrameData& b = s.layers[1].frames[0];
    EXPECT_EQ(b.loop, KivoFrameLoopType::SingleFrame);
    EXPECT_TRUE(b.tween);
    EXPECT_EQ(b.tweenCurve[0], engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(b.tweenCurve[1], engine::Vec2());
    EXPECT_EQ(b.tweenCurve[3], engine::Vec2());
}

// The same two values are used for skewX and skewY, and messages is the count expected for each
// axis.
struct SkewCase {
    const char* what;
    float first;
    float second;
    bool tween;
    float expected;
    int messages;
};

TEST_F(KivoImportTest, SkewsOfTweeningKeyFramesAreUnwoundWithinHalfATurn)
{
    // Easing from 170 to -170 would swing 340 degrees the long way round, so the second value
    // becomes 190, 20 degrees on. Whole turns are added or taken off until the gap is at most 180,
    // with one message a turn: 700 after 10 goes to 340, then -20. A gap of exactly 180 is left
    // alone.
    const SkewCase cases[] = {
        {"just past half a turn", 170, -170, true, 190, 1},      {"two turns away", 10, 700, true, -20, 2},
        {"exactly half a turn stays", 0, 180, true, 180, 0},     {"negative side", -170, 170, true, -190, 1},
        {"no tween keeps the value", 170, -170, false, -170, 0},
    };
    for (const SkewCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The tween on the first key frame decides whether the second is adjusted; the second
        // never tweens here.
        Json first = c.tween ? TweenKey(0, 0, 0, 1, 1) : Key(0);
        first["skewX"] = c.first;
        first["skewY"] = c.first;
        Json second = Key(10);
        second["skewX"] = c.second;
        second["skewY"] = c.second;
        // A fresh capture for each case keeps the message counts apart.
        engine::LogCapture log;
        auto* animator =
            Import(Animation(Json::array({Item(1, "a", 1)}),
                             Json::array({Sequence(
                                 "s", 10, 20, Json::array({Layer("spin", Json::array({first, second}))}))})));
        const KivoFrameData& next = animator->sequencesByNameValues.at(0).layers[0].frames[1];
        EXPECT_FLOAT_EQ(next.skewX, c.expected);
        EXPECT_FLOAT_EQ(next.skewY, c.expected);
        EXPECT_EQ(log.Count("Adjusting skewX on layer: spin. This may produce unexpected results."),
                  c.messages);
        EXPECT_EQ(log.Count("Adjusting skewY on layer: spin. This may produce unexpected results."),
                  c.messages);
    }
}

TEST_F(KivoImportTest, UnwindingChainsFromTheAdjustedValue)
{
    // b becomes 190 first, and c is then measured from 190: -150 is 340 away, so it becomes 210.
    // Measured from the raw -170 it would be only 20 away and stay, leaving a long swing from 190
    // to -150.
    Json a = TweenKey(0, 0, 0, 1, 1);
    a["skewX"] = 170;
    Json b = TweenKey(5, 0, 0, 1, 1);
    b["skewX"] = -170;
    Json c = Key(10);
    c["skewX"] = -150;
    auto* animator = Import(Animation(
        Json::array({Item(1, "a", 1)}),
        Json::array({Sequence("s", 10, 20, Json::array({Layer("spin", Json::array({a, b, c}))}))})));
    const auto& frames = animator->sequencesByNameValues.at(0).layers[0].frames;
    EXPECT_FLOAT_EQ(frames[1].skewX, 190);
    EXPECT_FLOAT_EQ(frames[2].skewX, 210);
}

TEST_F(KivoImportTest, LayerPositionsShareObjectsAcrossSequencesAndTakeCurrentNames)
{
    auto layers = [](int count, const std::string& prefix) {
        Json out = Json::array();
        for (int i = 0; i < count; ++i) {
            Json key = Key(0);
            // Positions grow with the index, so the first key frame of layer 3 lies at 30, 15.
            key["x"] = 10 * i;
            key["y"] = 5 * i;
            out.push_back(Layer(prefix + std::to_string(i), Json::array({key})));
        }
        return out;
    };
    auto* animator = Import(
        Animation(Json::array({Item(1, "a", 1)}), Json::array({Sequence("three", 10, 10, layers(3, "small")),
                                                               Sequence("five", 10, 10, layers(5, "big"))})));
    // The longest sequence sets the number of layer objects: five, of which the first three serve
    // both sequences.
    ASSERT_EQ(animator->layers.size(), 5u);
    const auto& three = animator->sequencesByNameValues.at(0).layers;
    const auto& five = animator->sequencesByNameValues.at(1).layers;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(three[i].layerObject.Get(), five[i].layerObject.Get());
        EXPECT_EQ(three[i].layerObject.Get(), animator->layers[i].Get());
    }
    EXPECT_EQ(five[4].layerObject.Get(), animator->layers[4].Get());
    EXPECT_EQ(animator->currentSequence.name, "three");
    // Names are made of the position and the current sequence's layer name. "three" has no layer
    // at positions 3 and 4, so those objects carry a neutral name until "five" is selected.
    const char* names[] = {"0-small0", "1-small1", "2-small2", "layer_3", "layer_4"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(animator->layers[i]->name(), names[i]);
        EXPECT_EQ(animator->layers[i]->parent(), animator->gameObject());
    }
    // A new layer object starts at its first key frame (y turned upward) and its depth step.
    const engine::Vec3 p = animator->layers[3]->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, 30);
    EXPECT_FLOAT_EQ(p.y, -15);
    // Position 3 times the helper's default offset of 0.01.
    EXPECT_FLOAT_EQ(p.z, 0.03f);

    animator->SetSequence("five");
    EXPECT_EQ(animator->layers[0]->name(), "0-big0");
    EXPECT_EQ(animator->layers[4]->name(), "4-big4");
}

TEST_F(KivoImportTest, LayerWithoutKeyFramesIsKeptWithoutAnObjectAndItsSlotStaysAligned)
{
    engine::LogCapture log;
    auto* animator = Import(Animation(
        Json::array({Item(1, "a", 1)}),
        Json::array(
            {Sequence("first", 10, 10,
                      Json::array({Layer("empty", Json::array()), Layer("full", Json::array({Key(0)}))})),
             Sequence("second", 10, 10, Json::array({Layer("late", Json::array({Key(0)}))}))})));
    EXPECT_TRUE(log.Contains(
        "Removing layer [empty] because it has no frames. Make sure the Flash layer contains a symbol."));
    const auto& first = animator->sequencesByNameValues.at(0).layers;
    // The layer without key frames keeps its entry, so indexes in the sequence still match the
    // animator's slots. If it were taken out, "full" would move to position 0 and share an object
    // with "late".
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].layerObject.Get(), nullptr);
    ASSERT_EQ(animator->layers.size(), 2u);
    EXPECT_EQ(animator->layers[1].Get(), first[1].layerObject.Get());
    // Position 0 is filled by the later sequence's layer.
    EXPECT_EQ(animator->layers[0].Get(), animator->sequencesByNameValues.at(1).layers[0].layerObject.Get());
    EXPECT_NE(animator->layers[0].Get(), nullptr);
}

TEST_F(KivoImportTest, DuplicateSequenceNamesKeepTheFirst)
{
    engine::LogCapture log;
    auto* animator = Import(
        Animation(Json::array({Item(1, "a", 1)}),
                  Json::array({Sequence("idle", 10, 10, Json::array({Layer("x", Json::array({Key(0)}))})),
                               Sequence("idle", 20, 40, Json::array())})));
    // The second "idle" differs in fps, frames and layers, so the 10 fps checked below can only
    // come from the first.
    EXPECT_TRUE(log.Contains("Ignoring Duplicate Sequence! [idle]"));
    ASSERT_EQ(animator->sequencesByNameValues.size(), 1u);
    EXPECT_EQ(animator->sequencesByNameValues[0].fps, 10.0f);
}

TEST_F(KivoImportTest, DataThatWouldDivideByZeroOrIndexNothingIsRefused)
{
    engine::LogCapture log;
    // The three sequences share the same layer, so only fps and frames can be the reason for a
    // refusal.
    Json layer = Json::array({Layer("x", Json::array({Key(0)}))});
    auto* animator =
        Import(Animation(Json::array({Item(1, "a", 1), Item(2, "noFrames", 0), Item(1, "sameId", 3)}),
                         Json::array({Sequence("zeroFps", 0, 10, layer), Sequence("noFrames", 10, 0, layer),
                                      Sequence("ok", 10, 10, layer)})));
    EXPECT_EQ(animator->sequencesByNameKeys, std::vector<std::string>{"ok"});
    EXPECT_EQ(animator->libraryItemsByIDKeys, std::vector<int>{1});
    EXPECT_EQ(animator->libraryItemsByIDValues.at(0).name, "a");
    EXPECT_TRUE(log.Contains("Ignoring sequence [zeroFps]"));
    EXPECT_TRUE(log.Contains("Ignoring sequence [noFrames]"));
    EXPECT_TRUE(log.Contains("Ignoring library item [noFrames]"));
    EXPECT_TRUE(log.Contains("Ignoring library item [sameId]"));
}

TEST_F(KivoImportTest, ReimportClearsAuthoredSettingsAndOldLayerObjects)
{
    const Json doc =
        Animation(Json::array({Item(1, "a", 1)}),
                  Json::array({Sequence("s", 10, 10, Json::array({Layer("x", Json::array({Key(0)}))}))}));
    auto* animator = Import(doc);
    // A handle, not a pointer, so the test can ask after the rebuild whether the old object is
    // gone without touching its memory.
    engine::Handle<engine::GameObject> old = animator->layers.at(0);
    // These settings are changed after the first import, and Rebuild must put them back to their
    // defaults: no automatic play, sequence 0, played once, no hidden layers.
    animator->playAutomatically = true;
    animator->defaultSequenceIndex = 3;
    animator->defaultLoopType = KivoLoopType::Loop;
    animator->SetLayerVisibility("x", false);
    animator->Rebuild();
    EXPECT_FALSE(animator->playAutomatically);
    EXPECT_EQ(animator->defaultSequenceIndex, 0);
    EXPECT_EQ(animator->defaultLoopType, KivoLoopType::Once);
    EXPECT_TRUE(animator->invisibleLayers.empty());
    EXPECT_FALSE(old);
    ASSERT_EQ(animator->layers.size(), 1u);
    EXPECT_TRUE(animator->layers[0]);

    // Without a document there is nothing to import, yet the layers and sequences of the previous
    // one must still go.
    animator->jsonText.clear();
    animator->Rebuild();
    EXPECT_TRUE(animator->layers.empty());
    EXPECT_TRUE(animator->sequencesByNameKeys.empty());
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(KivoImportTest, CanvasAnimatorImportsWithoutDepthSteps)
{
    Json layers = Json::array();
    for (int i = 0; i < 3; ++i) {
        layers.push_back(Layer("l" + std::to_string(i), Json::array({Key(0)})));
    }
    const Json doc = Animation(Json::array({Item(1, "a", 1)}), Json::array({Sequence("s", 10, 10, layers)}));
    engine::GameObject* object = eng().CreateObject("Canvas animator");
    auto* canvas = object->AddComponent<KivoCanvasAnimator>();
    canvas->jsonText = doc.dump();
    // Set by hand to a value other than 0, because Rebuild must overwrite it. The fixture's Import
    // would pass an offset of its own.
    canvas->layerOffset = 0.5f;
    canvas->Rebuild();
    EXPECT_EQ(canvas->layerOffset, 0.0f);
    ASSERT_EQ(canvas->layers.size(), 3u);
    for (const auto& layer : canvas->layers) {
        EXPECT_EQ(layer->transform()->localPosition().z, 0.0f);
    }
    // Later layers go first among the siblings, so the first layer draws on top.
    EXPECT_EQ(canvas->layers[2]->transform()->GetSiblingIndex(), 0);
    // On a canvas the sibling order takes the place of depth. With three layers the sibling index
    // is 2 minus the layer's position, so layer 0 comes last and covers the others.
    EXPECT_EQ(canvas->layers[0]->transform()->GetSiblingIndex(), 2);
}

TEST_F(KivoImportTest, AnimatorTakesItsParentsRenderLayer)
{
    engine::GameObject* parent = eng().CreateObject("Parent");
    parent->SetLayer(5);
    // Built by hand because Import creates its object without a parent. Layer 5 is set on the
    // parent alone, and after Rebuild both the animator's object and its layer object must have
    // it.
    engine::GameObject* object = eng().CreateObject("Animator", parent);
    auto* animator = object->AddComponent<RecordingAnimator>();
    animator->jsonText =
        Animation(Json::array({Item(1, "a", 1)}),
                  Json::array({Sequence("s", 10, 10, Json::array({Layer("x", Json::array({Key(0)}))}))}))
            .dump();
    animator->Rebuild();
    EXPECT_EQ(object->layer(), 5);
    EXPECT_EQ(animator->layers.at(0)->layer(), 5);
}

} // namespace
