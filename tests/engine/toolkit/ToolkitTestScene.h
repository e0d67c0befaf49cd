#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
    ToolkitTestScene();

    // The collection's description: 50-pixel red, green and white squares at 50 pixels per unit.
    static nlohmann::json SquaresDocument();

    engine::RenderService& service() { return driver.engine().Service<engine::RenderService>(); }

    // Pixel at a screen point with the origin bottom-left, after drawing a frame.
    std::uint32_t ScreenPixel(int x, int y) { return tz::ScreenPixels::FromBottomLeft(service(), x, y); }

    tz::TestDriver driver;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::SpriteCollection> collection;
};
