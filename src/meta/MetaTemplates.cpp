#include "meta/MetaTemplates.h"

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/CameraAnchor.h"
#include "engine/toolkit/FontLibrary.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/GameplayScenes.h"
#include "gameplay/RunAwards.h"
#include "meta/achievements/AchievementManager.h"
#include "meta/achievements/AchievementsScene.h"
#include "meta/airstrike/AirstrikeScene.h"
#include "meta/theatre/TheatreScene.h"
#include "run_ui/RunHudScene.h"

namespace {

// The manager's object turns reference pixels into world units (100 pixels per unit).
constexpr float ReferencePixel = 0.01f;
// Banners draw above the run's world.
constexpr int BannerSortingOrder = 500;

// One part of the banner in reference pixels from the banner's origin.
struct BannerPart {
    const char* name;
    engine::Vec2 position;
};

// One text of the banner: size factor on the 32-pixel font, colour and anchor.
struct BannerText {
    BannerPart part;
    float scale;
    engine::Color color;
    engine::TextAnchor anchor;
    bool bold;
};

// The banner hangs from its origin: the panel reaches from 80 pixels left of it to 520 right, the star and
// the award sit at its left end, the title and the body right of them.
constexpr BannerPart Panel{"Panel", {220.0f, 0.0f}};
constexpr BannerPart Star{"Star", {-20.0f, 14.0f}};
const BannerText Texts[] = {
    {{"Title", {50.0f, 36.0f}},
     1.0f,
     engine::Color::FromBytes(255, 204, 51),
     engine::TextAnchor::MiddleLeft,
     true},
    {{"Body", {50.0f, -22.0f}}, 0.7f, engine::Color::White(), engine::TextAnchor::MiddleLeft, false},
    {{"Earnings", {-20.0f, -44.0f}}, 0.8f, engine::Color::White(), engine::TextAnchor::MiddleCenter, true},
};
// Body lines wrap at this width (reference pixels).
constexpr float BodyWrapWidth = 450.0f;

engine::GameObject* AddPart(engine::GameObject& banner, const BannerPart& part)
{
    engine::GameObject* child = engine::Engine::Current().CreateObject(part.name, &banner);
    child->transform()->SetLocalPosition({part.position.x, part.position.y, 0.0f});
    return child;
}

} // namespace

void MetaTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate(AchievementManagerTemplate,
                         [](engine::GameObject& root) { BuildAchievementManager(root); });
    eng.RegisterTemplate(AchievementBannerTemplate,
                         [](engine::GameObject& root) { BuildAchievementBanner(root); });
    AchievementsScene::Register(eng);
    TheatreScene::Register(eng);
    AirstrikeScene::Register(eng);
    // The run scene places the service under its HUD's button corner, or at the run camera's corner when
    // the run has no HUD.
    GameplayScenes::placeRunBanners = [](engine::Camera* runCamera) {
        if (engine::Transform* corner = RunHudScene::BannerCorner()) {
            PlaceAchievementManagerUnder(*corner, {RunHudScene::BannerLeft, 0.0f},
                                         RunHudScene::UnitsPerReferencePixel);
        } else {
            PlaceAchievementManager(runCamera);
        }
    };
    // The run's feats go to the achievement service of the scene, when it has one.
    RunAwards::earned = [](const std::string& id) {
        if (AchievementManager* achievements = AchievementManager::instance.Get()) {
            achievements->EarnedAchievement(id);
        }
    };
}

AchievementManager* MetaTemplates::PlaceAchievementManager(engine::Camera* camera)
{
    engine::GameObject* placed = engine::Engine::Current().Instantiate(AchievementManagerTemplate);
    if (placed == nullptr) {
        return nullptr;
    }
    if (camera != nullptr) {
        auto* anchor = placed->GetComponent<engine::CameraAnchor>();
        anchor->camera = camera;
        anchor->UpdateNow();
    }
    return placed->GetComponent<AchievementManager>();
}

AchievementManager* MetaTemplates::PlaceAchievementManagerUnder(engine::Transform& corner, engine::Vec2 at,
                                                                float unitsPerPixel)
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* placed = eng.Instantiate(AchievementManagerTemplate);
    if (placed == nullptr) {
        return nullptr;
    }
    // The corner keeps it in place; its own anchor would pull it to the main camera's corner.
    if (auto* anchor = placed->GetComponent<engine::CameraAnchor>()) {
        eng.DestroyImmediate(anchor);
    }
    engine::Transform* node = placed->transform();
    node->SetParent(&corner, false);
    node->SetLocalPosition({at.x, at.y, 0.0f});
    node->SetLocalScale({unitsPerPixel, unitsPerPixel, 1.0f});
    placed->SetLayerRecursively(corner.gameObject()->layer());
    return placed->GetComponent<AchievementManager>();
}

void MetaTemplates::BuildAchievementManager(engine::GameObject& root)
{
    root.transform()->SetLocalScale({ReferencePixel, ReferencePixel, 1.0f});
    auto* anchor = root.AddComponent<engine::CameraAnchor>();
    anchor->anchor = engine::ViewAnchor::UpperLeft;
    auto* manager = root.AddComponent<AchievementManager>();
    manager->AchievementPrefab = AchievementBannerTemplate;
}

void MetaTemplates::BuildAchievementBanner(engine::GameObject& root)
{
    engine::Engine& eng = engine::Engine::Current();
    auto art = eng.Service<engine::SpriteLibrary>().Collection(AchievementArt);

    auto* panel = AddPart(root, Panel)->AddComponent<engine::ToolkitSprite>();
    panel->SetSprite(art, "panel");
    panel->SetSortingOrder(BannerSortingOrder);
    auto* star = AddPart(root, Star)->AddComponent<engine::ToolkitSprite>();
    star->SetSprite(art, "star");
    star->SetSortingOrder(BannerSortingOrder + 1);

    auto& fonts = eng.Service<engine::FontLibrary>();
    for (const BannerText& text : Texts) {
        auto* mesh = AddPart(root, text.part)->AddComponent<engine::TextMesh>();
        mesh->SetFont(fonts.Font(text.bold ? "DejaVuSans-Bold" : engine::FontLibrary::DefaultFont));
        // One font pixel is a hundredth of the object's units; here the units are reference pixels.
        mesh->SetScale({100.0f * text.scale, 100.0f * text.scale});
        mesh->SetColor(text.color);
        mesh->anchor = text.anchor;
        mesh->SetSortingOrder(BannerSortingOrder + 2);
    }
    if (engine::Transform* body = root.transform()->Find("Body")) {
        auto* mesh = body->gameObject()->GetComponent<engine::TextMesh>();
        mesh->wordWrap = true;
        // The wrap width is in the text's object units: reference pixels.
        mesh->wordWrapWidth = BodyWrapWidth;
    }
}
