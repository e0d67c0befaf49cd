#include "store/StoreScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "core/StringConst.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "gameplay/FartEffectTemplates.h"
#include "gameplay/SpecialFartControl.h"
#include "platform/Device.h"
#include "presentation/ShakeControl.h"
#include "presentation/ShakeSync.h"
#include "presentation/ViewWidthFit.h"
#include "presentation/kivo/KivoLibrary.h"
#include "store/StarParticles.h"
#include "store/StoreFunctions.h"
#include "store/StoreItemSpriteReference.h"
#include "store/StoreScreenParts.h"
#include "store/StoreScreenTemplates.h"
#include "store/WobzelDemoContainer.h"
#include "store/WobzelDollStore.h"
#include "store/WobzelEffectDemo.h"

namespace {

// The store's placeholder sprite collections (resources/Sprites/).
constexpr const char* IconArt = "StoreIcons";
constexpr const char* HatIconArt = "StoreHatIcons";
constexpr const char* BikePartArt = "StoreBikeParts";
constexpr const char* WornHatArt = "StoreHatsWorn";
constexpr const char* FigureArt = "StoreFigure";

const engine::Color StoreBackground{1.0f, 0.945f, 0.816f, 1.0f};
const engine::Color DemoBackground{0.35f, 0.72f, 0.94f, 1.0f};

// The demo view sits far from the store's own view, where only its camera looks.
constexpr float DemoOriginX = 1000.0f;
// The demo view: over the figure on the left, clear of the store's pages on the right.
const engine::Rect DemoViewport{0.03f, 0.14f, 0.4f, 0.7f};
constexpr float DemoCameraSize = 2.4f;
// How far the flying figure goes (world units: out of the demo view).
constexpr float DemoFlight = 7.0f;
// Where the figure stands in the store's view, and its size there.
const engine::Vec3 FigurePosition{-2.6f, -0.8f, 0.0f};
constexpr float FigureScale = 1.6f;
// Screens this many times as wide as high, or wider, show the featured panel on the left (as the store
// screen decides it); there the figure stands further right, between the panel and the pages.
constexpr float FeaturedPanelRatio = 1.8f;
const engine::Vec3 FigureBesidePanel{0.7f, 0.0f, 0.0f};
// The rising stars behind the figure (world units): the strip they start from, below the figure's feet,
// how high they rise, their slowest speed (per second) and smallest scale; drawn behind the figure.
const engine::Vec3 StarsOffset{0.0f, -0.9f, 0.0f};
constexpr float StarsWidth = 4.4f;
constexpr float StarsRise = 4.0f;
constexpr float StarsRiseSpread = 0.6f;
constexpr float StarsSpeed = 0.5f;
constexpr float StarsScale = 0.6f;
constexpr int StarsSortingOrder = -10;
// The landing animation's rate.
constexpr float LandFps = 8.0f;
// Effects whose demo stops early: long trails that would fill the demo view.
const std::vector<std::string> EndEarlyEffects = {"fart-stream", "fart-rainbow"};

StoreItemSpriteReference::SpriteList SpritesOf(const char* collection)
{
    auto art = engine::Engine::Current().Service<engine::SpriteLibrary>().Collection(collection);
    if (!art) {
        return {};
    }
    return *KivoLibrary::BuildLibrarySprites(*art);
}

std::shared_ptr<engine::Sprite> Named(const StoreItemSpriteReference::SpriteList& list,
                                      const std::string& name)
{
    for (const KivoNamedSprite& entry : list) {
        if (entry.name == name) {
            return entry.sprite;
        }
    }
    return nullptr;
}

engine::SpriteRenderer* AddPart(const std::string& name, engine::GameObject* parent, engine::Vec3 position,
                                std::shared_ptr<engine::Sprite> sprite, int order)
{
    engine::GameObject* part = engine::Engine::Current().CreateObject(name, parent);
    part->transform()->SetLocalPosition(position);
    auto* renderer = part->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

engine::Camera* AddCamera(const std::string& name, engine::GameObject* parent, engine::Color background)
{
    engine::GameObject* object = engine::Engine::Current().CreateObject(name, parent);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(background);
    return camera;
}

// Where the figure stands on this device's screen.
engine::Vec3 FigurePlace()
{
    const platform::Device& device = platform::Device::Get();
    const float width = static_cast<float>(device.ScreenWidth());
    const float height = static_cast<float>(device.ScreenHeight());
    const bool panelShown = height > 0.0f && width / height >= FeaturedPanelRatio;
    return panelShown ? FigurePosition + FigureBesidePanel : FigurePosition;
}

} // namespace

void StoreScenes::Register(engine::Engine& eng)
{
    eng.RegisterScene(StringConst::Scenes::Store, [](engine::Scene&) { BuildStoreScene(); });
    FartEffectTemplates::Register(eng);
    StoreScreenTemplates::Register(eng);
}

StoreItemSpriteReference* StoreScenes::AddSpriteReference(engine::GameObject& object)
{
    auto* sprites = object.AddComponent<StoreItemSpriteReference>();
    sprites->itemSprites = SpritesOf(IconArt);
    sprites->hatSprites = SpritesOf(HatIconArt);
    sprites->bikeUpgradeSprites = SpritesOf(BikePartArt);
    sprites->wornHatSprites = SpritesOf(WornHatArt);
    return sprites;
}

WobzelDollStore* StoreScenes::BuildFigure(engine::GameObject& root, StoreItemSpriteReference& sprites,
                                          bool withLanding)
{
    engine::Engine& eng = engine::Engine::Current();
    const StoreItemSpriteReference::SpriteList art = SpritesOf(FigureArt);
    auto* doll = root.AddComponent<WobzelDollStore>();
    doll->rocket = AddPart("Rocket", &root, {-1.0f, 0.05f, 0.0f}, sprites.GetBikeUpgrade("rocket-1"), 0);
    engine::SpriteRenderer* bike = AddPart("Bike", &root, {0.0f, 0.0f, 0.0f}, Named(art, "store-bike"), 1);
    doll->wheelBack =
        AddPart("Wheel-Back", &root, {-0.62f, -0.36f, 0.0f}, sprites.GetBikeUpgrade("wheel-1"), 2);
    doll->wheelFront =
        AddPart("Wheel-Front", &root, {0.62f, -0.36f, 0.0f}, sprites.GetBikeUpgrade("wheel-1"), 2);
    doll->mainSprite = AddPart("WobzelSprite", &root, {0.0f, 0.66f, 0.0f}, Named(art, "store-wobzel-sit"), 3);
    doll->mainHat = AddPart("Hat", doll->mainSprite->gameObject(), {0.0f, 0.58f, 0.0f}, nullptr, 4);
    doll->mainHat->gameObject()->SetActive(false);

    if (!withLanding) {
        doll->mainBike = bike;
        return doll;
    }
    // The landing: the character drops back onto the bike in three frames while its hat grows from
    // behind the bike (where it waits, unseen, during the flight) onto its head. The bike itself is
    // not part of the landing, so the demo figure leaves it alone.
    engine::SpriteRenderer* land =
        AddPart("Land", &root, {0.0f, 0.66f, 0.0f}, Named(art, "store-wobzel-land-1"), 3);
    land->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto* landAnim = land->gameObject()->AddComponent<SpriteRendAnim>();
    SpriteRendAnim::SpriteRendAnimDef clip;
    clip.name = "land";
    clip.fps = LandFps;
    for (const char* frame : {"store-wobzel-land-1", "store-wobzel-land-2", "store-wobzel-land-3"}) {
        clip.frames.push_back(Named(art, frame));
    }
    landAnim->animations.push_back(std::move(clip));
    landAnim->initialAnimation = "land";
    landAnim->playLoop = false;
    landAnim->targetRenderer = land;
    doll->landAnim = landAnim;
    doll->landHat = AddPart("LandHat", land->gameObject(), {0.0f, -0.7f, 0.0f}, nullptr, 0);
    doll->landHat->gameObject()->SetActive(false);
    auto* hatAnim = doll->landHat->gameObject()->AddComponent<TransformAnim>();
    TransformAnim::TransformAnimDef poses;
    poses.name = "land";
    poses.fps = LandFps;
    const float poseHeights[] = {-0.7f, 0.5f, 0.58f};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* pose =
            eng.CreateObject("LandHatPose-" + std::to_string(i + 1), land->gameObject());
        pose->transform()->SetLocalPosition({0.0f, poseHeights[i], 0.0f});
        // Shrunk to nothing while it waits.
        const float scale = i == 0 ? 0.01f : 1.0f;
        pose->transform()->SetLocalScale({scale, scale, 1.0f});
        pose->SetActive(false);
        poses.frames.emplace_back(pose->transform());
    }
    hatAnim->animations.push_back(std::move(poses));
    hatAnim->initialAnimation = "land";
    hatAnim->playLoop = false;
    hatAnim->targetTransform = doll->landHat->transform();
    doll->landTransformAnims.emplace_back(hatAnim);
    return doll;
}

