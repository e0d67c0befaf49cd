/*
 * Builds one scene in code, renders a single headless frame and checks that the picture is varied
 * and can be saved. The ground's vertices are built first because the outline along the hill takes
 * its points from them. Depth goes from 0 for the ground to -1, -2 and -3 for the line, the
 * sprites and the text, so each lies in front of the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "support/TestDriver.h"

using namespace engine;

// A small scene with placeholder sprites, a tilted ground mesh, a line and a bitmap text, drawn by the
// software renderer at 1280x720 and written as a PNG (kept in the test temp folder for a look).
TEST(ShowcaseTest, HeadlessFrameShowsSpritesGroundLineAndText)
{
    tz::TestDriver driver;
    Engine& engine = driver.engine();
    RenderService& render = engine.Service<RenderService>();
    render.AttachWindow(Window::OpenHeadless(1280, 720));
    engine.CreateObject("Camera")->AddComponent<Camera>()->SetOrthographicSize(3.6f);

    GameObject* groundObject = engine.CreateObject("Ground");
    auto* ground = groundObject->AddComponent<MeshRenderer>();
    std::vector<Vec3> vertices;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (int i = 0; i <= 40; ++i) {
        // The camera shows 3.6 units above and below the centre, so at 1280x720 the view reaches
        // 6.4 units to either side and the 41 columns span it exactly. Each column adds a top
        // vertex, then a bottom one, so the tops have the even indices.
        const float x = -6.4f + 12.8f * static_cast<float>(i) / 40.0f;
        vertices.emplace_back(x, -1.6f - x * 0.15f + 0.2f * std::sin(x * 1.5f), 0.0f);
        vertices.emplace_back(x, -3.6f, 0.0f);
        colors.push_back(Color::FromBytes(108, 194, 74));
        colors.push_back(Color::FromBytes(168, 116, 63));
        if (i > 0) {
            const int a = (i - 1) * 2;
            // Two triangles join the previous column to this one: for i = 1, a is 0 and the
            // indices are 0, 2, 1 and 1, 2, 3. Column 0 has no neighbour on its left, hence the
            // check on i.
            triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    ground->mesh->SetVertices(vertices);
    ground->mesh->SetColors(colors);
    ground->mesh->SetTriangles(triangles);

    auto* edge = engine.CreateObject("Edge")->AddComponent<LineRenderer>();
    std::vector<Vec3> top;
    for (std::size_t i = 0; i < vertices.size(); i += 2) {
        top.push_back(vertices[i]);
    }
    edge->SetPositions(LineRenderer::Smooth(top, 0.1f));
    edge->SetWidth(0.08f);
    edge->SetColors(Color::FromBytes(59, 42, 32), Color::FromBytes(59, 42, 32));
    edge->transform()->SetPosition(Vec3(0, 0, -1));

    auto demo = engine.Service<SpriteLibrary>().Collection("Demo");
    const char* names[] = {"ball", "crate", "star", "gem", "button", "cloud", "not-described"};
    for (int i = 0; i < 7; ++i) {
        GameObject* object = engine.CreateObject(names[i]);
        object->transform()->SetPosition(Vec3(-4.8f + 1.6f * static_cast<float>(i), 0.6f, -2));
        object->AddComponent<ToolkitSprite>()->SetSprite(demo, names[i]);
    }
    auto* title = engine.CreateObject("Title")->AddComponent<TextMesh>();
    title->SetText("Tumblezot  ∞  <color=#ffcc33>ready!</color>");
    title->inlineStyling = true;
    title->transform()->SetPosition(Vec3(0, 2.6f, -3));
    title->SetScale(Vec2(2, 2));

    render.RenderFrame();
    const auto pixels = render.device().ReadPixels();
    std::set<std::uint32_t> colours;
    // Samples one pixel in 97, at four bytes a pixel. 1280 is not a multiple of 97, so the samples
    // shift sideways from row to row instead of forming vertical stripes.
    for (std::size_t i = 0; i < pixels.size(); i += 4 * 97) {
        colours.insert((std::uint32_t{pixels[i]} << 16) | (std::uint32_t{pixels[i + 1]} << 8) |
                       pixels[i + 2]);
    }
    EXPECT_GT(colours.size(), 20u);
    const auto file = std::filesystem::path(testing::TempDir()) / "tz_showcase.png";
    ASSERT_TRUE(render.SaveScreenshot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}
