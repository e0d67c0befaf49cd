#include "gameplay/GameplayScenes.h"

#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/CameraAnchor.h"
#include "engine/toolkit/PagesAhead.h"
#include "engine/toolkit/ScrollableArea.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToggleButton.h"
#include "gameplay/EffectTemplates.h"
#include "gameplay/FartEffectTemplates.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/FollowWall.h"
#include "gameplay/GameManager.h"
#include "gameplay/ItemSwitches.h"
#include "gameplay/RunPhysics.h"
#include "gameplay/TestScenes.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"
#include "presentation/CoreAnim.h"
#include "presentation/HitSFX.h"
#include "presentation/SoundRelativeToWobzel.h"
#include "presentation/TapMeterLogic.h"

namespace {

// The run camera: half the view height before zoom (a 22 x 12 view at the riding zoom of 0.75 would
// need 8; the start view is 6 / 1.25 high) and the start zoom.
constexpr float CameraBaseHalfHeight = 6.0f;
constexpr float CameraStartZoom = 1.25f;
// The camera looks 2 units ahead of and 1 unit above the character.
constexpr float CameraLeadX = 2.0f;
constexpr float CameraLeadY = 1.0f;
constexpr float CameraDepth = -10.0f;
// Past the start stretch the view closes in below this speed (units per second) off any ride.
constexpr float CameraZoomInSpeed = 15.0f;
const engine::Color SkyColor{0.53f, 0.80f, 0.96f, 1.0f};
// Scale of the debug panel's rows (laid out in pixels).
constexpr float PanelScale = 0.01f;

engine::GameObject* AddLabel(engine::GameObject* parent)
{
    engine::GameObject* label = engine::Engine::Current().CreateObject("Label", parent);
    label->AddComponent<engine::TextMesh>()->anchor = engine::TextAnchor::MiddleLeft;
    return label;
}

engine::GameObject* AddTappable(const std::string& name, engine::GameObject* parent)
{
    engine::GameObject* object = engine::Engine::Current().CreateObject(name, parent);
    object->AddComponent<engine::TapCollider>()->size = {300.0f, 100.0f};
    object->AddComponent<engine::TappableItem>();
    return object;
}

} // namespace

void GameplayScenes::Register(engine::Engine& eng)
{
    RunPhysics::Apply(eng.Service<engine::PhysicsWorld>());
    eng.RegisterScene(StringConst::Scenes::Game, [](engine::Scene&) { BuildGameScene(); });
    // The run scene's collections are laid out on a thread while the loader fades in, instead of in the
    // frame that builds it; the run comes out the same either way.
    eng.sceneLoadAsked.Add([](const std::string& scene) {
        if (scene != StringConst::Scenes::Game) {
            return;
        }
        engine::Engine::Current().Service<engine::SpriteLibrary>().ReadAhead(RunSceneArt());
    });
    // The templates the run scene places (the store's and the achievements' register with their folders).
    RegisterRideTemplates(eng);
    RegisterWobzelTemplates(eng);
    RegisterHillTemplates(eng);
    FartEffectTemplates::Register(eng);
    EffectTemplates::Register(eng);
    TestScenes::Register(eng);

    // Shared components ask the run whether it is paused, and where the character is.
    CoreAnim::runPausedQuery = &GameManager::IsPaused;
    TapMeterLogic::runPausedQuery = &GameManager::IsPaused;
    SoundRelativeToWobzel::isPaused = &GameManager::IsPaused;
    HitSFX::wobzelHitSFX = [] {
        if (Wobzel* wobzel = Wobzel::instance.Get()) {
            wobzel->HitSFX();
        }
    };
    SoundRelativeToWobzel::wobzelPosition = []() -> std::optional<engine::Vec3> {
        if (Wobzel* wobzel = Wobzel::instance.Get()) {
            return wobzel->transform()->position();
        }
        return std::nullopt;
    };
}

