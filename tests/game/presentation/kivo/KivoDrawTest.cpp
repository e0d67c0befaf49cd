/*
 * Checks what the animator hands its layer sprites for a given time and settings. Most tests build
 * a one-layer sequence with OneLayer, which imports it into a RecordingAnimator, then change
 * fields or call setters and read the FakeKivoSprite of layer 0. A change to a plain field such as
 * pixelsPerMeter shows up only after the next drawing, which SetSequence, Draw or a tint setter
 * brings about. The recorder keeps its calls from import onward, so tests read the newest colour
 * call or compare counters with a value taken just before.
 */
#include <cmath>

#include "KivoFixture.h"
#include "engine/base/Log.h"

using namespace kivotest;
using engine::Color;

namespace {

void ExpectColor(Color got, Color expected)
{
    EXPECT_NEAR(got.r, expected.r, 1e-5f);
    EXPECT_NEAR(got.g, expected.g, 1e-5f);
    EXPECT_NEAR(got.b, expected.b, 1e-5f);
    EXPECT_NEAR(got.a, expected.a, 1e-5f);
}

class KivoDrawTest : public KivoTest {
protected:
    // One 10-fps sequence of 20 frames whose single layer has the given key frames; library item 1 "a"
    // of five frames.
    RecordingAnimator* OneLayer(Json keys, float fps = 10, int frames = 20)
    {
        // The default 20 frames at 10 fps last 2 seconds, so key frame 10 starts at 1.0 s. The
        // item offset of 50, 25 is what the pixels-per-meter test expects to see divided.
        return Import(Animation(
            Json::array({Item(1, "a", 5, 50, 25)}),
            Json::array({Sequence("s", fps, frames, Json::array({Layer("arm", std::move(keys))}))})));
    }
};

// The curve's y values are 0, y1, 1, 1. A secondSymbol of 0 makes the second key frame empty.
struct EaseCase {
    const char* what;
    float y1;
    bool emulate;
    float time;
    int secondSymbol;
    float expectedValue; // share of the way from the first key frame to the second
};

TEST_F(KivoDrawTest, EasesAlongTheCubicCurveWithAndWithoutFrameByFrameSteps)
{
    // The key frames are ten frames apart at 10 fps, so the time in seconds is also the curve
    // parameter t. The value is 3t(1-t)^2 * y1 + 3t^2(1-t) + t^3. With y1 = 0, t = 0.55 gives
    // 0.408375 + 0.166375 = 0.57475; frame by frame steps t back to frame 5, so 0.5. With y1 = 1,
    // t = 0.5 gives 0.375 + 0.375 + 0.125 = 0.875.
    const EaseCase cases[] = {
        {"smooth curve at the middle", 0, false, 0.5f, 1, 0.5f},
        {"smooth curve between frames", 0, false, 0.55f, 1, 0.57475f},
        {"frame by frame holds the frame's start", 0, true, 0.55f, 1, 0.5f},
        {"frame by frame on a frame", 0, true, 0.3f, 1, 0.216f},
        {"fast start curve", 1, false, 0.5f, 1, 0.875f},
        {"no ease toward an empty key frame", 0, false, 0.5f, 0, 0.0f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        Json second = Key(10, c.secondSymbol);
        second["x"] = 100;
        second["y"] = 40;
        // Scale runs from 1 to 3 and alpha from 1 to 0, hence 1 + 2v and 1 - v below. For v =
        // 0.216 the sprite gets x 21.6, scale 1.432 and alpha 0.784.
        second["scaleX"] = 3;
        second["alpha"] = 0;
        auto* animator = OneLayer(Json::array({TweenKey(0, 0, c.y1, 1, 1), second}));
        animator->emulateFrameByFrame = c.emulate;
        animator->SetSequence("s", c.time);
        FakeKivoSprite* sprite = animator->Layer(0);
        const float v = c.expectedValue;
        EXPECT_NEAR(sprite->position.x, 100 * v, 1e-4f);
        EXPECT_NEAR(sprite->position.y, 40 * v, 1e-4f);
        EXPECT_NEAR(sprite->matrix.mA, 1 + 2 * v, 1e-5f);
        EXPECT_NEAR(sprite->colorCalls.back().a, 1 - v, 1e-5f);
    }
}

TEST_F(KivoDrawTest, TweenCurveValueIsTheCubicOfTheYValues)
{
    // The x values differ from those TweenKey writes, yet t = 0.5 again gives 0.875: only the y
    // values count.
    const std::array<engine::Vec2, 4> curve{engine::Vec2(0, 0), engine::Vec2(0.3f, 1), engine::Vec2(0.6f, 1),
                                            engine::Vec2(1, 1)};
    EXPECT_FLOAT_EQ(KivoBaseAnimator::TweenCurveValue(curve, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(KivoBaseAnimator::TweenCurveValue(curve, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(KivoBaseAnimator::TweenCurveValue(curve, 1.0f), 1.0f);
    // The parameter is not clamped.
    EXPECT_FLOAT_EQ(KivoBaseAnimator::TweenCurveValue(curve, 2.0f), 3 * 2 * 1 * 1 + 3 * 4 * -1 + 8);
}

TEST_F(KivoDrawTest, EmptyKeyFrameHidesTheLayerFromItsTime)
{
    // Symbol 0 means that the layer shows nothing. Its x of 100 must not pull the layer before it
    // vanishes: at 0.9 s, nine tenths of the way, x is still 0.
    Json second = Key(10, 0);
    second["x"] = 100;
    auto* animator = OneLayer(Json::array({TweenKey(0, 0, 0, 1, 1), second}));
    animator->SetSequence("s", 0.9f);
    EXPECT_TRUE(animator->LayerObject(0)->activeSelf());
    EXPECT_EQ(animator->Layer(0)->position.x, 0.0f);
    animator->SetSequence("s", 1.0f);
    EXPECT_FALSE(animator->LayerObject(0)->activeSelf());
}

struct KeySearchCase {
    float time;
    float expectedX;
};

TEST_F(KivoDrawTest, KeyFrameInEffectIsTheLastOneStarted)
{
    Json a = Key(0);
    Json b = Key(5);
    b["x"] = 50;
    Json c = Key(10);
    c["x"] = 100;
    auto* animator = OneLayer(Json::array({a, b, c}));
    // A key frame takes over once time * fps reaches its index. 0.49 s is frame 4.9, still before
    // b at 5, while 0.5 s is exactly 5. Without a tween x jumps, and the last key frame holds to
    // the end.
    const KeySearchCase cases[] = {{0.0f, 0}, {0.49f, 0}, {0.5f, 50}, {0.99f, 50}, {1.0f, 100}, {1.9f, 100}};
    for (const KeySearchCase& k : cases) {
        SCOPED_TRACE(k.time);
        animator->SetSequence("s", k.time);
        EXPECT_EQ(animator->Layer(0)->position.x, k.expectedX);
    }
}

struct ItemFrameCase {
    const char* what;
    const char* loop;
    int firstFrame;
    int keyStart;
    int sequenceFrame;
    int expected;
};

TEST_F(KivoDrawTest, ItemFrameFollowsTheKeyFramesLoopRule)
{
    // An item of five frames; at 8 fps a sequence frame is exactly 0.125 s.
    const ItemFrameCase cases[] = {
        {"loop wraps", "loop", 2, 0, 6, 3},
        {"play once holds the last", "once", 2, 0, 6, 4},
        {"single stays", "single", 2, 0, 6, 2},
        {"single beyond the item", "single", 7, 0, 6, 4},
        {"negative first frame", "single", -1, 0, 6, 0},
        {"loop twice round", "loop", 0, 0, 12, 2},
        {"counted from the key frame's start", "loop", 0, 4, 6, 2},
        {"at the key frame's start", "once", 1, 4, 4, 1},
    };
    for (const ItemFrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        Json keys = Json::array();
        // A key frame that starts later needs one at frame 0 before it, so that the layer has
        // something to show from the beginning.
        if (c.keyStart > 0) {
            keys.push_back(Key(0));
        }
        Json key = Key(c.keyStart);
        key["loop"] = c.loop;
        key["firstFrame"] = c.firstFrame;
        keys.push_back(key);
        auto* animator = OneLayer(keys, 8, 24);
        animator->SetSequence("s", static_cast<float>(c.sequenceFrame) / 8.0f);
        EXPECT_EQ(animator->Layer(0)->item, "a");
        EXPECT_EQ(animator->Layer(0)->frame, c.expected);
    }
}

struct MatrixCase {
    float scaleX, scaleY, skewX, skewY;
    float mA, mB, mC, mD;
};

TEST_F(KivoDrawTest, MatrixFromScaleAndSkews)
{
    const float h = std::sqrt(3.0f) / 2;
    // Skews are in degrees: mA = scaleX cos(skewY), mB = scaleX sin(skewY), mC = -scaleY
    // sin(skewX), mD = scaleY cos(skewX). Equal skews make a rotation, so 90 and 90 give 0, 1, -1,
    // 0. A scaleY of 2 with skewY 30 leaves mD at 2, because skewY acts on the first pair only.
    const MatrixCase cases[] = {
        {2, 3, 0, 0, 2, 0, 0, 3},     {1, 1, 90, 90, 0, 1, -1, 0}, {1, 1, 30, 0, 1, 0, -0.5f, h},
        {1, 2, 0, 30, h, 0.5f, 0, 2}, {-1, 1, 0, 0, -1, 0, 0, 1},
    };
    for (const MatrixCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scaleX << " " << c.scaleY << " " << c.skewX << " " << c.skewY);
        const KivoLayerMatrix m = KivoBaseAnimator::MatrixFromProps(c.scaleX, c.scaleY, c.skewX, c.skewY);
        EXPECT_NEAR(m.mA, c.mA, 1e-6f);
        EXPECT_NEAR(m.mB, c.mB, 1e-6f);
        EXPECT_NEAR(m.mC, c.mC, 1e-6f);
        EXPECT_NEAR(m.mD, c.mD, 1e-6f);
    }
}

TEST_F(KivoDrawTest, PositionAndOffsetAreDividedByPixelsPerMeter)
{
    Json key = Key(0);
    key["x"] = 200;
    key["y"] = 100;
    auto* animator = OneLayer(Json::array({key}));
    animator->pixelsPerMeter = 100;
    animator->SetSequence("s");
    FakeKivoSprite* sprite = animator->Layer(0);
    // The sprite gets y with its sign unchanged; 200, 100 and the item offset 50, 25 are simply
    // divided by 100.
    EXPECT_EQ(sprite->position, engine::Vec2(2, 1));
    EXPECT_EQ(sprite->offset, engine::Vec2(0.5f, 0.25f));
    EXPECT_FALSE(sprite->lastForced);
    animator->Draw(true);
    EXPECT_TRUE(sprite->lastForced);
}

struct TintCase {
    const char* what;
    bool keyTint;
    bool animatorTint;
    bool layerTints;
    float animatorPercent;
    Color expectedColor;
    float expectedPercent;
};

TEST_F(KivoDrawTest, TintFromKeyFramesAndTheAnimator)
{
    // The animator's red is mixed into the key frame's blue by its percent, held to 0..1 for the
    // colour: 0.5 gives half of each, 1.5 pure red, -1 pure blue. The percent itself is passed on
    // unclamped and replaces the key frame's 0.8. An exempt layer keeps its own tint, or white at
    // 1 when it has none.
    const TintCase cases[] = {
        {"no tint anywhere", false, false, true, 1, Color::White(), 0},
        {"key frame tint", true, false, true, 1, Color(0, 0, 1, 1), 0.8f},
        {"animator tint halfway", true, true, true, 0.5f, Color(0.5f, 0, 0.5f, 1), 0.5f},
        {"animator tint beyond full", true, true, true, 1.5f, Color(1, 0, 0, 1), 1.5f},
        {"animator tint below zero", true, true, true, -1, Color(0, 0, 1, 1), -1},
        {"layer exempt from the animator", true, true, false, 1, Color(0, 0, 1, 1), 0.8f},
        {"exempt layer without its own tint", false, true, false, 1, Color::White(), 1},
    };
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.what);
        Json key = Key(0);
        if (c.keyTint) {
            key["tintColor"] = "0000FF";
            key["tintPercent"] = 0.8;
        }
        auto* animator = OneLayer(Json::array({key}));
        animator->tint = c.animatorTint;
        animator->SetLayerShouldTint("arm", c.layerTints);
        animator->SetTintColor(Color(1, 0, 0, 1));
        animator->SetTintPercent(c.animatorPercent);
        // No Draw is called here, so the setters must redraw by themselves for the newest call to
        // show the tint.
        const FakeKivoSprite::ColorCall call = animator->Layer(0)->colorCalls.back();
        ExpectColor(call.tint, c.expectedColor);
        EXPECT_FLOAT_EQ(call.percent, c.expectedPercent);
    }
}

TEST_F(KivoDrawTest, ColourModesTakeTheRenderersColourButNeverCompoundItsAlpha)
{
    Json key = Key(0);
    key["alpha"] = 0.8;
    auto* animator = OneLayer(Json::array({key}));
    FakeKivoSprite* sprite = animator->Layer(0);
    animator->alpha = 0.5f;

    sprite->mode = KivoSpriteColorMode::OverrideAlpha;
    // The recorder writes the alpha it gets back into its colour. If drawing multiplied by that
    // alpha, 0.8 * 0.5 = 0.4 would shrink to 0.16 on the second pass; repeating the draw shows
    // that it stays 0.4.
    for (int i = 0; i < 5; ++i) {
        animator->Draw(false);
    }
    EXPECT_FLOAT_EQ(sprite->colorCalls.back().a, 0.4f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.4f);

    sprite->color = Color(0.2f, 0.4f, 0.6f, 1);
    sprite->mode = KivoSpriteColorMode::OverrideColor;
    animator->Draw(false);
    ExpectColor(sprite->colorCalls.back().tint, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(sprite->colorCalls.back().percent, 1.0f);

    sprite->mode = KivoSpriteColorMode::OverrideColorAndAlpha;
    for (int i = 0; i < 3; ++i) {
        animator->Draw(false);
    }
    EXPECT_FLOAT_EQ(sprite->colorCalls.back().a, 0.4f);
    EXPECT_EQ(sprite->colorCalls.back().percent, 1.0f);
}

TEST_F(KivoDrawTest, HiddenAndPlaceholderLayers)
{
    Json key = Key(0);
    key["visible"] = false;
    auto* animator = OneLayer(Json::array({key}));
    FakeKivoSprite* sprite = animator->Layer(0);
    animator->SetSequence("s");
    // A key frame's visible flag reaches the sprite only, and the layer object stays active.
    // SetLayerVisibility below switches off the object itself, and drawing then skips the layer.
    EXPECT_TRUE(animator->LayerObject(0)->activeSelf());
    EXPECT_FALSE(sprite->visibility);
    const int passes = animator->visibilityPasses;
    animator->Draw(false);
    EXPECT_EQ(animator->visibilityPasses, passes + 1);

    animator->SetLayerVisibility("arm", false);
    EXPECT_FALSE(animator->GetLayerVisibility("arm"));
    EXPECT_FALSE(animator->LayerObject(0)->activeSelf());
    int calls = sprite->transformCalls;
    animator->Draw(false);
    EXPECT_EQ(sprite->transformCalls, calls);

    // A hidden placeholder is still computed, while its object stays inactive.
    animator->SetLayerPlaceholder("arm", true);
    calls = sprite->transformCalls;
    animator->Draw(false);
    EXPECT_EQ(sprite->transformCalls, calls + 1);
    EXPECT_FALSE(animator->LayerObject(0)->activeSelf());

    animator->SetLayerVisibility("arm", true);
    EXPECT_TRUE(animator->LayerObject(0)->activeSelf());
    // The reset clears placeholder marks as well as hidden layers.
    animator->ResetLayerVisibility();
    EXPECT_FALSE(animator->GetLayerPlaceholder("arm"));
}

TEST_F(KivoDrawTest, SymbolMissingFromTheLibraryIsHiddenWithOneWarning)
{
    // Captures from before the import, so a warning given by a drawing during import would count
    // too. The one warning must cover all four steps.
    engine::LogCapture log;
    auto* animator = OneLayer(Json::array({Key(0, 9)}));
    for (int i = 0; i < 4; ++i) {
        animator->StepFrame(0.1f);
    }
    EXPECT_FALSE(animator->LayerObject(0)->activeSelf());
    EXPECT_EQ(animator->Layer(0)->transformCalls, 0);
    EXPECT_EQ(log.Count("shows symbol 9, which the library lacks"), 1);
}

} // namespace
