// The run scene's hill, sky band and record flag, with the placeholder templates they copy.

#include <iterator>
#include <memory>

#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/CloudManager.h"
#include "gameplay/DecorationStats.h"
#include "gameplay/GameplayScenes.h"
#include "gameplay/RecordFlag.h"
#include "gameplay/terrain/ProceduralTerrain.h"

namespace {

// Placeholder art of the hill and the sky (Sprites/Hill).
constexpr const char* HillArt = GameplayScenes::HillArt;
// Templates of the hill's surface line and the sky band's objects.
constexpr const char* LineTemplateName = "HillLine";
constexpr const char* CloudTemplateName = "SkyCloud";
constexpr const char* StarDecoTemplateName = "SkyStarDecoration";
// The star of the sky band is the hill's placed star (registered with the hill objects).
constexpr const char* StarTemplateName = "Star";
// The sky rock is one of the sky hazards (registered with the hill objects).
constexpr const char* MeteoriteSkyTemplateName = "MeteoriteSky";
// The hill's decorations (trees, cacti, clouds, the start sign) and hill 2's sheet of them.
constexpr const char* DecorationTemplateName = "Decoration";
constexpr const char* Hill2Art = "Hill2";
// Half widths of the decoration sprites at scale 1, by which trees and clouds keep apart.
const DecorationWidth DecorationWidths[] = {
    {"Tree1", 1.2f},        {"Tree2", 1.1f},        {"Tree3", 1.5f},        {"Tree4", 1.3f},
    {"Tree5", 1.0f},        {"FGTree1", 1.5f},      {"FGTree2", 1.4f},      {"FGTree3", 1.7f},
    {"FGTree4", 1.6f},      {"FGTree5", 1.3f},      {"Skull", 0.9f},        {"cactus-1", 0.8f},
    {"cactus-2", 1.0f},     {"cactus-3", 0.9f},     {"cactus-4", 0.7f},     {"cactus-5", 1.1f},
    {"cactus-6", 0.85f},    {"big-cactai-1", 1.6f}, {"big-cactai-2", 1.8f}, {"big-cactai-3", 1.5f},
    {"big-cactai-4", 1.7f}, {"big-cactai-5", 1.9f}, {"cowskull", 1.0f},     {"Cloud1", 2.1f},
    {"Cloud2", 1.6f},       {"Cloud3", 1.8f},       {"Cloud4", 1.0f},       {"Cloud5", 2.5f},
    {"Cloud6", 1.3f},
};

// Ground and ridge colours.
const engine::Color GroundColor{0.66f, 0.46f, 0.25f, 1.0f};
const engine::Color RidgeColor{0.55f, 0.74f, 0.62f, 1.0f};
// The ground's surface: the bike's grippy wheels roll on it, the character's body slides on it.
constexpr float GroundFriction = 0.3f;
constexpr float GroundBounciness = 0.0f;
// The surface line's look: stretched in length, its sprite drawn this much thicker than its pixels.
constexpr float LineDepthScale = 6.0f;
constexpr float LineBorder = 1.0f;
// The sky band reaches this far left and right of the camera and lies behind everything else.
constexpr float SkyBoundReach = 32.0f;
constexpr float SkyDepth = 30.0f;
constexpr float SkyParallax = 0.35f;
// The record flag's pole and pennant.
constexpr engine::Vec3 FlagPolePosition{0.0f, 1.3f, 0.0f};
constexpr engine::Vec3 FlagPennantPosition{0.55f, 2.2f, -0.01f};
constexpr float FlagDepth = 3.0f;

void AddArt(engine::GameObject& object, const char* sprite)
{
    object.AddComponent<engine::ToolkitSprite>()->SetSprite(HillArt, sprite);
}

} // namespace

void GameplayScenes::RegisterHillTemplates(engine::Engine& eng)
{
    eng.RegisterTemplate(LineTemplateName, [](engine::GameObject& root) {
        auto* sprite = root.AddComponent<engine::SlicedSprite>();
        sprite->SetSprite(HillArt, "Line");
        sprite->SetBorders(LineBorder, 0.0f, LineBorder, 0.0f);
        sprite->SetScale({1.0f, LineDepthScale, 1.0f});
    });
    eng.RegisterTemplate(CloudTemplateName, [](engine::GameObject& root) { AddArt(root, "Cloud1"); });
    eng.RegisterTemplate(StarDecoTemplateName, [](engine::GameObject& root) {
        auto* sprite = root.AddComponent<engine::SlicedSprite>();
        sprite->SetSprite(HillArt, "StarDeco");
        sprite->SetDimensions({48.0f, 48.0f});
    });
    eng.RegisterTemplate(DecorationTemplateName, [](engine::GameObject& root) {
        root.SetName("Tree");
        AddArt(root, "Tree1");
        auto* stats = root.AddComponent<DecorationStats>();
        stats->Widths.assign(std::begin(DecorationWidths), std::end(DecorationWidths));
    });
}

