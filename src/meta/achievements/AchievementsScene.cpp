#include "meta/achievements/AchievementsScene.h"

#include <string>

#include "core/StringConst.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/FontLibrary.h"
#include "engine/toolkit/ScrollableArea.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "meta/achievements/AchievementsUIManager.h"
#include "presentation/TextBoxLocalizer.h"

namespace {

// The screen's root turns reference pixels into world units.
constexpr float ReferencePixel = 0.01f;
// Screen colour; the bands that hide scrolled rows have the same colour.
const engine::Color Backdrop = engine::Color::FromBytes(0x27, 0x46, 0x6e);
const engine::Color Ink = engine::Color::FromBytes(0x3b, 0x2a, 0x20);
const engine::Color Gold = engine::Color::FromBytes(0xff, 0xcc, 0x33);
const engine::Color Brown = engine::Color::FromBytes(0x6b, 0x55, 0x44);

// Draw order: list backs, rows, the bands over scrolled rows, frames, then everything on top of them.
constexpr int ListBackOrder = 0;
constexpr int RowOrder = 10;
constexpr int RowTextOrder = 11;
constexpr int BandOrder = 20;
constexpr int FrameOrder = 21;
constexpr int TopOrder = 22;
constexpr int TopTextOrder = 23;

// The bands reach this far beside a list window; its frame is this thick (pixels).
constexpr float BandMargin = 30.0f;
constexpr float FrameWidth = 5.0f;
constexpr float ListGap = 8.0f;
// Sizes of the flat sprites that are stretched (large enough to keep their edges sharp).
constexpr float FlatPixels = 256.0f;
constexpr float FrameBarPixels = 64.0f;

// Font pixels of the bitmap fonts.
constexpr float FontPixels = 32.0f;

// A scrolling list: its window on the screen and how its rows are scaled (screen pixels per row unit).
struct ListLayout {
    const char* name;
    engine::Vec2 center;
    engine::Vec2 size;
    float rowScale;
    // Top of the first row above the content's origin, in row units (its y plus half its height).
    float firstRowTop;
};
// Achievement rows are 290 units apart, 270 high (116 and 108 pixels).
constexpr float AchievementRowScale = 0.4f;
constexpr ListLayout AchievementList{
    "AchievementScrollArea", {-250.0f, -45.0f}, {720.0f, 570.0f}, AchievementRowScale, 605.0f + 135.0f};
// Top-list rows are 100 units apart, 78 high (72 and 56 pixels).
constexpr float TopListRowScale = 0.72f;
constexpr ListLayout TopList{"LeaderboardScrollArea",
                             {390.0f, 30.0f},
                             {400.0f, 360.0f},
                             TopListRowScale,
                             AchievementsUIManager::TopListRowTop + 39.0f};

// One text: its height on screen, colour, anchor and weight.
struct TextStyle {
    float pixels;
    engine::Color color;
    engine::TextAnchor anchor;
    bool bold;
    int order;
};
constexpr float RowTitlePixels = 25.0f;
constexpr float RowBodyPixels = 18.0f;
// Row body lines wrap at this width (row units).
constexpr float RowBodyWrap = 1300.0f;

engine::GameObject* AddObject(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                              float z = 0.0f)
{
    engine::GameObject* object = engine::Engine::Current().CreateObject(name, &parent);
    object->transform()->SetLocalPosition({position.x, position.y, z});
    return object;
}

engine::ToolkitSprite* AddSprite(engine::GameObject& parent, const std::string& name,
                                 const std::string& sprite, engine::Vec2 position, int order,
                                 engine::Vec3 scale = engine::Vec3::One())
{
    auto* renderer = AddObject(parent, name, position)->AddComponent<engine::ToolkitSprite>();
    renderer->SetSprite(AchievementsScene::Art, sprite);
    renderer->SetScale(scale);
    renderer->SetSortingOrder(order);
    return renderer;
}

// A text whose object units are `unitPixels` screen pixels each.
engine::TextMesh* AddText(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                          const TextStyle& style, float unitPixels = 1.0f)
{
    auto* text = AddObject(parent, name, position)->AddComponent<engine::TextMesh>();
    auto& fonts = engine::Engine::Current().Service<engine::FontLibrary>();
    text->SetFont(fonts.Font(style.bold ? "DejaVuSans-Bold" : engine::FontLibrary::DefaultFont));
    // One font pixel is a hundredth of an object unit at scale 1.
    const float scale = 100.0f * style.pixels / (FontPixels * unitPixels);
    text->SetScale({scale, scale});
    text->SetColor(style.color);
    text->anchor = style.anchor;
    text->SetSortingOrder(style.order);
    return text;
}

// A text box filled from the string table under `key` (and element `subKey`).
TextBoxLocalizer* AddLocalizedText(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                   const TextStyle& style, const std::string& key, int subKey = -1)
{
    engine::TextMesh* text = AddText(parent, name, position, style);
    auto* localizer = text->gameObject()->AddComponent<TextBoxLocalizer>();
    localizer->localizationKey = key;
    localizer->localizationSubKey = subKey;
    localizer->automaticallyCompress = false;
    return localizer;
}

// A text whose font follows the language but whose content the screen sets.
void FollowLanguageFont(engine::TextMesh& text)
{
    auto* localizer = text.gameObject()->AddComponent<TextBoxLocalizer>();
    localizer->automaticallyLocalize = false;
    localizer->automaticallyCompress = false;
}

// A button: its sprite, a tap box of the sprite's size, the item. Buttons sit nearer than the lists.
engine::TappableItem* AddButton(engine::GameObject& parent, const char* name, const char* sprite,
                                engine::Vec2 position)
{
    engine::ToolkitSprite* renderer = AddSprite(parent, name, sprite, position, TopOrder);
    renderer->transform()->SetLocalPosition({position.x, position.y, -1.0f});
    renderer->gameObject()->AddComponent<engine::TapCollider>();
    return renderer->gameObject()->AddComponent<engine::TappableItem>();
}

// A flat sprite stretched over a rectangle of the screen.
void AddRect(engine::GameObject& parent, const std::string& name, const char* sprite, float spritePixels,
             int order, float left, float right, float bottom, float top)
{
    AddSprite(parent, name, sprite, {(left + right) * 0.5f, (bottom + top) * 0.5f}, order,
              {(right - left) / spritePixels, (top - bottom) / spritePixels, 1.0f});
}

// A list window with its back, its frame, the bands above and below it, and the scroll area whose content
// takes the rows. The area's origin is placed so that the first row's top meets the window's top.
engine::ScrollableArea* AddList(engine::GameObject& root, const ListLayout& list, float bandTop,
                                float bandBottom)
{
    const float top = list.center.y + list.size.y * 0.5f;
    const float bottom = list.center.y - list.size.y * 0.5f;
    const float left = list.center.x - list.size.x * 0.5f;
    const float right = list.center.x + list.size.x * 0.5f;
    const std::string name = list.name;
    AddRect(root, name + "Back", "ListBack", FlatPixels, ListBackOrder, left, right, bottom, top);
    AddRect(root, name + "BandTop", "Mask", FlatPixels, BandOrder, left - BandMargin, right + BandMargin, top,
            bandTop);
    AddRect(root, name + "BandBottom", "Mask", FlatPixels, BandOrder, left - BandMargin, right + BandMargin,
            bandBottom, bottom);
    AddRect(root, name + "FrameTop", "FrameBar", FrameBarPixels, FrameOrder, left - FrameWidth,
            right + FrameWidth, top, top + FrameWidth);
    AddRect(root, name + "FrameBottom", "FrameBar", FrameBarPixels, FrameOrder, left - FrameWidth,
            right + FrameWidth, bottom - FrameWidth, bottom);
    AddRect(root, name + "FrameLeft", "FrameBar", FrameBarPixels, FrameOrder, left - FrameWidth, left, bottom,
            top);
    AddRect(root, name + "FrameRight", "FrameBar", FrameBarPixels, FrameOrder, right, right + FrameWidth,
            bottom, top);

    // Rows keep a small gap to the window's edges at either end of the scroll.
    const float originY = top - ListGap - list.firstRowTop * list.rowScale;
    engine::GameObject* areaObject = AddObject(root, list.name, {list.center.x, originY});
    auto* tapBox = areaObject->AddComponent<engine::TapCollider>();
    tapBox->size = list.size;
    tapBox->center = {0.0f, list.center.y - originY};
    areaObject->AddComponent<engine::TappableItem>();
    auto* area = areaObject->AddComponent<engine::ScrollableArea>();
    area->scrollAxis = engine::ScrollAxis::Vertical;
    area->SetVisibleAreaLength(list.size.y - 2.0f * ListGap);
    engine::GameObject* content = AddObject(*areaObject, "Content", {0.0f, 0.0f});
    content->transform()->SetLocalScale({list.rowScale, list.rowScale, 1.0f});
    area->SetContentContainer(content);
    return area;
}

// The own entry: a panel with the player, the score and the no-score text, in top-list row units.
engine::GameObject* AddOwnEntry(engine::GameObject& root)
{
    engine::GameObject* entry = AddObject(root, "PlayerLeaderboard", {390.0f, -215.0f});
    entry->transform()->SetLocalScale({TopListRowScale, TopListRowScale, 1.0f});
    AddSprite(*entry, "Panel", "OwnEntryPanel", {0.0f, 0.0f}, TopOrder,
              {1.0f / TopListRowScale, 1.0f / TopListRowScale, 1.0f});
    const float half = AchievementsUIManager::DotLeaderWidth * 0.5f;
    AddText(*entry, "Player", {-half, 0.0f}, {26.0f, Ink, engine::TextAnchor::MiddleLeft, true, TopTextOrder},
            TopListRowScale);
    engine::TextMesh* score =
        AddText(*entry, "Score", {half, 0.0f},
                {26.0f, Ink, engine::TextAnchor::MiddleRight, true, TopTextOrder}, TopListRowScale);
    FollowLanguageFont(*score);
    AddText(*entry, "NoScore", {0.0f, 0.0f},
            {24.0f, Ink, engine::TextAnchor::MiddleCenter, true, TopTextOrder}, TopListRowScale);
    return entry;
}

} // namespace

