#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "core/CoreScenes.h"
#include "core/StringConst.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/ui/UiService.h"
#include "meta/airstrike/AirstrikeNotificationCanvas.h"
#include "meta/airstrike/AirstrikeNotifications.h"
#include "platform/Device.h"
#include "presentation/SoundManager.h"
#include "support/ScreenPixels.h"
#include "support/TestDriver.h"

namespace tz {
namespace {

struct Rgb {
    int r;
    int g;
    int b;
};

// The title (as the game builds it today) on a 1280x720 phone with a 40-pixel notch at the top, drawn by
// the software renderer, with an invitation popup and an airstrike banner over it.
class AirstrikeNotificationsScreenTest : public ::testing::Test {
protected:
    static constexpr int Width = 1280;
    static constexpr int Height = 720;

    void SetUp() override
    {
        SoundManager::ResetState();
        platform::DeviceOverrides overrides;
        overrides.safeArea = platform::SafeAreaInsets{0, 0, 0, 40};
        previousDevice = platform::Device::Install(std::make_unique<platform::Device>(overrides));
        platform::Device::Get().SetScreenSize(Width, Height);
        driver = std::make_unique<TestDriver>();
        driver->engine().Service<engine::UiService>().SetScreenSize({Width, Height});
        // The frames that run the popup's and the banner's animations draw nothing; Draw paints the one
        // frame a test reads.
        Render().AttachWindow(engine::Window::OpenNull(Width, Height));
        driver->engine().RegisterScene(StringConst::Scenes::Title, [](engine::Scene&) {
            CoreScenes::BuildEmptyScene(StringConst::Scenes::Title);
        });
        AirstrikeNotificationCanvas::Register(driver->engine());
    }

    void TearDown() override
    {
        driver.reset();
        platform::Device::Install(std::move(previousDevice));
        SoundManager::ResetState();
    }

    engine::RenderService& Render() { return driver->engine().Service<engine::RenderService>(); }

    // Draws the current frame with the software renderer and returns its pixels.
    std::vector<std::uint8_t> Draw()
    {
        Render().AttachWindow(engine::Window::OpenHeadless(Width, Height));
        Render().RenderFrame();
        std::vector<std::uint8_t> pixels = Render().device().ReadPixels();
        return pixels;
    }

    // Pixel at a screen point with the origin bottom-left.
    static Rgb Pixel(const std::vector<std::uint8_t>& pixels, int x, int y)
    {
        const std::uint32_t rgba = ScreenPixels::At(pixels, Width, x, Height - 1 - y);
        return {static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xff),
                static_cast<int>((rgba >> 8) & 0xff)};
    }

    std::unique_ptr<platform::Device> previousDevice;
    std::unique_ptr<TestDriver> driver;
};

TEST_F(AirstrikeNotificationsScreenTest, ThePopupAndABannerDrawOverTheTitle)
{
    AirstrikeNotifications::Init();
    driver->engine().LoadScene(StringConst::Scenes::Title);
    driver->Step(2);
    AirstrikeNotifications& layer = AirstrikeNotifications::instance();
    layer.CleanPopupCallbacks();
    // The tags stand for a name as a player may type it: the layer's texts take no markup (no text the
    // game puts there has any), so the picture shows them as typed, never as bold or red.
    layer.ShowPopup("<b>Bob</b> already has 50 friends, so you cannot be friends right now.", true, true);
    layer.AddNotificationQueue("<color=#ff0000>Bob</color> sent you an airstrike!");
    driver->Step(60);
    ASSERT_EQ(driver->engine().ActiveSceneName(), "Title");

    const auto pixels = Draw();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(Width) * Height * 4);

    // The title's sky (135, 199, 235) is dimmed everywhere around the popup, under the notch too.
    for (Rgb p : {Pixel(pixels, 60, 60), Pixel(pixels, 1220, 300), Pixel(pixels, 640, 710)}) {
        EXPECT_LT(p.b, 140) << "dimmed";
        EXPECT_GT(p.b, 60) << "but still the sky";
    }
    // The popup's warm panel sits in the middle: 760x400 design units at 720/768, so 713x375 pixels.
    const Rgb panel = Pixel(pixels, 640 - 300, 360 + 150);
    EXPECT_GT(panel.r, 200) << "panel";
    EXPECT_GT(panel.r, panel.b + 20) << "panel";
    // Its buttons: green on the left, red on the right, along the bottom.
    const Rgb accept = Pixel(pixels, 640 - 210, 360 - 135);
    const Rgb deny = Pixel(pixels, 640 + 210, 360 - 135);
    EXPECT_GT(accept.g, accept.r + 30) << "accept button";
    EXPECT_GT(deny.r, deny.g + 60) << "deny button";
    // The banner hangs 25 units below the safe area's top, undimmed, above the popup's panel.
    const Rgb banner = Pixel(pixels, 640 - 380, 680 - 23 - 50);
    EXPECT_GT(banner.b, 180) << "banner";
    EXPECT_GT(banner.b, banner.r + 60) << "banner";

    const auto dir = std::filesystem::path(testing::TempDir()) / "airstrike_notifications";
    std::filesystem::create_directories(dir);
    const auto file = dir / "popup_and_banner.png";
    EXPECT_TRUE(Render().SaveScreenshot(file.string()));
    std::cout << "picture: " << file.string() << "\n";

    // A popup with the accept button alone has it in the middle.
    layer.ShowPopup("You cannot invite yourself.", true, false);
    Render().AttachWindow(engine::Window::OpenNull(Width, Height));
    driver->Step(60);
    const auto single = Draw();
    const Rgb middle = Pixel(single, 640 - 70, 360 - 135);
    EXPECT_GT(middle.g, middle.r + 30) << "accept button in the middle";
    const Rgb right = Pixel(single, 640 + 210, 360 - 135);
    EXPECT_GT(right.r, right.b + 20) << "only the panel where the deny button was";
    EXPECT_TRUE(Render().SaveScreenshot((dir / "popup_accept_only.png").string()));
}

} // namespace
} // namespace tz