ProceduralTerrain* GameplayScenes::BuildHill(engine::Camera* camera)
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* hillObject = eng.CreateObject("ProceduralTerrain");
    auto* hill = hillObject->AddComponent<ProceduralTerrain>();
    hill->mat.color = GroundColor;
    hill->bgmat.color = RidgeColor;
    hill->physicsMat =
        std::make_shared<engine::PhysicsMaterial2D>("Ground", GroundFriction, GroundBounciness);
    hill->LineTemplate = LineTemplateName;
    hill->Templates = HillTemplateNames();
    hill->DecorationTemplate = DecorationTemplateName;
    hill->world1DecorationCollection = HillArt;
    hill->world2DecorationCollection = Hill2Art;
    if (camera != nullptr) {
        hill->GameCamera = camera->gameObject();
    }
    return hill;
}

CloudManager* GameplayScenes::BuildSkyBand(engine::Camera* camera)
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* band = eng.CreateObject("CloudManager");
    band->transform()->SetLocalPosition({0.0f, 0.0f, SkyDepth});
    auto* manager = band->AddComponent<CloudManager>();
    manager->CloudTemplate = CloudTemplateName;
    manager->StarTemplate = StarTemplateName;
    manager->StarDecoTemplate = StarDecoTemplateName;
    manager->MeteoriteSkyTemplate = MeteoriteSkyTemplateName;
    manager->parallax = SkyParallax;
    if (camera != nullptr) {
        engine::GameObject* cameraObject = camera->gameObject();
        manager->GameCamera = cameraObject;
        for (auto [name, x] :
             {std::pair{"SkyLeftBound", -SkyBoundReach}, std::pair{"SkyRightBound", SkyBoundReach}}) {
            engine::GameObject* bound = eng.CreateObject(name, cameraObject);
            bound->transform()->SetLocalPosition({x, 0.0f, 0.0f});
            (x < 0 ? manager->LeftBound : manager->RightBound) = bound;
        }
    }
    return manager;
}

RecordFlag* GameplayScenes::BuildRecordFlag()
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* flagObject = eng.CreateObject("RecordFlag");
    flagObject->transform()->SetLocalPosition({0.0f, 0.0f, FlagDepth});
    engine::GameObject* pole = eng.CreateObject("Pole", flagObject);
    pole->transform()->SetLocalPosition(FlagPolePosition);
    AddArt(*pole, "RecordFlagPole");
    engine::GameObject* pennant = eng.CreateObject("Pennant", flagObject);
    pennant->transform()->SetLocalPosition(FlagPennantPosition);
    pennant->transform()->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    AddArt(*pennant, "RecordFlag");
    return flagObject->AddComponent<RecordFlag>();
}

const std::vector<std::string>& GameplayScenes::HillTemplateNames()
{
    static const std::vector<std::string> names = {
        // Start objects.
        "Stump", "Trashcan", "Ramp", "BigRamp", "RampOven", "PortalRamp", "TVStump", "RampStickTire", "TNT",
        "TNT_Half", "TNT_Quarter", "Boost_Bomb", "Boost_Bomb_Half", "Boost_Bomb_Quarter",
        // Hill 1.
        "BowlingBall", "Boulder1", "Boulder2", "Boulder3", "Car", "Mailbox", "Spike", "Fork1", "Fork2",
        "Asteroid", "DroolDude", "ManBear",
        // Hill 2.
        "PipeWide", "PipeTall", "PipeWideToaster", "SpikeBall", "CloudHook", "WhaleBird", "Toaster_Dud",
        "Umbrella", "CarDrive", "SpikeFence", "Spork1", "Spork2", "Trampoline", "EyeStick", "EyeStick_Stump",
        "AsteroidTrash",
        // Both hills.
        "Eye", "Tire", "Board", "Bomb", "Bone", "ShoppingCart", "LunchboxTreasure", "Bike", "MonsterTruck",
        "RocketShip", "PowerPoleGenerator", "Foot", "Worm", "EyeballDude", "TrashcanHill", "Star", "Ticket",
        "CloudPunch", "Jellyfish", "Flatchy", "BirdCannon",
        // The run's own objects, prizes, help drops and rescues.
        "Airplane", "StarFall", "Skull", "Money", "MoneyEx", "Poop", "RescueFly", "RescueSlug",
        "RescueHamster", "RescueShark"};
    return names;
}
