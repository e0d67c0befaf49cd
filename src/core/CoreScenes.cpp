/*
 * Registers the core's two scenes with the engine and builds their objects in code. Register ties
 * each scene name to a builder, and LoadFirstScene then asks for the first scene by name, so
 * registration has to come first. The first scene is built in two steps, the managers and then the
 * splash, with new objects created through the current engine. Two managers come from installed
 * builder functions, and a missing one leaves a warning while the rest of the scene is still
 * built. The save manager and the loader share BuildOverlay for their screen covers.
 */
#include "core/CoreScenes.h"

#include <nlohmann/json.hpp>

#include "core/EconomyLoader.h"
#include "core/EventSystemCheck.h"
#include "core/LoadingController.h"
#include "core/SaveManager.h"
#include "core/SplashAnimation.h"
#include "core/SplashUIManager.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Canvas sorting orders: the ad and reload overlays under the loader's overlay, which covers everything.
constexpr int BlockFadeOrder = 900;
constexpr int AdFadeOrder = 910;
constexpr int LoadingOverlayOrder = 1000;

// The logo is laid out in pixels; this scale turns them into world units, and the offset centres the
// finished logo on the screen.
constexpr float LogoPixelScale = 0.008f;
constexpr float LogoRootX = -1.8f;

// Placeholder art of the maker logo (pixels per unit 1: the logo works in pixels).
const char* LogoArt = R"({
  "ppu": 1,
  "sprites": {
    "left-1": {"shape": "circle", "size": [120, 120], "fill": "berry", "outline": "ink", "outlineWidth": 6},
    "left-2": {"shape": "circle", "size": [150, 150], "fill": "berry", "outline": "ink", "outlineWidth": 6},
    "left-3": {"shape": "star", "size": [170, 170], "fill": "sun", "outline": "ink", "outlineWidth": 6, "points": 6},
    "left-4": {"shape": "circle", "size": [160, 160], "fill": "berry", "shade": "cherry", "outline": "ink", "outlineWidth": 6},
    "center": {"shape": "rounded", "size": [60, 260], "fill": "sun", "shade": "orange", "outline": "ink", "outlineWidth": 6, "cornerRadius": 24},
    "right-top": {"shape": "triangle", "size": [150, 120], "fill": "grass", "outline": "ink", "outlineWidth": 6},
    "right-bottom": {"shape": "diamond", "size": [150, 120], "fill": "sky", "outline": "ink", "outlineWidth": 6}
  }
})";

const engine::Color SplashBackground{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color LoadingBackground{103.0f / 255.0f, 103.0f / 255.0f, 103.0f / 255.0f, 1.0f};
constexpr float LoadingCameraDepth = -100.0f;
const engine::Color EmptySceneBackground{0.53f, 0.78f, 0.92f, 1.0f};

// The camera stands at z = -10, back from the z = 0 plane in which the logo's pieces lie. Each
// camera made here is marked as main, including the one of "Loading".
engine::Camera* AddCamera(const std::string& name, engine::Color background)
{
    engine::GameObject* object = engine::Engine::Current().CreateObject(name);
    object->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(background);
    camera->SetMain(true);
    return camera;
}

// The position is local to the logo and so counts in logo pixels; the scale to world units sits on
// the root object above. The pieces share one sprite collection, and `sprite` must name an entry
// of it.
engine::ToolkitSprite* AddPiece(const std::string& name, engine::GameObject* logo,
                                const std::shared_ptr<engine::SpriteCollection>& art,
                                const std::string& sprite, engine::Vec3 position)
{
    engine::GameObject* piece = engine::Engine::Current().CreateObject(name, logo);
    piece->transform()->SetLocalPosition(position);
    auto* renderer = piece->AddComponent<engine::ToolkitSprite>();
    renderer->SetSprite(art, sprite);
    return renderer;
}

} // namespace

void CoreScenes::Register(engine::Engine& eng)
{
    eng.RegisterScene(FirstSceneName, [](engine::Scene& scene) { BuildFirstScene(scene); });
    // "Loading" stays loaded under the scene a plain load brings in: its camera only clears the screen, below
    // that scene's cameras, and draws none of that scene's objects (at its own scale they would be a
    // hundred times too big, and a software frame of them runs out of memory).
    eng.RegisterScene(LoadingController::LoadingSceneName, [](engine::Scene&) {
        engine::Camera* camera = AddCamera("Loading Camera", LoadingBackground);
        camera->SetCullingMask(0);
        camera->SetDepth(LoadingCameraDepth);
    });
}

void CoreScenes::LoadFirstScene(engine::Engine& eng)
{
    eng.LoadScene(FirstSceneName);
}

// The managers exist before any splash object is made, so the splash components can count on them
// from their creation on. The scene argument is unused, as the objects are created through the
// engine.
void CoreScenes::BuildFirstScene(engine::Scene& /*scene*/)
{
    BuildManagers();
    BuildSplash();
}

void CoreScenes::BuildManagers()
{
    // The save manager builds the cloud variables first, so every later manager can read them.
    BuildSaveManager();
    engine::Engine::Current().CreateObject("EconomyLoader")->AddComponent<EconomyLoader>();
    BuildLoader();
    BuildSoundService();
    BuildEventSystem();
    BuildSocialWrapper();
}

SaveManager* CoreScenes::BuildSaveManager()
{
    engine::GameObject* saveObject = engine::Engine::Current().CreateObject("SaveManager");
    auto* save = saveObject->AddComponent<SaveManager>();
    engine::GameObject* blockFade = BuildOverlay("BlockFade", saveObject, BlockFadeOrder);
    // An overlay comes out of BuildOverlay active, half black and with a raycaster. Left that way,
    // it would dim the screen from the first frame, so both fades are switched off until they are
    // wanted.
    blockFade->SetActive(false);
    save->BlockFade = blockFade;
    engine::GameObject* adFade = BuildOverlay("AdFade", saveObject, AdFadeOrder);
    adFade->SetActive(false);
    save->AdFade = adFade;
    return save;
}

