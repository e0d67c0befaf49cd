/*
 * Draws small scenes into a 200x100 screen and compares single pixels with exact colours to pin
 * down sorting, turning, viewports, culling, meshes and the order of clears. The shared fixture
 * attaches the window and one camera with a blue background, so a pixel where nothing was drawn
 * reads as blue. Tests then add objects, change them and read pixels, and a read draws a frame, so
 * each one shows the scene as it stands at that moment. Screen points count from the bottom left,
 * except in the device test, which reads target rows from the top. Coordinate conversion,
 * visibility and the material's shifted texture are checked without reading pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../CaseNames.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "support/ScreenPixels.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

using engine_test::PrintTo;

// Colours are packed with red in the highest byte and alpha in the lowest, the same layout the
// pixel reads return, so the two can be compared directly.
constexpr std::uint32_t Red = 0xff0000ff;
constexpr std::uint32_t Green = 0x00ff00ff;

std::shared_ptr<Texture> Solid(std::uint32_t rgba, int size = 4)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < size * size; ++i) {
        // The casts keep the low eight bits, so no masks are needed: 0x00ff00ff is pushed as 0,
        // 255, 0, 255, in the red, green, blue, alpha order of the texture.
        pixels.insert(pixels.end(),
                      {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                       static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)});
    }
    auto texture = Texture::FromPixels("solid", size, size, pixels);
    texture->smooth = false;
    return texture;
}

// A 200x100 headless screen with one camera showing world x -2..2, y -1..1 (50 pixels per unit).
class SceneRenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The window comes first and fixes the 2:1 shape of the view; with the half height of 1
        // set below, that makes 4 by 2 world units.
        service().AttachWindow(Window::OpenHeadless(200, 100));
        cameraObject = driver.engine().CreateObject("Camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographicSize(1.0f);
        camera->SetBackgroundColor(Color::FromBytes(0, 0, 255));
    }

    RenderService& service() { return driver.engine().Service<RenderService>(); }

    // The size is asked for in screen pixels and turned into pixels per unit for a 4-texel
    // picture. The default 50 gives 4.0, hence one world unit; 25 would give 8.0, hence half a
    // unit. The scene holds the object, and the caller gets a plain pointer.
    SpriteRenderer* AddSprite(const std::string& name, std::uint32_t rgba, Vec3 position, float pixels = 50)
    {
        GameObject* object = driver.engine().CreateObject(name);
        object->transform()->SetPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(
            Sprite::Create(Solid(rgba), Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f / (pixels / 50.0f)));
        return renderer;
    }

    // Pixel at a screen point given with the origin bottom-left, as the API speaks of screens.
    std::uint32_t ScreenPixel(int x, int y) { return tz::ScreenPixels::FromBottomLeft(service(), x, y); }

    // GoogleTest builds a new fixture for each test, so the driver and its scene start afresh and
    // no test sees another's objects.
    tz::TestDriver driver;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

// A 4x4 texture in four colours: red top-left, green top-right, blue bottom-left, white bottom-right.
std::shared_ptr<Texture> Quadrants()
{
    const std::uint32_t colours[4] = {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff};
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Integer halves pick the quarter: x = 3, y = 0 gives index 1, green, and x = 0, y = 3
            // gives index 2, blue. Row 0 is the top of the picture.
            const std::uint32_t rgba = colours[(y / 2) * 2 + x / 2];
            pixels.insert(pixels.end(),
                          {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                           static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)});
        }
    }
    auto texture = Texture::FromPixels("quadrants", 4, 4, pixels);
    texture->smooth = false;
    return texture;
}

struct TurnCase {
    const char* what;
    // Positive angles turn counter-clockwise as seen on screen: after 90 degrees the green quarter
    // from the top right stands at the top left.
    float degrees;
    // Colours seen at the sprite's top-left, top-right, bottom-left and bottom-right quarters.
    std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
};

// The parameter comes in through WithParamInterface because SceneRenderTest is already a
// testing::Test; TestWithParam would bring in a second Test base.
class SpriteTurnTest : public SceneRenderTest, public testing::WithParamInterface<TurnCase> {};

// Two overlapping sprites and the colour that must win. The cases settle it by sorting layer
// first, then by order within the layer, then by z.
struct SpriteOrderCase {
    const char* what;
    const char* redLayer;
    int redOrder;
    float redZ;
    const char* greenLayer;
    int greenOrder;
    float greenZ;
    std::uint32_t expected;
};

class SpriteOrderTest : public SceneRenderTest, public testing::WithParamInterface<SpriteOrderCase> {};

} // namespace

TEST_P(SpriteOrderTest, OverlapShowsTheSpriteThatSortsLast)
{
    const SpriteOrderCase& c = GetParam();
    service().sortingLayers().SetOrder({"Background", "Default", "Foreground"});
    // Green is created first so that creation order never decides by accident.
    SpriteRenderer* green = AddSprite("Green", Green, Vec3(0.2f, 0, c.greenZ));
    // Both sprites are 50 pixels wide. Red covers pixels 65 to 115 and green 85 to 135, so 100
    // lies in both, 80 in red alone and 120 in green alone.
    SpriteRenderer* red = AddSprite("Red", Red, Vec3(-0.2f, 0, c.redZ));
    red->SetSortingLayerName(c.redLayer);
    red->SetSortingOrder(c.redOrder);
    green->SetSortingLayerName(c.greenLayer);
    green->SetSortingOrder(c.greenOrder);
    // World (0, 0) is the centre pixel, covered by both.
    EXPECT_EQ(ScreenPixel(100, 50), c.expected) << c.what;
    // Each sprite alone where they do not overlap.
    EXPECT_EQ(ScreenPixel(80, 50), Red) << c.what;
    EXPECT_EQ(ScreenPixel(120, 50), Green) << c.what;
}

// The lesser keys often argue for the other sprite. In the first case green has the higher order,
// 5 against -5, and the nearer z, -5 against 5, yet red wins by its layer. In the second, red's
// order 9 and z -9 do not lift it out of Background.
INSTANTIATE_TEST_SUITE_P(
    Sprites, SpriteOrderTest,
    testing::Values(SpriteOrderCase{"later layer wins", "Foreground", -5, 5, "Default", 5, -5, Red},
                    SpriteOrderCase{"project order, not name order", "Background", 9, -9, "Default", 0, 0,
                                    Green},
                    SpriteOrderCase{"higher order in layer wins", "Default", 2, 5, "Default", 1, -5, Red},
                    SpriteOrderCase{"lower z is nearer", "Default", 0, -1, "Default", 0, 1, Red},
                    SpriteOrderCase{"greater z is farther", "Default", 0, 3, "Default", 0, 2, Green}),
    engine_test::CaseNamed{});

TEST_P(SpriteTurnTest, TextureTurnsWithTheSprite)
{
    const TurnCase& c = GetParam();
    GameObject* object = driver.engine().CreateObject("Turned");
    object->transform()->SetEulerAngles(Vec3(0, 0, c.degrees));
    auto* renderer = object->AddComponent<SpriteRenderer>();
    // One world unit square: 50 pixels on screen, centred on pixel (100, 50).
    renderer->SetSprite(Sprite::Create(Quadrants(), Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f));
    // The sprite spans 75 to 125 across and 25 to 75 up, so a step of 12 pixels from the centre
    // lands near the middle of each quarter, away from edges where rounding could choose the
    // neighbour. Row 62 is above the centre.
    EXPECT_EQ(ScreenPixel(88, 62), c.topLeft) << c.what;
    EXPECT_EQ(ScreenPixel(112, 62), c.topRight) << c.what;
    EXPECT_EQ(ScreenPixel(88, 38), c.bottomLeft) << c.what;
    EXPECT_EQ(ScreenPixel(112, 38), c.bottomRight) << c.what;
}

// With 90 degrees the red quarter goes from top left to bottom left and white from bottom right to
// top right. The 270 and -90 cases expect the same picture, as both end in the same pose.
INSTANTIATE_TEST_SUITE_P(
    Sprites, SpriteTurnTest,
    testing::Values(TurnCase{"unturned", 0, 0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff},
                    TurnCase{"quarter turn", 90, 0x00ff00ff, 0xffffffff, 0xff0000ff, 0x0000ffff},
                    TurnCase{"half turn", 180, 0xffffffff, 0x0000ffff, 0x00ff00ff, 0xff0000ff},
                    TurnCase{"three quarters", 270, 0x0000ffff, 0xff0000ff, 0xffffffff, 0x00ff00ff},
                    TurnCase{"quarter turn clockwise", -90, 0x0000ffff, 0xff0000ff, 0xffffffff, 0x00ff00ff}),
    engine_test::CaseNamed{});

// Quads whose corners land exactly on screen-aligned positions, with the texture in each of its four
// turns: the device must draw the texture turned, not mirrored.
TEST_F(SceneRenderTest, DeviceDrawsScreenAlignedQuadsInEveryTurn)
{
    struct Case {
        const char* what;
        // This list goes round the quad, while the colours after it go row by row, so the last two
        // entries of each are in opposite order.
        float uv[4][2]; // texture coordinates at screen top-left, top-right, bottom-right, bottom-left
        std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"unturned", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff},
        {"quarter turn", {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, 0x00ff00ff, 0xffffffff, 0xff0000ff, 0x0000ffff},
        {"half turn", {{1, 1}, {0, 1}, {0, 0}, {1, 0}}, 0xffffffff, 0x0000ffff, 0x00ff00ff, 0xff0000ff},
        {"three quarters", {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, 0x0000ffff, 0xff0000ff, 0xffffffff, 0x00ff00ff},
    };
    std::shared_ptr<Texture> texture = Quadrants();
    RenderDevice& device = service().device();
    // Here y grows downwards, so the first corner is the top left. Whole-number corners put the
    // edges exactly on pixel borders.
    const float corners[4][2] = {{50, 10}, {130, 10}, {130, 90}, {50, 90}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (const Case& c : cases) {
        RenderVertex vertices[4];
        // The colour bytes stay at the vertex defaults. The texture's exact colours are expected
        // back, so those defaults must not tint.
        for (int i = 0; i < 4; ++i) {
            vertices[i].x = corners[i][0];
            vertices[i].y = corners[i][1];
            vertices[i].u = c.uv[i][0];
            vertices[i].v = c.uv[i][1];
        }
        // Clears what the previous turn left, so that a quad which failed to draw could not pass
        // on old pixels.
        device.Clear(0, 0, 0, 255);
        device.DrawTriangles(texture.get(), vertices, indices);
        // Target rows run from the top here.
        std::vector<std::uint8_t> pixels = device.ReadPixels();
        auto at = [&](int x, int y) {
            // Four bytes per pixel, rows from the top: on this 200-pixel-wide target, (60, 20)
            // starts at byte (20 * 200 + 60) * 4 = 16240.
            const std::size_t i = (static_cast<std::size_t>(y) * device.Width() + x) * 4;
            return (std::uint32_t{pixels[i]} << 24) | (std::uint32_t{pixels[i + 1]} << 16) |
                   (std::uint32_t{pixels[i + 2]} << 8) | pixels[i + 3];
        };
        EXPECT_EQ(at(60, 20), c.topLeft) << c.what;
        EXPECT_EQ(at(120, 20), c.topRight) << c.what;
        EXPECT_EQ(at(60, 80), c.bottomLeft) << c.what;
        EXPECT_EQ(at(120, 80), c.bottomRight) << c.what;
    }
}

TEST_F(SceneRenderTest, ScreenAndWorldConvertWithOriginBottomLeftAndZoom)
{
    // The camera stands at z = -10 and looks towards greater z, so a point on z = 0 is 10 units in
    // front of it, which is what the screen point's z reports.
    cameraObject->transform()->SetPosition(Vec3(10, 5, -10));
    Vec3 screen = camera->WorldToScreenPoint(Vec3(10, 5, 0));
    EXPECT_FLOAT_EQ(screen.x, 100);
    EXPECT_FLOAT_EQ(screen.y, 50);
    EXPECT_FLOAT_EQ(screen.z, 10);
    // Two units left and one down from the camera is exactly the view's corner, hence pixel (0,
    // 0).
    screen = camera->WorldToScreenPoint(Vec3(8, 4, 0));
    EXPECT_FLOAT_EQ(screen.x, 0);
    EXPECT_FLOAT_EQ(screen.y, 0);
    camera->SetZoomFactor(2);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 0.5f);
    // Zoom 2 halves the half height to 0.5 and so the half width to 1. The screen's top right
    // corner is then (10 + 1, 5 + 0.5), and a depth of 10 leads back to z = 0.
    const Vec3 world = camera->ScreenToWorldPoint(Vec3(200, 100, 10));
    EXPECT_FLOAT_EQ(world.x, 11);
    EXPECT_FLOAT_EQ(world.y, 5.5f);
    EXPECT_FLOAT_EQ(world.z, 0);
    camera->SetZoomFactor(0); // ignored
    EXPECT_FLOAT_EQ(camera->zoomFactor(), 2);

    // A right-half viewport maps its own pixels only.
    camera->SetZoomFactor(1);
    // The viewport is in fractions of the screen: pixels 100 to 200 across, all 100 up. The
    // camera's centre therefore falls on x = 150, and the aspect is 100 / 100.
    camera->SetViewport(Rect{0.5f, 0, 0.5f, 1});
    screen = camera->WorldToScreenPoint(Vec3(10, 5, 0));
    EXPECT_FLOAT_EQ(screen.x, 150);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
}

TEST_F(SceneRenderTest, ViewportCameraClearsOnlyItsRectangleAndLaterDepthDrawsOver)
{
    GameObject* second = driver.engine().CreateObject("UICamera");
    auto* overlay = second->AddComponent<Camera>();
    overlay->SetDepth(5);
    overlay->SetViewport(Rect{0.5f, 0, 0.5f, 1});
    overlay->SetBackgroundColor(Color::FromBytes(255, 255, 0));
    // Both depths are set by hand, so the drawing order rests on 1 against 5 and not on a default
    // or on the order of creation.
    camera->SetDepth(1);
    // Pixel 20 lies outside the overlay's right half and keeps the first camera's blue. Pixel 180
    // is cleared by both, and the later yellow stays.
    EXPECT_EQ(ScreenPixel(20, 50), 0x0000ffffu);
    EXPECT_EQ(ScreenPixel(180, 50), 0xffff00ffu);
    // The lower-depth camera is the main one unless one is marked.
    EXPECT_EQ(service().MainCamera(), camera);
    overlay->SetMain(true);
    EXPECT_EQ(service().MainCamera(), overlay);
}

TEST_F(SceneRenderTest, PreDrawHookPaintsTheWholeScreenBeforeTheCameraClearsItsViewport)
{
    camera->SetViewport(Rect{0.5f, 0, 0.5f, 1});
    std::vector<int> calls;
    // The token is what takes the hook off again below. The hook holds references to locals of
    // this test, so it must not be called after they are gone.
    EventToken token = camera->preDraw.Add([&](RenderDevice& device) {
        calls.push_back(1);
        device.Clear(255, 0, 0, 255);
    });
    EXPECT_EQ(ScreenPixel(20, 50), 0xff0000ffu);  // outside the viewport: the hook's colour
    EXPECT_EQ(ScreenPixel(180, 50), 0x0000ffffu); // inside: the camera's own clear comes after it
    EXPECT_EQ(calls.size(), 2u);                  // once per drawn frame
    camera->preDraw.Remove(token);
    // Read for its side effect of drawing a frame; the colour does not matter. The count staying
    // at 2 shows the removed hook was not called.
    ScreenPixel(20, 50);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SceneRenderTest, CullingMaskAndVisibilityWorkWithTheNullTarget)
{
    // Replaces the window from SetUp with one of the same size, so the view still spans x -2 to 2
    // while visibility is answered without pixels to look at.
    service().AttachWindow(Window::OpenNull(200, 100));
    SpriteRenderer* sprite = AddSprite("S", Red, Vec3(0, 0, 0));
    EXPECT_TRUE(sprite->IsVisibleToAnyCamera());
    sprite->transform()->SetPosition(Vec3(2.4f, 0, 0)); // half width 0.5: still overlaps x <= 2
    EXPECT_TRUE(sprite->IsVisibleToAnyCamera());
    // The left edge is now at 2.6 - 0.5 = 2.1, beyond the view's edge at 2; in the step before it
    // was at 1.9.
    sprite->transform()->SetPosition(Vec3(2.6f, 0, 0));
    EXPECT_FALSE(sprite->IsVisibleToAnyCamera());
    // From here on each cause of invisibility is undone before the next is tried, so that a false
    // answer can come from one cause alone.
    sprite->transform()->SetPosition(Vec3(0, 0, 0));
    sprite->gameObject()->SetLayer(5);
    // One bit per layer: clearing bit 5 leaves 0xffffffdf, which hides layer 5 and keeps the rest.
    camera->SetCullingMask(~(1u << 5));
    EXPECT_FALSE(sprite->IsVisibleToAnyCamera());
    camera->SetCullingMask(0xffffffffu);
    camera->SetEnabled(false);
    EXPECT_FALSE(sprite->IsVisibleToAnyCamera());
    camera->SetEnabled(true);
    sprite->SetEnabled(false);
    EXPECT_FALSE(sprite->IsVisibleToAnyCamera());
}

TEST_F(SceneRenderTest, CulledLayerIsNotDrawn)
{
    SpriteRenderer* sprite = AddSprite("S", Red, Vec3(0, 0, 0));
    // Drawn once before the mask changes, to show that the blue below comes from culling and not
    // from a sprite that was missing anyway.
    EXPECT_EQ(ScreenPixel(100, 50), Red);
    sprite->gameObject()->SetLayer(3);
    camera->SetCullingMask(~(1u << 3));
    EXPECT_EQ(ScreenPixel(100, 50), 0x0000ffffu);
}

TEST_F(SceneRenderTest, MeshReplacedInPlaceRedrawsAndMaterialAlphaEffectApplies)
{
    GameObject* object = driver.engine().CreateObject("Ground");
    auto* ground = object->AddComponent<MeshRenderer>();
    // The ground fills the lower half of the view, screen rows 0 to 50, so row 20 hits it and row
    // 80 shows the background.
    ground->mesh->SetVertices({{-2, -1, 0}, {2, -1, 0}, {2, 0, 0}, {-2, 0, 0}});
    ground->mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    ground->material.color = Color::FromBytes(0, 255, 0);
    EXPECT_EQ(ScreenPixel(100, 20), Green);
    EXPECT_EQ(ScreenPixel(100, 80), 0x0000ffffu);
    // Same mesh object, new arrays: the ground now covers the top half only.
    ground->mesh->SetVertices({{-2, 0, 0}, {2, 0, 0}, {2, 1, 0}, {-2, 1, 0}});
    EXPECT_EQ(ScreenPixel(100, 20), 0x0000ffffu);
    EXPECT_EQ(ScreenPixel(100, 80), Green);
    EXPECT_FLOAT_EQ(ground->WorldBounds().center.y, 0.5f);
    // Out-of-range triangles are skipped rather than read past the arrays.
    ground->mesh->SetTriangles({0, 1, 2, 0, 2, 99});
    // Just the triangle (-2, 0), (2, 0), (2, 1) is left. Pixel (150, 80) is world (1, 0.6), under
    // its slope, which is 0.75 high there. At x = 100 the slope reaches 0.5 and the same row would
    // miss.
    EXPECT_EQ(ScreenPixel(150, 80), Green);
    ground->material.SetFloat("_Alpha", 0);
    EXPECT_EQ(ScreenPixel(150, 80), 0x0000ffffu);
}

TEST(MaterialTest, OffsetRetilesTheTexture)
{
    // 2x1: left red, right green.
    auto texture = Texture::FromPixels("pair", 2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
    Material material(texture);
    // Without an offset the material hands out the texture itself, not a copy; the pointer
    // comparisons in this test rely on that.
    EXPECT_EQ(material.DrawTexture(), texture.get());
    material.SetMainTextureOffset(Vec2(0.5f, 0));
    const Texture* shifted = material.DrawTexture();
    ASSERT_NE(shifted, texture.get());
    // Half of a two-texel width is one texel, so the two colours change places, with the texel
    // pushed off one end coming back at the other.
    EXPECT_EQ(shifted->PixelAt(0, 0), Green);
    EXPECT_EQ(shifted->PixelAt(1, 0), Red);
    EXPECT_EQ(material.DrawTexture(), shifted);   // cached
    material.SetMainTextureOffset(Vec2(1.0f, 0)); // a whole turn is no offset
    EXPECT_EQ(material.DrawTexture(), texture.get());
    // A name that was never set gives back the caller's fallback.
    EXPECT_FLOAT_EQ(material.GetFloat("_Missing", 7), 7);
}
