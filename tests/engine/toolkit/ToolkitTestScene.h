#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "support/ScreenPixels.h"
#include "support/TestDriver.h"

// A 200x100 headless screen with one camera showing world x -2..2, y -1..1 (50 pixels per unit), and a
// small collection of flat squares.
class ToolkitTestScene {
public:
    ToolkitTestScene()
    {
        service().AttachWindow(engine::Window::OpenHeadless(200, 100));
        cameraObject = driver.engine().CreateObject("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(1.0f);
        camera->SetBackgroundColor(engine::Color::FromBytes(0, 0, 255));
        collection = engine::SpriteLibrary::Build("Squares", SquaresDocument(), nullptr);
    }

    static nlohmann::json SquaresDocument()
    {
        auto square = [](const char* fill) {
            return nlohmann::json{{"shape", "rect"}, {"size", {50, 50}}, {"fill", fill}, {"outlineWidth", 0}};
        };
        return nlohmann::json{
            {"ppu", 50},
            {"sprites",
             {{"red", square("#ff0000")}, {"green", square("#00ff00")}, {"white", square("#ffffff")}}}};
    }

    engine::RenderService& service() { return driver.engine().Service<engine::RenderService>(); }

    // Pixel at a screen point with the origin bottom-left, after drawing a frame.
    std::uint32_t ScreenPixel(int x, int y) { return tz::ScreenPixels::FromBottomLeft(service(), x, y); }

    tz::TestDriver driver;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::SpriteCollection> collection;
};