void StoreScenes::BuildStoreScene()
{
    engine::Engine& eng = engine::Engine::Current();
    engine::Camera* mainCamera = AddCamera("Store Camera", nullptr, StoreBackground);
    mainCamera->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    mainCamera->SetMain(true);
    // The figure and the corner buttons keep the 16:9 layout's width on narrower screens, as the canvas does.
    mainCamera->gameObject()->AddComponent<ViewWidthFit>()->Fit();

    engine::GameObject* storeObject = eng.CreateObject("StoreFunctions");
    auto* store = storeObject->AddComponent<StoreFunctions>();
    StoreItemSpriteReference* sprites = AddSpriteReference(*storeObject);
    const StoreItemSpriteReference::SpriteList art = SpritesOf(FigureArt);

    // Stars rise from behind the figure.
    engine::GameObject* starsObject = eng.CreateObject("StoreStars");
    const engine::Vec3 figurePlace = FigurePlace();
    starsObject->transform()->SetLocalPosition(figurePlace + StarsOffset);
    engine::SpriteRenderer* star =
        AddPart("Star", starsObject, {}, StoreScreenParts::Sprite("price-star"), StarsSortingOrder);
    star->gameObject()->SetActive(false);
    auto* stars = starsObject->AddComponent<StarParticles>();
    stars->starSprite = star;
    stars->spawnWidth = StarsWidth;
    stars->minParticleHeight = StarsRise - StarsRiseSpread;
    stars->maxParticleHeight = StarsRise + StarsRiseSpread;
    stars->minParticleSpeed = StarsSpeed;
    stars->maxParticleSpeed = 2.0f * StarsSpeed;
    stars->minScale = StarsScale;
    stars->maxScale = 2.0f * StarsScale;

    // The figure the store dresses.
    engine::GameObject* figure = eng.CreateObject("StoreFigure");
    figure->transform()->SetLocalPosition(figurePlace);
    figure->transform()->SetLocalScale({FigureScale, FigureScale, 1.0f});
    WobzelDollStore* doll = BuildFigure(*figure, *sprites, false);

    // The effect demo: its own view on the side, its own figure, the flying figure and the shake.
    engine::GameObject* holder = eng.CreateObject("StoreDemoHolder");
    holder->transform()->SetLocalPosition({DemoOriginX, 0.0f, 0.0f});
    auto* container = holder->AddComponent<WobzelDemoContainer>();
    engine::GameObject* rig = eng.CreateObject("DemoCameraRig", holder);
    rig->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    engine::Camera* demoCamera = AddCamera("DemoCamera", rig, DemoBackground);
    demoCamera->SetViewport(DemoViewport);
    demoCamera->SetDepth(1.0f);
    demoCamera->SetOrthographicSize(DemoCameraSize);
    container->demoCam = demoCamera;
    container->rightSide = false;

    auto* shake = eng.CreateObject("DemoShake", holder)->AddComponent<ShakeControl>();
    auto* shakeSync = demoCamera->gameObject()->AddComponent<ShakeSync>();
    shakeSync->autoSetControl = false;
    shakeSync->SetShakeControl(shake);

    engine::GameObject* demoFigure = eng.CreateObject("DemoFigure", holder);
    demoFigure->transform()->SetLocalPosition({0.0f, -0.9f, 0.0f});
    WobzelDollStore* demoDoll = BuildFigure(*demoFigure, *sprites, true);

    engine::GameObject* rest = eng.CreateObject("FlyerRest", holder);
    rest->transform()->SetLocalPosition({0.0f, -0.24f, 0.0f});
    engine::SpriteRenderer* flyer =
        AddPart("Flyer", holder, rest->transform()->localPosition(), Named(art, "store-wobzel-sit"), 5);
    flyer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    engine::SpriteRenderer* flyerHat = AddPart("Hat", flyer->gameObject(), {0.0f, 0.58f, 0.0f}, nullptr, 6);
    flyerHat->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto* effect = flyer->gameObject()->AddComponent<SpecialFartControl>();

    auto* demo = holder->AddComponent<WobzelEffectDemo>();
    demo->effectControl = effect;
    demo->defaultPos = rest->transform();
    demo->totalMotionOffset = DemoFlight;
    demo->shakeControl = shake;
    demo->cameraShakeSync = shakeSync;
    demo->wobzelSprite = flyer;
    demo->wobzelSitSprite = Named(art, "store-wobzel-sit");
    demo->wobzelFlySprite = Named(art, "store-wobzel-fly");
    demo->wobzelHatSprite = flyerHat;
    demo->wobzelDoll = demoDoll;
    demo->previewModEndEarly = EndEarlyEffects;
    container->demoEffect = demo;
    container->AdjustCameraForScreen();

    // Dressed from the saved choices until the store screen takes this over.
    store->UpdateWobzel(doll, sprites);
    store->UpdateWobzel(demoDoll, sprites);
    doll->CopyHat(flyerHat);

    // The store screen around them.
    StoreScreenTemplates::BuildScreen(*mainCamera, doll, container, sprites);
}