void AchievementsScene::Register(engine::Engine& eng)
{
    eng.RegisterScene(StringConst::Scenes::Achievements, [](engine::Scene&) { Build(); });
    eng.RegisterTemplate(AchievementItemTemplate,
                         [](engine::GameObject& root) { BuildAchievementItem(root); });
    eng.RegisterTemplate(LeaderboardItemTemplate,
                         [](engine::GameObject& root) { BuildLeaderboardItem(root); });
}

AchievementsUIManager* AchievementsScene::Build()
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* cameraObject = eng.CreateObject("Achievements Camera");
    cameraObject->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(Backdrop);
    camera->SetMain(true);

    engine::GameObject* root = eng.CreateObject("Achievements");
    root->transform()->SetLocalScale({ReferencePixel, ReferencePixel, 1.0f});
    auto* screen = root->AddComponent<AchievementsUIManager>();
    screen->AchievementItemPrefab = AchievementItemTemplate;
    screen->LeaderboardItemPrefab = LeaderboardItemTemplate;
    screen->doNotLocalizeDistanceFor = "";

    // Lists, each scrolling under the bands round its window.
    screen->AchievementScrollArea = AddList(*root, AchievementList, 380.0f, -380.0f);
    screen->LeaderboardScrollArea = AddList(*root, TopList, 380.0f, -380.0f);

    // Headers.
    const TextStyle header{34.0f, engine::Color::White(), engine::TextAnchor::MiddleCenter, true,
                           TopTextOrder};
    screen->worldHeader = AddLocalizedText(*root, "WorldHeader", {-250.0f, 292.0f}, header, "world_names", 0);
    screen->leaderHeader =
        AddLocalizedText(*root, "LeaderHeader", {390.0f, 318.0f},
                         {32.0f, Gold, engine::TextAnchor::MiddleCenter, true, TopTextOrder},
                         AchievementsUIManager::LeaderboardTitleKey);
    screen->leaderWorldHeader = AddLocalizedText(
        *root, "LeaderWorldHeader", {390.0f, 278.0f},
        {24.0f, engine::Color::White(), engine::TextAnchor::MiddleCenter, true, TopTextOrder}, "world_names",
        0);

    // Scroll hints of the top list.
    engine::ToolkitSprite* up = AddSprite(*root, "TopArrow", "Arrow", {390.0f, 234.0f}, TopOrder);
    engine::ToolkitSprite* down = AddSprite(*root, "BottomArrow", "Arrow", {390.0f, -174.0f}, TopOrder);
    down->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    up->gameObject()->SetActive(false);
    down->gameObject()->SetActive(false);
    screen->TopArrow = up->gameObject();
    screen->BottomArrow = down->gameObject();

    // Own entry and personal best.
    screen->PlayerLeaderboard = AddOwnEntry(*root);
    engine::GameObject* best = AddObject(*root, "PlayerPersonalBest", {390.0f, -264.0f});
    AddLocalizedText(*best, "Label", {-200.0f, 0.0f},
                     {22.0f, engine::Color::White(), engine::TextAnchor::MiddleLeft, true, TopTextOrder},
                     "personal_best");
    AddText(*best, "PBNum", {200.0f, 0.0f},
            {22.0f, Gold, engine::TextAnchor::MiddleRight, true, TopTextOrder});
    screen->PlayerPersonalBest = best;

    // Buttons.
    engine::TappableItem* back =
        AddButton(*root, AchievementsUIManager::BackButton, "BackButton", {-555.0f, 322.0f});
    engine::TappableItem* backward =
        AddButton(*root, AchievementsUIManager::CycleWorldBackwardButton, "CycleBackward", {-430.0f, 292.0f});
    engine::TappableItem* forward =
        AddButton(*root, AchievementsUIManager::CycleWorldForwardButton, "CycleForward", {-70.0f, 292.0f});
    engine::TappableItem* overlay =
        AddButton(*root, AchievementsUIManager::GamecenterButton, "TrophiesButton", {495.0f, -318.0f});
    // The sign-in toggle's touch area is a 2D collider, which the toggle switches off while it waits.
    engine::ToolkitSprite* toggle = AddSprite(*root, AchievementsUIManager::GooglePlayButton, "SignInButton",
                                              {285.0f, -318.0f}, TopOrder);
    toggle->transform()->SetLocalPosition({285.0f, -318.0f, -1.0f});
    toggle->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({200.0f, 60.0f});
    auto* signIn = toggle->gameObject()->AddComponent<engine::TappableItem>();
    screen->GooglePlaySprite = toggle;

    for (engine::TappableItem* item : {back, overlay, signIn, forward, backward}) {
        screen->items.emplace_back(item);
    }
    screen->SetButtonAction(AchievementsUIManager::BackButton, &AchievementsUIManager::GoBack);
    screen->SetButtonAction(AchievementsUIManager::GamecenterButton,
                            &AchievementsUIManager::ShowAchievementsOverlay);
    screen->SetButtonAction(AchievementsUIManager::GooglePlayButton, &AchievementsUIManager::SignInOut);
    screen->SetButtonAction(AchievementsUIManager::CycleWorldForwardButton,
                            [](AchievementsUIManager& shown) { shown.SetToNextWorld(false); });
    screen->SetButtonAction(AchievementsUIManager::CycleWorldBackwardButton,
                            [](AchievementsUIManager& shown) { shown.SetToNextWorld(true); });
    return screen;
}