LoadingController* CoreScenes::BuildLoader()
{
    engine::GameObject* loaderObject = engine::Engine::Current().CreateObject("LoadingController");
    auto* loader = loaderObject->AddComponent<LoadingController>();
    engine::GameObject* overlay = BuildOverlay("Loading Overlay", loaderObject, LoadingOverlayOrder);
    loader->loadingOverlay = overlay->AddComponent<engine::CanvasGroup>();
    // The raycaster was added by BuildOverlay, and the loader keeps pointers to it, to the group
    // and to the image. A change to what BuildOverlay creates must be matched here.
    loader->raycaster = overlay->GetComponent<engine::GraphicRaycaster>();
    // The image object is the one child BuildOverlay gives the canvas. Another child created ahead
    // of it would become the front one, and the loader would get the wrong object's image.
    loader->loadingImg = overlay->children().front()->GetComponent<engine::Image>();
    return loader;
}

void CoreScenes::BuildSoundService()
{
    // Calling an empty std::function throws std::bad_function_call, so the builder is tested
    // first; without one, start-up goes on with a warning.
    if (soundServiceBuilder) {
        soundServiceBuilder();
    } else {
        engine::Log::Warning("The first scene has no sound service: none was installed");
    }
}

void CoreScenes::BuildSocialWrapper()
{
    if (socialWrapperBuilder) {
        socialWrapperBuilder();
    } else {
        engine::Log::Warning("The first scene has no social-network wrapper: none was installed");
    }
}

EventSystemCheck* CoreScenes::BuildEventSystem()
{
    engine::GameObject* events = engine::Engine::Current().CreateObject("EventSystem");
    // The event system is added ahead of the check, so it is already on the object when the check
    // arrives.
    events->AddComponent<engine::EventSystem>();
    return events->AddComponent<EventSystemCheck>();
}

void CoreScenes::BuildSplash()
{
    engine::Engine& eng = engine::Engine::Current();
    engine::Camera* camera = AddCamera("Splash Camera", SplashBackground);
    camera->gameObject()->AddComponent<SplashUIManager>()->cam = camera;

    // This form of parse throws on malformed text, so an edit to LogoArt has to keep it valid
    // JSON. The sprite names used below must also stay in step with the names in that text.
    auto art = engine::SpriteLibrary::Build("Splash", nlohmann::json::parse(LogoArt), nullptr);
    engine::GameObject* root = eng.CreateObject("Splash Logo");
    root->transform()->SetLocalScale({LogoPixelScale, LogoPixelScale, 1.0f});
    root->transform()->SetLocalPosition({LogoRootX, 0.0f, 0.0f});
    engine::GameObject* logoObject = eng.CreateObject("Quarvel Logo", root);
    auto* logo = logoObject->AddComponent<SplashAnimation>();

    // The left piece starts with "left-1", the same sprite as the clip's first frame, so starting
    // the clip causes no visible jump. Its x of -260 pixels is 2.08 world units at scale 0.008,
    // which puts it at about -3.88 with the root's offset of -1.8.
    engine::ToolkitSprite* left = AddPiece("QuarvelLeft", logoObject, art, "left-1", {-260.0f, 0.0f, 0.0f});
    auto* animator = left->gameObject()->AddComponent<engine::SpriteAnimator>();
    engine::SpriteAnimationClip clip;
    clip.name = "QuarvelLeft";
    // Four frames at 12 per second last a third of a second, and the clip runs once without
    // looping. More frames without a higher rate make it longer.
    clip.fps = 12.0f;
    clip.wrap = engine::ClipWrap::Once;
    for (const char* frame : {"left-1", "left-2", "left-3", "left-4"}) {
        clip.frames.push_back({art, art->GetSpriteIdByName(frame)});
    }
    // push_back stores a copy, so the clip has to be complete by now; later changes to the local
    // `clip` would not reach the animator.
    animator->clips.push_back(clip);
    logo->QuarvelLeft = left->transform();
    logo->QuarvelLeftAnimation = animator;
    logo->QuarvelCenter =
        AddPiece("QuarvelCenter", logoObject, art, "center", {0.0f, 0.0f, 0.0f})->transform();
    // The two right-hand pieces mirror each other about the logo's middle line: the same x of 75,
    // with y at 70 and -70.
    logo->QuarvelRightTop =
        AddPiece("QuarvelRightTop", logoObject, art, "right-top", {75.0f, 70.0f, 0.0f})->transform();
    logo->QuarvelRightBottom =
        AddPiece("QuarvelRightBottom", logoObject, art, "right-bottom", {75.0f, -70.0f, 0.0f})->transform();
}

void CoreScenes::BuildEmptyScene(const std::string& name)
{
    AddCamera(name + " Camera", EmptySceneBackground);
}

// Builds a canvas with one image that covers it, and returns the canvas object, still active. The
// sorting order decides which overlay lies on top, so a new one needs a value that fits among the
// constants above.
engine::GameObject* CoreScenes::BuildOverlay(const std::string& name, engine::GameObject* parent,
                                             int sortingOrder)
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* canvasObject = eng.CreateObject(name, parent);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* imageObject = eng.CreateObject(name + " Image", canvasObject);
    auto* rect = imageObject->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the image exactly as large as its
    // canvas, whatever the screen's resolution.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* image = imageObject->AddComponent<engine::Image>();
    image->SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    return canvasObject;
}
