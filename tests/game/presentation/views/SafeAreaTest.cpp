/*
 * Checks components that adapt a layout to the screen's shape: SafeAreaUtil for display insets,
 * AspectBumper and AspectBars for wide screens. Each test sets the size on the shared
 * platform::Device and then adds the component under test or changes the screen under it.
 * SafeAreaUtil fits in the first frame, so its mode and listener are set between adding it and
 * stepping. The bumper and the bars act as soon as they are added, so their static switches have
 * to be set before that.
 */
#include "ViewsFixture.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/toolkit/CameraAnchor.h"
#include "engine/toolkit/UICamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"
#include "presentation/SafeAreaUtil.h"
#include "support/ScreenPixels.h"

namespace tz {
namespace {

using engine::Vec2;

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A 2000x1000 pixel screen with insets left 100, bottom 40, right 60 and top 80, and a canvas at scale
// factor 2 (1000x500 canvas units) holding a bar stretched over the whole canvas.
class SafeAreaTest : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        SetScreen(2000, 1000, {100, 40, 60, 80});
        engine::GameObject* canvasObject = Make("Canvas");
        canvasObject->AddComponent<engine::Canvas>()->SetScaleFactor(2.0f);
        bar = Make("Bar", canvasObject);
        rect = bar->AddComponent<engine::RectTransform>();
        // Stretched anchors with zero offsets make the bar fill the canvas, so offsetMin and
        // offsetMax read directly as how far each edge has moved.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }

    // The insets come from the device while the canvas takes its size from the UI service, so both
    // must be given the same screen.
    void SetScreen(int width, int height, platform::SafeAreaInsets insets)
    {
        platform::Device::Get().SetScreenSize(width, height);
        platform::Device::Get().SetSafeAreaInsets(insets);
        Eng().Service<engine::UiService>().SetScreenSize(
            {static_cast<float>(width), static_cast<float>(height)});
    }

    // Adds the component, applies the mode and the listener, and only then runs the frame in which
    // it fits. Stepping any earlier would fit with the default mode and lose the event.
    SafeAreaUtil* Fit(const std::function<void(SafeAreaUtil&)>& mode)
    {
        SafeAreaUtil* util = bar->AddComponent<SafeAreaUtil>();
        mode(*util);
        util->OnSetSafeArea.Add([this](float top, float bottom) { raised.push_back({top, bottom}); });
        driver->Step(1);
        return util;
    }