void AchievementsScene::BuildAchievementItem(engine::GameObject& root)
{
    const float rowPixels = 1.0f / AchievementRowScale;
    AddSprite(root, "Border", "Border1", {0.0f, 0.0f}, RowOrder, {rowPixels, rowPixels, 1.0f});
    AddText(root, "Title", {-820.0f, 70.0f},
            {RowTitlePixels, Ink, engine::TextAnchor::MiddleLeft, true, RowTextOrder}, AchievementRowScale);
    engine::TextMesh* body = AddText(
        root, "Body", {-820.0f, -55.0f},
        {RowBodyPixels, Brown, engine::TextAnchor::MiddleLeft, false, RowTextOrder}, AchievementRowScale);
    body->wordWrap = true;
    body->wordWrapWidth = RowBodyWrap;

    engine::GameObject* earned = AddObject(root, "Earned", {760.0f, 0.0f});
    AddSprite(*earned, "Mark", "EarnedMark", {0.0f, 0.0f}, RowTextOrder, {rowPixels, rowPixels, 1.0f});
    engine::GameObject* locked = AddObject(root, "Locked", {760.0f, 0.0f});
    AddSprite(*locked, "Mark", "LockedMark", {0.0f, 40.0f}, RowTextOrder, {rowPixels, rowPixels, 1.0f});
    AddText(*locked, "Earnings", {0.0f, -55.0f},
            {24.0f, Ink, engine::TextAnchor::MiddleCenter, true, RowTextOrder}, AchievementRowScale);
}

void AchievementsScene::BuildLeaderboardItem(engine::GameObject& root)
{
    const float rowPixels = 1.0f / TopListRowScale;
    AddSprite(root, "Shade", "RowShade", {0.0f, 0.0f}, RowOrder, {rowPixels, rowPixels, 1.0f});
    const float half = AchievementsUIManager::DotLeaderWidth * 0.5f;
    AddText(root, "Player", {-half, 0.0f},
            {24.0f, engine::Color::White(), engine::TextAnchor::MiddleLeft, false, RowTextOrder},
            TopListRowScale);
    engine::TextMesh* score =
        AddText(root, "Score", {half, 0.0f},
                {24.0f, Gold, engine::TextAnchor::MiddleRight, true, RowTextOrder}, TopListRowScale);
    FollowLanguageFont(*score);
}
