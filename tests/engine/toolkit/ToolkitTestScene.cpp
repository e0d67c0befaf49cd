#include "ToolkitTestScene.h"

#include <nlohmann/json.hpp>

// The scene and its squares are built here, so the tests that include the scene do not parse the JSON
// library.
ToolkitTestScene::ToolkitTestScene()
{
    service().AttachWindow(engine::Window::OpenHeadless(200, 100));
    cameraObject = driver.engine().CreateObject("Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(1.0f);
    camera->SetBackgroundColor(engine::Color::FromBytes(0, 0, 255));
    collection = engine::SpriteLibrary::Build("Squares", SquaresDocument(), nullptr);
}

nlohmann::json ToolkitTestScene::SquaresDocument()
{
    auto square = [](const char* fill) {
        return nlohmann::json{{"shape", "rect"}, {"size", {50, 50}}, {"fill", fill}, {"outlineWidth", 0}};
    };
    return nlohmann::json{
        {"ppu", 50},
        {"sprites",
         {{"red", square("#ff0000")}, {"green", square("#00ff00")}, {"white", square("#ffffff")}}}};
}
