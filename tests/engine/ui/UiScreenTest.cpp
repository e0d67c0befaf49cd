/*
 * Builds a small canvas scene, draws it in a headless 400x300 window and checks single pixels of
 * the result, then taps the button. SetUp creates the objects, and the test runs the clock past
 * the end of the tween before it renders and reads the pixels back. Touches come from the `next`
 * member, which the UI's pointer source hands out and clears. Canvas positions count from the
 * centre and pixel positions from the bottom left, so a canvas point plus (200, 150) gives its
 * pixel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

// A small screen drawn by the software renderer: a button with a label, a text with tags, a scroll view
// with rows (one hidden below the viewport) and an image that grows by a tween.
class UiScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        render().AttachWindow(Window::OpenHeadless(400, 300));
        GameObject* cameraObject = eng().CreateObject("Camera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->SetBackgroundColor(Color::FromBytes(0, 0, 255));

        eng().CreateObject("EventSystem")->AddComponent<EventSystem>();
        // Each pointer is delivered once and then replaced by an empty one, so a touch does not
        // linger into later frames.
        eng().Service<UiService>().SetPointerSource([this] {
            UiPointer p = next;
            next = UiPointer{};
            return p;
        });

        canvasObject = eng().CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        auto* scaler = canvasObject->AddComponent<CanvasScaler>();
        // Equal to the window size, which makes one canvas unit one pixel. The pixel checks in the
        // test depend on this.
        scaler->referenceResolution = {400, 300};

        // Button: red, left of the top, "Play" on it.
        GameObject* button = Element("PlayButton", canvasObject, {-100, 90}, {120, 40});
        button->AddComponent<Image>()->SetColor(Color::FromBytes(255, 0, 0));
        button->AddComponent<Button>()->onClick.Add([this] { ++clicks; });
        auto* label = Element("Label", button, {0, 0}, {120, 40})->AddComponent<Text>();
        label->SetText("Play");
        label->SetFontSize(24);
        label->SetAlignment(TextAnchor::MiddleCenter);
        // The label covers the whole button, so it is taken out of raycasting to let the tap reach
        // the button's own image.
        label->raycastTarget = false;

        // Rich text: a green word.
        rich = Element("Title", canvasObject, {60, 90}, {160, 40})->AddComponent<Text>();
        rich->SetFontSize(28);
        rich->SetText("<color=#00ff00><b>WIN</b></color> <size=50%>x</size>");

        // Scroll view: dark viewport, yellow rows stacked by a one-column grid.
        GameObject* view = Element("Scroll", canvasObject, {80, -60}, {160, 100});
        view->AddComponent<Image>()->SetColor(Color::FromBytes(40, 40, 40));
        view->AddComponent<RectMask2D>();
        auto* scroll = view->AddComponent<ScrollRect>();
        // Five rows of 40 with four gaps of 10 need 240, which fits in the 250 of height.
        GameObject* content = Element("Content", view, {0, 0}, {0, 250});
        auto* contentRect = content->GetComponent<RectTransform>();
        // Stretches the content along the viewport's top edge: the width delta of 0 then means the
        // viewport's full width, and with the pivot at the top the first row starts at the
        // viewport's top.
        contentRect->SetAnchors({0, 1}, {1, 1});
        contentRect->SetPivot({0.5f, 1});
        contentRect->SetAnchoredPosition({0, 0});
        auto* grid = content->AddComponent<GridLayoutGroup>();
        grid->cellSize = {160, 40};
        grid->spacing = {0, 10};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 1;
        for (int i = 0; i < 5; ++i) {
            // The 1x1 size is only a placeholder, since the grid gives each row its cell size.
            Element("Row" + std::to_string(i), content, {0, 0}, {1, 1})
                ->AddComponent<Image>()
                ->SetColor(Color::FromBytes(255, 255, 0));
        }
        scroll->content = contentRect;
        scroll->horizontal = false;

        // Tweened image: white, grows from 20 to 60 wide.
        tweened = Element("Pulse", canvasObject, {-120, -60}, {20, 20});
        tweened->AddComponent<Image>();
        Tweens::Scale(tweened->transform(), 3.0f, 0.5f);
    }

    Engine& eng() { return driver.engine(); }
    RenderService& render() { return eng().Service<RenderService>(); }

    // Adds a rectangle placed by its centre, measured from the centre of its parent.
    GameObject* Element(const std::string& name, GameObject* parent, Vec2 position, Vec2 size)
    {
        GameObject* o = eng().CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return o;
    }

    // Pixel at a screen point with the origin bottom-left.
    Rgb Pixel(const std::vector<std::uint8_t>& pixels, int x, int y) const
    {
        // The pixel data starts with the top row, so y is flipped: y 0 is row 299 and y 299 is row
        // 0. Nothing is range-checked, so the point must lie within 400x300.
        const int row = 300 - 1 - y;
        // Four bytes a pixel, of which the fourth is left out of the result. Point (5, 5) is in
        // row 294 and starts at byte (294 * 400 + 5) * 4 = 470420.
        const std::size_t i = (static_cast<std::size_t>(row) * 400 + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    tz::TestDriver driver;
    GameObject* canvasObject = nullptr;
    GameObject* tweened = nullptr;
    Text* rich = nullptr;
    UiPointer next;
    int clicks = 0;
};

// Allows each channel to be off by up to 7, so slight blending or rounding does not fail a check.
bool IsColor(Rgb p, int r, int g, int b)
{
    return std::abs(p.r - r) < 8 && std::abs(p.g - g) < 8 && std::abs(p.b - b) < 8;
}

TEST_F(UiScreenTest, DrawsTheCanvasOverTheWorldAndTakesATap)
{
    // Twice the tween's half second, so the image has its final size when the frame is drawn.
    driver.RunFor(1.0);
    render().RenderFrame();
    const auto pixels = render().device().ReadPixels();
    // Stops the test here if the size is wrong, because Pixel indexes the buffer on that
    // assumption.
    ASSERT_EQ(pixels.size(), 400u * 300 * 4);

    EXPECT_TRUE(IsColor(Pixel(pixels, 5, 5), 0, 0, 255)) << "world camera background";
    // The button spans x 40..160 and y 220..260, so this point is 5 pixels in from its top left
    // corner, clear of the centred label.
    EXPECT_TRUE(IsColor(Pixel(pixels, 45, 255), 255, 0, 0)) << "button, left of its label";
    // The label draws white ink on the button.
    bool labelInk = false;
    // Searches an area around the button's centre for one white pixel instead of testing a fixed
    // point, since where the ink falls depends on the glyph shapes.
    for (int x = 70; x < 130 && !labelInk; ++x) {
        for (int y = 230; y < 250 && !labelInk; ++y) {
            labelInk = IsColor(Pixel(pixels, x, y), 255, 255, 255);
        }
    }
    EXPECT_TRUE(labelInk);
    bool greenInk = false;
    // Covers the title's whole rectangle, x 180..340 and y 220..260. Only the tagged word can give
    // green here.
    for (int x = 180; x < 340 && !greenInk; ++x) {
        for (int y = 220; y < 260 && !greenInk; ++y) {
            greenInk = IsColor(Pixel(pixels, x, y), 0, 255, 0);
        }
    }
    EXPECT_TRUE(greenInk) << "the colour tag";
    // Scroll view: first row at the viewport top, the viewport's gap between rows, nothing past its bottom.
    // The viewport spans y 40..140: rows of 40 with gaps of 10 from its top.
    EXPECT_TRUE(IsColor(Pixel(pixels, 280, 120), 255, 255, 0)) << "first row";
    EXPECT_TRUE(IsColor(Pixel(pixels, 280, 95), 40, 40, 40)) << "spacing shows the viewport";
    // The third row would cover y 0..40, so without the mask this point would be yellow.
    EXPECT_TRUE(IsColor(Pixel(pixels, 280, 30), 0, 0, 255)) << "rows below the viewport are clipped";
    // The tween tripled the 20-pixel image around its centre (80, 90).
    EXPECT_TRUE(IsColor(Pixel(pixels, 80 + 25, 90), 255, 255, 255)) << "tweened image grown";
    // The grown image spans x 50..110: 105 is inside it and 115 is outside. Before the tween it
    // ended at 90, so the check at 105 fails if the image has not grown.
    EXPECT_TRUE(IsColor(Pixel(pixels, 80 + 35, 90), 0, 0, 255));

    const auto dir = std::filesystem::path(testing::TempDir()) / "ui_screen";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(render().SaveScreenshot((dir / "screen.png").string()));

    // Presses at the button's centre and releases there one frame later. The step between them is
    // needed because `next` holds a single pointer, and the release would otherwise overwrite the
    // press before the UI saw it.
    next = UiPointer{{100, 240}, true, true, false};
    driver.Step();
    next = UiPointer{{100, 240}, false, false, true};
    driver.Step();
    EXPECT_EQ(clicks, 1);
}

} // namespace
