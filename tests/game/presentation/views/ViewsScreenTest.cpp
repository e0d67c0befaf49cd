#include "ViewsFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "presentation/SafeAreaUtil.h"

namespace tz {
namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

bool IsColor(Rgb p, int r, int g, int b)
{
    return std::abs(p.r - r) < 8 && std::abs(p.g - g) < 8 && std::abs(p.b - b) < 8;
}

// A 400x300 phone screen with a notch (insets left 20, right 30, top 40 pixels) drawn by the software
// renderer: a blue world, a red top bar fitted into the safe area on a canvas at scale 2, and the star
// counter's canvas text in white below it.
class ViewsScreenTest : public ViewsFixture {
protected:
    static constexpr int Width = 400;
    static constexpr int Height = 300;

    void SetUp() override
    {
        ViewsFixture::SetUp();
        platform::Device::Get().SetScreenSize(Width, Height);
        platform::Device::Get().SetSafeAreaInsets({20, 0, 30, 40});
        Eng().Service<engine::UiService>().SetScreenSize({Width, Height});
        Render().AttachWindow(engine::Window::OpenHeadless(Width, Height));
        Make("Camera")->AddComponent<engine::Camera>()->SetBackgroundColor(
            engine::Color::FromBytes(0, 0, 255));

        engine::GameObject* canvasObject = Make("Canvas");
        canvasObject->AddComponent<engine::Canvas>()->SetScaleFactor(2.0f);

        engine::GameObject* bar = Make("TopBar", canvasObject);
        auto* barRect = bar->AddComponent<engine::RectTransform>();
        barRect->SetAnchors({0, 1}, {1, 1});
        barRect->SetPivot({0.5f, 1});
        barRect->SetSizeDelta({0, 40});
        barRect->SetAnchoredPosition({0, 0});
        bar->AddComponent<engine::Image>()->SetColor(engine::Color::FromBytes(255, 0, 0));
        bar->AddComponent<SafeAreaUtil>();

        engine::GameObject* counterObject = Make("StarCounter", canvasObject);
        auto* counterRect = counterObject->AddComponent<engine::RectTransform>();
        counterRect->SetSizeDelta({180, 40});
        counterRect->SetAnchoredPosition({0, -20});
        label = counterObject->AddComponent<engine::Text>();
        label->SetFontSize(24);
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
        label->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
        counter = counterObject->AddComponent<StarCounterPlus>();
        counter->starTextUI = label;
    }

    engine::RenderService& Render() { return Eng().Service<engine::RenderService>(); }

    // Pixel at a screen point with the origin bottom-left.
    static Rgb Pixel(const std::vector<std::uint8_t>& pixels, int x, int y)
    {
        const int row = Height - 1 - y;
        const std::size_t i = (static_cast<std::size_t>(row) * Width + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    engine::Text* label = nullptr;
    StarCounterPlus* counter = nullptr;
};

TEST_F(ViewsScreenTest, ShowsTheCounterAndABarInsideTheSafeArea)
{
    driver->Step(1);
    counter->SetStarValueTween(1234567);
    driver->RunFor(0.6);
    ASSERT_EQ(label->text(), "1,234,567");
    Render().RenderFrame();
    const auto pixels = Render().device().ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(Width) * Height * 4);

    // The bar is 80 pixels tall (40 canvas units at scale 2); its top edge moves below the 40-pixel notch and
    // its sides in to the side insets, so it spans y 220..260 and x 20..370.
    EXPECT_TRUE(IsColor(Pixel(pixels, 200, 250), 255, 0, 0)) << "bar inside the safe area";
    EXPECT_TRUE(IsColor(Pixel(pixels, 200, 280), 0, 0, 255)) << "nothing under the notch";
    EXPECT_TRUE(IsColor(Pixel(pixels, 10, 250), 0, 0, 255)) << "left inset";
    EXPECT_TRUE(IsColor(Pixel(pixels, 385, 250), 0, 0, 255)) << "right inset";
    EXPECT_TRUE(IsColor(Pixel(pixels, 25, 250), 255, 0, 0)) << "bar starts at the left inset";
    EXPECT_TRUE(IsColor(Pixel(pixels, 365, 250), 255, 0, 0)) << "bar ends at the right inset";
    EXPECT_TRUE(IsColor(Pixel(pixels, 200, 210), 0, 0, 255)) << "below the bar";

    // The counter's white digits sit around (200, 110).
    bool ink = false;
    for (int x = 120; x < 280 && !ink; ++x) {
        for (int y = 95; y < 125 && !ink; ++y) {
            ink = IsColor(Pixel(pixels, x, y), 255, 255, 255);
        }
    }
    EXPECT_TRUE(ink) << "star counter digits";

    const auto dir = std::filesystem::path(testing::TempDir()) / "views_screen";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(Render().SaveScreenshot((dir / "screen.png").string()));
}

} // namespace
} // namespace tz
