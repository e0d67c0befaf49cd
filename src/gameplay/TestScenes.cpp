/*
 * Sets up two test scenes and the figure template that the first one uses. Register hands the
 * engine the builders; nothing is built until the engine runs one of them. The hat bench sizes its
 * camera from the number of hats in the manifest, then gives a TestHats component the template
 * name to make its figures from. The game test builds the normal run scene first and hangs a drag
 * handle under its interface camera.
 */
#include "gameplay/TestScenes.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/GameplayScenes.h"
#include "gameplay/TestHats.h"
#include "gameplay/character/TestWobzel.h"
#include "gameplay/character/WobzelDragControl.h"

namespace {

constexpr const char* FigureArt = "Wobzel";
// The figure's clip alternates two poses over the 13 frames the hat's frame pictures cover.
constexpr int FigureFrames = 13;
constexpr float FigureFps = 13.0f;
constexpr float FigureScale = 1.6f;
// The placeholder hat sits on top of the figure until a picture replaces it.
constexpr float HatHeight = 0.55f;
constexpr float HatDepth = -0.01f;
// The bench camera: a margin of one figure around the row, never closer than 3 units.
constexpr float BenchMargin = 2.0f;
constexpr float BenchMinHalfHeight = 3.0f;
constexpr float BenchCameraZ = -10.0f;
constexpr float ScreenAspect = 16.0f / 9.0f;
const engine::Color BenchBackground{0.86f, 0.9f, 0.95f, 1.0f};
// The drag handle: on the interface layer, a disc this wide in interface units (its sprite is
// 1.04 units wide).
constexpr int InterfaceLayer = 5;
constexpr float HandleSize = 150.0f;
constexpr float HandleSpriteSize = 1.04f;
constexpr float HandleDepth = 5.0f;
const engine::Color HandleTint{0.3f, 0.6f, 1.0f, 0.45f};

// Runs on a root object that the engine supplies. The child must be named "Hat", the name under
// which the bench's template is expected to carry its hat.
void BuildFigure(engine::GameObject& root)
{
    root.transform()->SetLocalScale({FigureScale, FigureScale, 1.0f});
    auto art = engine::Engine::Current().Service<engine::SpriteLibrary>().Collection(FigureArt);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(art, "wobzel-spread");
    auto* animator = root.AddComponent<engine::SpriteAnimator>();
    engine::SpriteAnimationClip clip;
    clip.name = "Wobzel_4";
    clip.fps = FigureFps;
    clip.wrap = engine::ClipWrap::Loop;
    // Even frames spread, odd frames tuck. With 13 frames both frame 0 and frame 12 are spread, so
    // the loop shows that pose twice in a row where it wraps. At 13 frames per second one loop
    // lasts one second.
    for (int i = 0; i < FigureFrames; ++i) {
        clip.frames.push_back({art, art->GetSpriteIdByName(i % 2 == 0 ? "wobzel-spread" : "wobzel-tuck")});
    }
    animator->clips.push_back(std::move(clip));
    // Play looks the clip up by name, so the clip has to be in the animator's list first.
    animator->Play("Wobzel_4");
    root.AddComponent<TestWobzel>();
    engine::GameObject* hat = engine::Engine::Current().CreateObject("Hat", &root);
    // The position is local, so the figure's scale applies: 0.55 * 1.6 puts the hat 0.88 units
    // above the figure's origin. The slightly negative depth brings it nearer to the bench camera,
    // which sits at z = -10.
    hat->transform()->SetLocalPosition({0.0f, HatHeight, HatDepth});
    hat->AddComponent<engine::ToolkitSprite>()->SetSprite(art, "wobzel-hat");
    hat->AddComponent<engine::SpriteRenderer>();
}

// Hats listed in the manifest, for framing the bench.
int ManifestHats()
{
    // An unreadable manifest, a root that is not an object and a "Data" entry that is absent or
    // not an array all count as 0 hats, so the bench still opens.
    std::optional<nlohmann::ordered_json> manifest = engine::Resources::LoadJson("Hats/manifest");
    if (!manifest || !manifest->is_object()) {
        return 0;
    }
    const auto data = manifest->find("Data");
    return data != manifest->end() && data->is_array() ? static_cast<int>(data->size()) : 0;
}

} // namespace

void TestScenes::Register(engine::Engine& eng)
{
    eng.RegisterTemplate(FigureTemplate, BuildFigure);
    eng.RegisterScene(HatTest, [](engine::Scene&) { BuildHatTest(); });
    eng.RegisterScene(GameTest, [](engine::Scene&) { BuildGameTest(); });
}

void TestScenes::BuildHatTest()
{
    engine::Engine& eng = engine::Engine::Current();
    const int hats = ManifestHats();
    // The row starts at x = 0, so this is the x of the last figure. The max keeps it at 0 for an
    // empty manifest instead of -2.
    const float last = TestHats::FigureSpacing * static_cast<float>(std::max(hats - 1, 0));
    engine::GameObject* cameraObject = eng.CreateObject("BenchCamera");
    cameraObject->transform()->SetPosition({last / 2.0f, 0.0f, BenchCameraZ});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The orthographic size is half the view's height, so the half width needed is divided by the
    // aspect. Ten hats: last = 18, (9 + 2) / (16 / 9) = 6.19. Three hats: (2 + 2) / (16 / 9) =
    // 2.25, raised to 3.
    camera->SetOrthographicSize(std::max(BenchMinHalfHeight, (last / 2.0f + BenchMargin) / ScreenAspect));
    camera->SetBackgroundColor(BenchBackground);
    camera->SetMain(true);
    auto* bench = eng.CreateObject("TestHats")->AddComponent<TestHats>();
    bench->WobzelTemplate = FigureTemplate;
}

void TestScenes::BuildGameTest()
{
    engine::Engine& eng = engine::Engine::Current();
    GameplayScenes::BuildGameScene();
    engine::GameObject* gameCamera = eng.FindObject("GameCamera");
    engine::GameObject* uiCamera = eng.FindObject("UICamera");
    // The handle needs both cameras: one as its parent, the other for the drag control. Without
    // either, the run scene stays as built, with no handle.
    if (gameCamera == nullptr || uiCamera == nullptr) {
        return;
    }
    engine::GameObject* handle = eng.CreateObject("WobzelDragHandle", uiCamera);
    handle->SetLayer(InterfaceLayer);
    handle->transform()->SetLocalPosition({0.0f, 0.0f, HandleDepth});
    auto* look = handle->AddComponent<engine::ToolkitSprite>();
    look->SetSprite(FigureArt, "wobzel-roll-a");
    look->SetColor(HandleTint);
    // Scale that stretches the 1.04-unit sprite to 150 interface units: 150 / 1.04 is about 144.2.
    const float scale = HandleSize / HandleSpriteSize;
    handle->transform()->SetLocalScale({scale, scale, 1.0f});
    handle->AddComponent<engine::TapCollider>();
    auto* drag = handle->AddComponent<WobzelDragControl>();
    drag->gameCamera = gameCamera->GetComponent<engine::Camera>();
    drag->UICamera = uiCamera->GetComponent<engine::Camera>();
    drag->selfUIItem = handle->AddComponent<engine::TappableItem>();
}