    engine::GameObject* bar = nullptr;
    engine::RectTransform* rect = nullptr;
    // One entry per event, with top in x and bottom in y.
    std::vector<Vec2> raised;
};

struct ModeCase {
    const char* name;
    std::function<void(SafeAreaUtil&)> mode;
    // In canvas units: the pixel insets halved.
    Vec2 offsetMin;
    // Measured from the upper right corner, so moving inward is negative.
    Vec2 offsetMax;
};

TEST_F(SafeAreaTest, ModesMoveTheirEdgesByTheInsetsInCanvasUnits)
{
    // The pixel insets are divided by the scale factor 2: left 100 gives 50, bottom 40 gives 20,
    // right 60 gives -30 and top 80 gives -40.
    const std::vector<ModeCase> cases = {
        {"all edges", [](SafeAreaUtil&) {}, {50, 20}, {-30, -40}},
        {"top edge", [](SafeAreaUtil& u) { u.TopHeightFullRect = true; }, {0, 0}, {0, -40}},
        {"bottom edge", [](SafeAreaUtil& u) { u.BottomHeightFullRect = true; }, {0, 20}, {0, 0}},
        {"left edge", [](SafeAreaUtil& u) { u.LeftHeightFullRect = true; }, {50, 0}, {0, 0}},
        {"left and right edges", [](SafeAreaUtil& u) { u.HorizontalFullRect = true; }, {50, 0}, {-30, 0}},
        {"top wins over bottom",
         [](SafeAreaUtil& u) {
             u.TopHeightFullRect = true;
             u.BottomHeightFullRect = true;
         },
         {0, 0},
         {0, -40}},
    };
    for (const ModeCase& c : cases) {
        // The bar is shared by all the cases, so what the last one moved is put back before the
        // next fit.
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        raised.clear();
        SafeAreaUtil* util = Fit(c.mode);
        ExpectNear(rect->offsetMin(), c.offsetMin, c.name);
        ExpectNear(rect->offsetMax(), c.offsetMax, c.name);
        ASSERT_EQ(raised.size(), 1u) << c.name;
        // The event carries pixels, not canvas units, and reports top and bottom whichever edges
        // the mode moves.
        ExpectNear(raised[0], {80, 40}, c.name);
        Eng().Destroy(util);
        // The old component must be gone before the next case adds its own to the same bar.
        driver->Step(1);
    }
}

TEST_F(SafeAreaTest, HeightOnlyModesGrowTheSize)
{
    struct Case {
        const char* name;
        std::function<void(SafeAreaUtil&)> mode;
        float height;
    };
    // These modes change sizeDelta instead of the offsets: top 80 pixels become 40 units of height
    // and bottom 40 become 20, with the width left alone.
    const std::vector<Case> cases = {
        {"top", [](SafeAreaUtil& u) { u.TopHeightOnly = true; }, 40},
        {"bottom", [](SafeAreaUtil& u) { u.BottomHeightOnly = true; }, 20},
    };
    for (const Case& c : cases) {
        rect->SetSizeDelta({0, 0});
        SafeAreaUtil* util = Fit(c.mode);
        ExpectNear(rect->sizeDelta(), {0, c.height}, c.name);
        Eng().Destroy(util);
        driver->Step(1);
    }
}

TEST_F(SafeAreaTest, FullSafeAreaLeavesTheRectangleAndStillRaises)
{
    SetScreen(2000, 1000, {0, 0, 0, 0});
    Fit([](SafeAreaUtil&) {});
    ExpectNear(rect->offsetMin(), {0, 0}, "min");
    ExpectNear(rect->offsetMax(), {0, 0}, "max");
    // Listeners are told even when there is nothing to move, so they can rely on the event
    // arriving.
    ASSERT_EQ(raised.size(), 1u);
    ExpectNear(raised[0], {0, 0}, "event");
}

TEST_F(SafeAreaTest, FitsOnceWhenStarting)
{
    Fit([](SafeAreaUtil& u) { u.TopHeightFullRect = true; });
    // A top inset of 200 would move the edge to -100 if the component fitted again; the expected
    // -40 is still that of the first fit.
    SetScreen(2000, 1000, {0, 0, 0, 200});
    driver->Step(3);
    ExpectNear(rect->offsetMax(), {0, -40}, "max");
    EXPECT_EQ(raised.size(), 1u);
}

// Anchors pinned to a camera's view; the bumper moves the edge ones inward on wide screens.
class AspectBumperTest : public ViewsFixture {
protected:
    engine::CameraAnchor* MakeAnchor(engine::ViewAnchor where)
    {
        engine::GameObject* object = Make("Anchor");
        engine::CameraAnchor* anchor = object->AddComponent<engine::CameraAnchor>();
        anchor->anchor = where;
        // Values the bumper would not produce: an x still at 7 means it left the anchor alone, and
        // y must stay 3 throughout.
        anchor->offset = {7, 3};
        return anchor;
    }
};

TEST_F(AspectBumperTest, OffsetGrowsWithTheAspectOnEdgeAnchorsOnly)
{
    struct Case {
        int width;
        int height;
        engine::ViewAnchor anchor;
        float offsetX;
    };
    // On the left and right anchors the bumper replaces x instead of adding to it, which is why
    // 16:9 gives 0 and not 7. The sign points inward, positive on the left and negative on the
    // right. Centre anchors keep their 7, and a portrait screen counts as not wide.
    const std::vector<Case> cases = {
        {2400, 1080, engine::ViewAnchor::UpperLeft, 168},
        {2400, 1080, engine::ViewAnchor::MiddleRight, -168},
        {2400, 1080, engine::ViewAnchor::LowerCenter, 7},
        {2160, 1080, engine::ViewAnchor::LowerLeft, 121},
        {2160, 1080, engine::ViewAnchor::UpperRight, -121},
        {1920, 1080, engine::ViewAnchor::MiddleLeft, 0},
        {1080, 1920, engine::ViewAnchor::MiddleRight, 0},
    };
    for (const Case& c : cases) {
        platform::Device::Get().SetScreenSize(c.width, c.height);
        engine::CameraAnchor* anchor = MakeAnchor(c.anchor);
        anchor->gameObject()->AddComponent<AspectBumper>();
        // Read without a step, since adding the component already applies the offset.
        EXPECT_FLOAT_EQ(anchor->offset.x, c.offsetX) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(anchor->offset.y, 3) << c.width << "x" << c.height;
        Eng().Destroy(anchor->gameObject());
        driver->Step(1);
    }
}

TEST_F(AspectBumperTest, FollowsScreenChangesAndTheMaximumSetting)
{
    platform::Device::Get().SetScreenSize(1920, 1080);
    engine::CameraAnchor* anchor = MakeAnchor(engine::ViewAnchor::UpperLeft);
    AspectBumper* bumper = anchor->gameObject()->AddComponent<AspectBumper>();
    driver->Step(1);
    EXPECT_FLOAT_EQ(anchor->offset.x, 0);

    platform::Device::Get().SetScreenSize(2400, 1080);
    // A change of screen size is picked up in the next frame, whereas the setter below applies at
    // once.
    driver->Step(1);
    EXPECT_FLOAT_EQ(anchor->offset.x, 168);

    bumper->SetMaxAspectRatio(16, 9);
    EXPECT_FLOAT_EQ(anchor->offset.x, 0);

    engine::LogCapture log(engine::LogLevel::Warning);
    // A ratio with a zero side cannot be used and is reported.
    bumper->SetAspectRatio(0, 9);
    EXPECT_TRUE(log.Contains("desired aspect ratio set incorrectly"));
}

TEST_F(AspectBumperTest, SwitchedOffBumpersAndBarsDisableThemselves)
{
    // Set before the bumper is added, because adding it would otherwise already move the anchor.
    // The bars have a switch of their own, barsEnabled, which this test does not turn on.
    AspectBumper::bumperEnabled = false;
    engine::CameraAnchor* anchor = MakeAnchor(engine::ViewAnchor::UpperLeft);
    platform::Device::Get().SetScreenSize(2400, 1080);
    AspectBumper* bumper = anchor->gameObject()->AddComponent<AspectBumper>();
    engine::GameObject* cameraObject = Make("Camera");
    cameraObject->AddComponent<engine::Camera>();
    AspectBars* bars = cameraObject->AddComponent<AspectBars>();
    driver->Step(1);
    EXPECT_FALSE(bumper->enabled());
    EXPECT_FALSE(bars->enabled());
    // The screen is wide enough for a bump, yet the offset is still the one from MakeAnchor.
    EXPECT_FLOAT_EQ(anchor->offset.x, 7);
}

TEST_F(AspectBumperTest, BarsPillarboxAWideScreenWhenSwitchedOn)
{
    AspectBars::barsEnabled = true;
    platform::Device::Get().SetScreenSize(2400, 1080);
    engine::GameObject* cameraObject = Make("Camera");
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<AspectBars>();
    const engine::Rect view = camera->viewport();
    // 16:9 of 1080 is 1920 pixels, which is 0.8 of 2400; the remaining 0.2 is split into 0.1 on
    // each side.
    EXPECT_NEAR(view.width, 0.8f, 1e-5f);
    EXPECT_NEAR(view.x, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(view.height, 1.0f);
}

TEST_F(AspectBumperTest, BarsPaintTheirColourAroundTheNarrowedView)
{
    AspectBars::barsEnabled = true;
    auto& render = Eng().Service<engine::RenderService>();
    // Pixels are read back below, so this test needs a window that really renders, of the same
    // size as the device's screen.
    render.AttachWindow(engine::Window::OpenHeadless(240, 108));
    platform::Device::Get().SetScreenSize(240, 108);
    engine::GameObject* cameraObject = Make("Camera");
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(engine::Color::FromBytes(0, 0, 255));
    AspectBars* bars = cameraObject->AddComponent<AspectBars>();
    bars->barColor = engine::Color::FromBytes(255, 0, 0);
    // There is no UICamera on this object, so the bars work on the plain camera.
    EXPECT_FALSE(bars->toolkitCamera);

    // 240 x 108 is wider than 16:9: a bar of 24 pixels on each side.
    EXPECT_EQ(ScreenPixels::FromBottomLeft(render, 5, 50), 0xff0000ffu);
    // The view is 192 pixels wide, from 24 up to 216, so x 234 lies in the right bar and x 120 in
    // the middle of the view. Colours are packed as red, green, blue, alpha.
    EXPECT_EQ(ScreenPixels::FromBottomLeft(render, 234, 50), 0xff0000ffu);
    EXPECT_EQ(ScreenPixels::FromBottomLeft(render, 120, 50), 0x0000ffffu);

    // Without clearing, the bars keep whatever was drawn there before.
    bars->shouldClear = false;
    // A new colour, so that any painting would turn the pixel green.
    bars->barColor = engine::Color::FromBytes(0, 255, 0);
    EXPECT_EQ(ScreenPixels::FromBottomLeft(render, 5, 50), 0xff0000ffu);

    // Switched off, the bars no longer paint.
    bars->shouldClear = true;
    bars->SetEnabled(false);
    // The bars paint through the camera's preDraw event, so switching them off has to take their
    // handler out of it.
    EXPECT_TRUE(camera->preDraw.Empty());
}

TEST_F(AspectBumperTest, BarsPreferTheToolkitCameraAndItsAnchorsFollow)
{
    AspectBars::barsEnabled = true;
    platform::Device::Get().SetScreenSize(2400, 1080);
    Eng().Service<engine::RenderService>().AttachWindow(engine::Window::OpenNull(2400, 1080));
    engine::GameObject* cameraObject = Make("UI Camera");
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<engine::UICamera>();
    engine::GameObject* anchorObject = Make("Anchor");
    auto* anchor = anchorObject->AddComponent<engine::CameraAnchor>();
    anchor->camera = camera;
    anchor->anchor = engine::ViewAnchor::MiddleLeft;
    driver->Step(1);
    // Taken with the full-width view, before the bars narrow it.
    const float leftBefore = anchorObject->transform()->position().x;

    AspectBars* bars = cameraObject->AddComponent<AspectBars>();
    // With a UICamera on the object the bars report the toolkit camera, while cam is still the
    // Camera component beside it.
    EXPECT_TRUE(bars->toolkitCamera);
    EXPECT_EQ(bars->cam.Get(), camera);
    EXPECT_NEAR(camera->viewport().width, 0.8f, 1e-5f);
    // The viewport narrows as the bars are added, but the anchor follows only when a frame runs.
    driver->Step(1);
    // The narrowed view keeps its height and loses width, so its left edge, and the anchor on it, move in.
    EXPECT_GT(anchorObject->transform()->position().x, leftBefore);
}

} // namespace
} // namespace tz