void GameplayScenes::BuildGameScene(bool starterBike)
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* run = eng.CreateObject("GameManager");
    run->AddComponent<GameManager>();
    ProceduralTerrain* hill = BuildHill(nullptr);
    Wobzel* wobzel = BuildWobzel(run, hill->gameStart);
    wobzel->FartTemplate = FartTemplateName;
    if (starterBike) {
        wobzel->StartAttachObject = BuildStarterBike(run, hill->gameStart);
    }
    BuildItemSwitches();
    EffectTemplates::BuildSmokePool();
    engine::Camera* camera = BuildGameCamera(hill->gameStart);
    hill->GameCamera = camera->gameObject();
    BuildSkyBand(camera);
    BuildRecordFlag();
    if (buildRunHud != nullptr) {
        buildRunHud(camera);
    } else {
        engine::Log::Warning("The run scene has no HUD: none was installed");
    }
    engine::GameObject* wall = eng.CreateObject("FollowWall");
    wall->AddComponent<FollowWall>();
    hill->followWall = wall;
    if (placeGameBar) {
        placeGameBar();
    } else {
        engine::Log::Warning("The run scene has no sweepstakes bar: none was installed");
    }
    auto* follower = camera->gameObject()->AddComponent<FollowTarget>();
    follower->Target = wobzel->gameObject();
    follower->Limit = wall;
    follower->defaultZPos = CameraDepth;
    follower->zoomInMaxSpeed = CameraZoomInSpeed;
    wobzel->Follower = follower;
    // The HUD's folder hangs the banners from the HUD; without it they follow the run camera.
    if (placeRunBanners != nullptr) {
        placeRunBanners(camera);
    } else if (placeCameraBanners != nullptr) {
        placeCameraBanners(camera);
    }
    // In a window, what the run shows later is painted while the loader still covers the screen.
    std::vector<std::string> shownLater{HillArt, RideArt, EffectTemplates::SmokeArt};
    shownLater.insert(shownLater.end(), artShownInPlay.begin(), artShownInPlay.end());
    engine::PagesAhead::Prepare(*run, std::move(shownLater));
}

std::vector<std::string> GameplayScenes::RunSceneArt()
{
    std::vector<std::string> art{WobzelArt, HillArt, RideArt, EffectTemplates::SmokeArt};
    art.insert(art.end(), artShownInPlay.begin(), artShownInPlay.end());
    art.insert(art.end(), artBuiltWithRun.begin(), artBuiltWithRun.end());
    return art;
}

engine::Camera* GameplayScenes::BuildGameCamera(float gameStart)
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* object = eng.CreateObject("GameCamera");
    object->transform()->SetLocalPosition({gameStart + CameraLeadX, CameraLeadY, CameraDepth});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(CameraBaseHalfHeight);
    camera->SetZoomFactor(CameraStartZoom);
    camera->SetBackgroundColor(SkyColor);
    camera->SetMain(true);
    for (auto [name, corner] : {std::pair{"Anchor (UpperLeft)", engine::ViewAnchor::UpperLeft},
                                std::pair{"Anchor (UpperRight)", engine::ViewAnchor::UpperRight}}) {
        auto* anchor = eng.CreateObject(name, object)->AddComponent<engine::CameraAnchor>();
        anchor->camera = camera;
        anchor->anchor = corner;
    }
    return camera;
}

ItemSwitches* GameplayScenes::BuildItemSwitches()
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* panelObject = eng.CreateObject("ItemSwitches");
    panelObject->transform()->SetLocalScale({PanelScale, PanelScale, 1.0f});
    auto* panel = panelObject->AddComponent<ItemSwitches>();

    engine::GameObject* toggleTemplate = AddTappable("ToggleTemplate", panelObject);
    toggleTemplate->AddComponent<engine::ToggleButton>();
    AddLabel(toggleTemplate);
    panel->toggleTemplate = toggleTemplate;

    engine::GameObject* buttonTemplate = AddTappable("ButtonTemplate", panelObject);
    AddLabel(buttonTemplate);
    panel->singleButtonTemplate = buttonTemplate;

    engine::GameObject* scrollObject = eng.CreateObject("ScrollMenu", panelObject);
    auto* scroll = scrollObject->AddComponent<engine::ScrollableArea>();
    engine::GameObject* list = eng.CreateObject("List", scrollObject);
    scroll->SetContentContainer(list);
    panel->scrollMenu = scroll;
    panel->listParent = list;

    engine::GameObject* menuToggle = AddTappable("MenuToggle", panelObject);
    panel->menuToggle = menuToggle->AddComponent<engine::ToggleButton>();
    AddLabel(menuToggle);
    return panel;
}
