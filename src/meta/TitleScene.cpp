#include "meta/TitleScene.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/CameraAnchor.h"
#include "engine/toolkit/SkeletalFigure.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/toolkit/UICamera.h"
#include "meta/CreateTitleObjects.h"
#include "meta/FlyingTitleItem.h"
#include "meta/TitleArt.h"
#include "meta/TitleObjectOffset.h"
#include "meta/TitlePopupTemplates.h"
#include "meta/TitleUIManager.h"
#include "presentation/AspectBumper.h"
#include "presentation/ConstantRotation.h"
#include "presentation/StarCounterPlus.h"
#include "presentation/TextBoxLocalizer.h"
#include "presentation/ViewWidthFit.h"
#include "run_ui/CountBadge.h"
#include "store/sweepstakes/SweepstakesPosterScaleItem.h"
#include "store/sweepstakes/SweepstakesView_Entered.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Depths, far to near (a lower z is drawn on top).
constexpr float BackdropZ = 500.0f;
constexpr float SkyZ = 450.0f;
constexpr float HillZ = 300.0f;
constexpr float FrontSceneryZ = 200.0f;
constexpr float FigureZ = 100.0f;
constexpr float ButtonZ = 0.0f;
constexpr float InputBlockerZ = -50.0f;
constexpr float BlockFadeZ = -55.0f;
constexpr float FadeZ = -60.0f;
constexpr float PopupLayerZ = -100.0f;
constexpr float CameraZ = -1000.0f;

// The hill tops: an ellipse of these half axes, its centre this far above the swing pivot.
constexpr float HillHalfWidth = 1200.0f;
constexpr float HillHalfHeight = 175.0f * 2.0f;
constexpr float HillPivotY = -2600.0f;
constexpr float HillCentreAbovePivot = 2000.0f;
// The props are dropped from this high above the hill's centre, and drawn before the hill.
constexpr float DressAboveCentre = 450.0f;
constexpr float DressDepth = -20.0f;
constexpr int PropsPerHill = 9;
constexpr float PropMinX = -1050.0f;
constexpr float PropMaxX = 1050.0f;

// The logo is drawn smaller than its art, so it keeps clear of the star counter at its right.
constexpr float LogoScale = 0.72f;
// The hill arrows point sideways, leaning slightly up. (The software renderer draws a quad turned by
// exactly a quarter turn as if unturned, so the lean also keeps them readable in screenshots.)
constexpr float ArrowTurn = 84.0f;
// The arrows' labels sit just below the turned arrows, their capitals about 19 px high at 1280x720.
constexpr float ArrowLabelY = 98.0f;
constexpr float ArrowLabelSize = 40.0f;
// The tutorial reset button is drawn larger than its art so its label stays as readable as the arrows'.
constexpr float ResetButtonScale = 1.45f;
constexpr float ResetLabelScale = 0.57f;

// A full-screen overlay sprite is this many times the 32-pixel square: enough for the tallest view (a 4:3
// screen, whose view is raised to the 16:9 width) and the widest.
constexpr Vec3 FullScreen{130.0f, 60.0f, 1.0f};
constexpr engine::Vec2 InputBlockerSize{4200.0f, 1920.0f};
// The star counter's x from the right edge, shown.
constexpr float StarCounterX = -395.0f;

const engine::Color Sky{0.35f, 0.72f, 0.94f, 1.0f};

struct Hill {
    const char* backdrop;
    const char* mountain;
    const char* ground;
    const char* frontProp;
    std::vector<std::string> props;
};

const Hill Hills[2] = {
    {"backdrop-1", "mountain-1", "hill-1", "front-cactus", {"TitleCactus", "TitleRock", "TitleBush"}},
    {"backdrop-2", "mountain-2", "hill-2", "front-crystal", {"TitleCrystal", "TitleRock", "TitleMushroom"}},
};

// The builder's shared state: the manager being filled.
struct Builder {
    TitleUIManager* manager = nullptr;
    engine::Camera* camera = nullptr;

    // An item of the title and what a tap on it does.
    void Item(engine::TappableItem* item, TitleUIManager::ClickAction action)
    {
        manager->items.emplace_back(item);
        manager->SetClickAction(item->gameObject()->name(), std::move(action));
    }
    // A prop: a silent tap that keeps its size and feeds the hidden wipe code with the prop's name.
    void Prop(engine::TappableItem* item)
    {
        TitleUIManager::ClickAction action{
            [name = item->gameObject()->name()](TitleUIManager& title) { title.EnterDeleteCode(name); }};
        action.tapSound = false;
        action.pressFeedback = PressFeedback::None;
        Item(item, std::move(action));
    }

    // The object flies from where it was built to a destination at `to` (same parent).
    void Animate(GameObject* object, Vec3 to, engine::Ease ease = engine::Ease::InOutCubic,
                 float delayPercent = 0.0f)
    {
        GameObject* destination = TitleArt::Object(object->name() + "Dest", object->parent(), to);
        manager->TitleAnimation.push_back(
            {object->transform(), destination->transform(), ease, delayPercent});
    }

    GameObject* Anchor(const std::string& name, engine::ViewAnchor where)
    {
        GameObject* object = TitleArt::Object(name, nullptr, {0.0f, 0.0f, ButtonZ});
        auto* anchor = object->AddComponent<engine::CameraAnchor>();
        anchor->camera = camera;
        anchor->anchor = where;
        // Pushed in from the notch side on screens wider than 16:9.
        object->AddComponent<AspectBumper>();
        // Fitted now, so the destinations under it are in place before anything starts.
        anchor->UpdateNow();
        return object;
    }
};

// Points along the top half of the hill's ellipse, in the hill's own space.
std::vector<engine::Vec2> HillTopPoints()
{
    constexpr int Segments = 48;
    std::vector<engine::Vec2> points;
    for (int i = 0; i <= Segments; ++i) {
        const float angle = 3.14159265f * static_cast<float>(Segments - i) / Segments;
        points.push_back({HillHalfWidth * std::cos(angle), HillHalfHeight * std::sin(angle)});
    }
    return points;
}

void BuildCamera(Builder& b)
{
    GameObject* object = TitleArt::Object("Title Camera", nullptr, {0.0f, 0.0f, CameraZ});
    b.camera = object->AddComponent<engine::Camera>();
    b.camera->SetOrthographicSize(TitleScene::ViewHalfHeight);
    b.camera->SetBackgroundColor(Sky);
    b.camera->SetMain(true);
    object->AddComponent<engine::UICamera>();
    // The title is laid out for 16:9; narrower screens see it whole, a little smaller. Fitted now, as the
    // anchors below are placed while the scene is built.
    auto* fit = object->AddComponent<ViewWidthFit>();
    fit->baseHalfHeight = TitleScene::ViewHalfHeight;
    fit->Fit();
}

void BuildBackdrops(Builder& b)
{
    for (int hill = 0; hill < 2; ++hill) {
        const float x = hill == 0 ? 0.0f : TitleScene::BackdropDistance;
        GameObject* backdrop =
            TitleArt::Object("BackgroundHill" + std::to_string(hill + 1), nullptr, {x, 0.0f, BackdropZ});
        TitleArt::Sprite("Sky", backdrop, Hills[hill].backdrop, {0.0f, 0.0f, 0.0f})
            ->transform()
            ->SetLocalScale({12.0f, 11.0f, 1.0f});
        TitleArt::Sprite("MountainLeft", backdrop, Hills[hill].mountain, {-620.0f, -250.0f, -1.0f});
        TitleArt::Sprite("MountainRight", backdrop, Hills[hill].mountain, {480.0f, -300.0f, -2.0f})
            ->transform()
            ->SetLocalScale({1.3f, 0.8f, 1.0f});
        (hill == 0 ? b.manager->backgroundPart1 : b.manager->backgroundPart2) = backdrop->transform();
        // The backdrop of hill 2 waits hidden beside the first.
        backdrop->SetActive(hill == 0);
    }

    // Hill 1's sun and clouds, hill 2's moon and stars: they fade with their hill.
    GameObject* daySky = TitleArt::Object("HillSprites1", nullptr, {0.0f, 0.0f, SkyZ});
    TitleArt::Sprite("Sun", daySky, "sun", {470.0f, 0.0f, 0.0f});
    TitleArt::Sprite("Cloud1", daySky, "cloud", {560.0f, 300.0f, -1.0f});
    TitleArt::Sprite("Cloud2", daySky, "cloud", {230.0f, -30.0f, -1.0f})
        ->transform()
        ->SetLocalScale({0.7f, 0.7f, 1.0f});
    GameObject* nightSky = TitleArt::Object("HillSprites2", nullptr, {0.0f, 0.0f, SkyZ});
    TitleArt::Sprite("Moon", nightSky, "moon", {470.0f, 0.0f, 0.0f});
    const Vec3 twinkles[] = {{-700, 420, 0}, {-380, 250, 0}, {-60, 460, 0}, {300, 390, 0}, {820, 120, 0}};
    int index = 0;
    for (Vec3 position : twinkles) {
        TitleArt::Sprite("Twinkle" + std::to_string(++index), nightSky, "twinkle", position);
    }
    b.manager->spriteParts = {daySky->transform(), nightSky->transform()};
}

void BuildHills(Builder& b)
{
    std::vector<GameObject*> dresses;
    for (int hill = 0; hill < 2; ++hill) {
        const std::string number = std::to_string(hill + 1);
        // The hill swings in and out about a pivot far below it.
        GameObject* pivot = TitleArt::Object("RotatingHill" + number, nullptr, {0.0f, HillPivotY, HillZ});
        TitleArt::Sprite("Hill" + number + "Ground", pivot, Hills[hill].ground,
                         {0.0f, HillCentreAbovePivot, 0.0f})
            ->transform()
            ->SetLocalScale({2.0f, 2.0f, 1.0f});
        GameObject* edge =
            TitleArt::Object("Hill" + number + "Edge", pivot, {0.0f, HillCentreAbovePivot, 0.0f});
        auto* ground = edge->AddComponent<engine::EdgeCollider2D>();
        ground->SetPoints(HillTopPoints());
        ground->SetTrigger(true);
        dresses.push_back(TitleArt::Object("Hill" + number + "Dress", pivot,
                                           {0.0f, HillCentreAbovePivot + DressAboveCentre, DressDepth}));
        b.manager->rotatingParts.emplace_back(pivot->transform());

        // The front scenery slides in from the side.
        GameObject* front = TitleArt::Object("SlidingHill" + number, nullptr, {0.0f, 0.0f, FrontSceneryZ});
        engine::ToolkitSprite* left =
            TitleArt::Sprite(hill == 0 ? "FrontCactusLeft" : "FrontCrystalLeft", front, Hills[hill].frontProp,
                             {-820.0f, -200.0f, 0.0f});
        TitleArt::Sprite(hill == 0 ? "FrontCactusRight" : "FrontCrystalRight", front, Hills[hill].frontProp,
                         {840.0f, -330.0f, 0.0f})
            ->transform()
            ->SetLocalScale({0.8f, 0.8f, 1.0f});
        if (hill == 0) {
            b.manager->FrontCactusLeft = left->transform();
        }
        b.manager->slidingParts.emplace_back(front->transform());
    }

    // Each hill gets its own props. The scatter is made after the grounds, so their colliders are in the
    // world when it drops the props.
    for (int hill = 0; hill < 2; ++hill) {
        auto* scatter =
            TitleArt::Object("TitleDecorations" + std::to_string(hill + 1), nullptr, {0.0f, 0.0f, 0.0f})
                ->AddComponent<CreateTitleObjects>();
        scatter->templates = Hills[hill].props;
        scatter->minX = PropMinX;
        scatter->maxX = PropMaxX;
        scatter->amount = PropsPerHill;
        scatter->parents = {dresses[static_cast<std::size_t>(hill)]->transform()};
        scatter->seed = TitleScene::ScatterSeed + static_cast<unsigned>(hill);
        scatter->setupWhenCreated = true;
    }
}

void BuildFigure(Builder& b)
{
    auto art = TitleArt::Collection();
    engine::ToolkitSprite* body =
        TitleArt::Sprite("Wobzel", nullptr, "wobzel-1", {-1700.0f, -130.0f, FigureZ});
    GameObject* wobzel = body->gameObject();
    auto* figure = wobzel->AddComponent<engine::SkeletalFigure>();
    engine::SpriteAnimationClip pedaling;
    pedaling.name = "pedaling";
    pedaling.fps = 8.0f;
    for (const char* frame : {"wobzel-1", "wobzel-2", "wobzel-1", "wobzel-3"}) {
        pedaling.frames.push_back({art, art->GetSpriteIdByName(frame)});
    }
    figure->animations.push_back(pedaling);
    b.manager->WobzelFigure = figure;
    TitleArt::Sprite("Bike", wobzel, "bike", {0.0f, -80.0f, 2.0f});
    for (float x : {18.0f, 52.0f}) {
        GameObject* eye = TitleArt::Sprite("Eye", wobzel, "eye", {x, 22.0f, -1.0f})->gameObject();
        TitleArt::Sprite("Pupil", eye, "pupil", {6.0f, 0.0f, -1.0f});
    }
    ConstantRotation* wheels[2] = {};
    int index = 0;
    for (float x : {-90.0f, 90.0f}) {
        engine::ToolkitSprite* wheel =
            TitleArt::Sprite(index == 0 ? "WheelBack" : "WheelFront", wobzel, "wheel", {x, -100.0f, 1.0f});
        wheels[index++] = wheel->gameObject()->AddComponent<ConstantRotation>();
    }
    b.manager->WobzelRotate1 = wheels[0];
    b.manager->WobzelRotate2 = wheels[1];
    wobzel->AddComponent<engine::TapCollider>()->size = {260.0f, 260.0f};
    b.Prop(wobzel->AddComponent<engine::TappableItem>());
    // It rides in to stop between the left column and the play button, clear of both.
    b.Animate(wobzel, {-390.0f, -130.0f, FigureZ}, engine::Ease::OutCubic, 0.2f);
}

void BuildProps(Builder& b)
{
    // The meteor drops into the sky with the intro.
    engine::TappableItem* meteor =
        TitleArt::Button("Meteor", nullptr, "meteor", {-1500.0f, 900.0f, SkyZ - 10.0f});
    TitleArt::Sprite("Tail", meteor->gameObject(), "meteor-tail", {60.0f, 110.0f, 1.0f})
        ->transform()
        ->SetLocalEulerAngles({0.0f, 0.0f, -35.0f});
    b.Prop(meteor);
    b.Animate(meteor->gameObject(), {-700.0f, 300.0f, SkyZ - 10.0f}, engine::Ease::OutCubic, 0.4f);

    // The plane crosses the sky again and again.
    engine::TappableItem* plane =
        TitleArt::Button("Plane", nullptr, "plane", {1400.0f, 250.0f, SkyZ - 20.0f});
    TitleArt::Sprite("Wing", plane->gameObject(), "plane-wing", {10.0f, 40.0f, 1.0f});
    auto* flight = plane->gameObject()->AddComponent<FlyingTitleItem>();
    flight->StartPos = {1400.0f, 250.0f, SkyZ - 20.0f};
    flight->EndPos = {-1400.0f, 250.0f, SkyZ - 20.0f};
    flight->MinDelay = 4.0f;
    flight->MaxDelay = 8.0f;
    flight->flyOnStart = true;
    b.Prop(plane);
}

// A hidden count badge on a button, with its count "Text" handed to it.
GameObject* Badge(const std::string& name, engine::TappableItem* button, Vec3 position)
{
    GameObject* badge = TitleArt::Sprite(name, button->gameObject(), "badge", position)->gameObject();
    badge->AddComponent<CountBadge>()->text =
        TitleArt::Text("Text", badge, "", {0.0f, 0.0f, -1.0f}, 40.0f, engine::Color::White());
    badge->SetActive(false);
    return badge;
}

void BuildHeader(Builder& b)
{
    GameObject* logo = TitleArt::Sprite("TitleLogo", nullptr, "logo", {0.0f, 900.0f, ButtonZ})->gameObject();
    logo->transform()->SetLocalScale({LogoScale, LogoScale, 1.0f});
    TitleArt::Text("Label", logo, "", {0.0f, 0.0f, -1.0f}, 120.0f, TitleArt::Ink)->SetText("TUMBLEZOT");
    b.Animate(logo, {0.0f, 385.0f, ButtonZ}, engine::Ease::OutBack);
    b.manager->TitleAnimation.back().Destination->SetLocalScale({LogoScale, LogoScale, 1.0f});

    engine::TextMesh* header = TitleArt::Text("WorldText", nullptr, "world_names", {0.0f, 185.0f, ButtonZ},
                                              80.0f, engine::Color::White());
    auto* localizer = header->gameObject()->GetComponent<TextBoxLocalizer>();
    localizer->localizationSubKey = 0;
    b.manager->WorldText = localizer;

    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -330.0f : 330.0f;
        engine::TappableItem* arrow =
            TitleArt::Button(side == 0 ? "HillArrow1" : "HillArrow2", nullptr, "arrow", {x, 190.0f, ButtonZ});
        arrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, side == 0 ? ArrowTurn : -ArrowTurn});
        b.manager->hillArrows.emplace_back(arrow->gameObject()->GetComponent<engine::ToolkitSprite>());
        b.Item(arrow, {&TitleUIManager::SwitchHill});
        engine::TextMesh* label =
            TitleArt::Text(side == 0 ? "HillArrowText1" : "HillArrowText2", nullptr, "title_switch_hill",
                           {x, ArrowLabelY, ButtonZ}, ArrowLabelSize, engine::Color::Black());
        b.manager->hillArrowTexts.emplace_back(label);
    }
}

void BuildButtons(Builder& b)
{
    engine::TappableItem* play =
        TitleArt::Button("PlayButton", nullptr, "button-play", {0.0f, -900.0f, ButtonZ}, "title_play", 1.6f);
    b.Item(play, {&TitleUIManager::OpenGame});
    b.Animate(play->gameObject(), {0.0f, -265.0f, ButtonZ}, engine::Ease::OutBack, 0.3f);

    // The left column sticks to the screen's left edge.
    GameObject* left = b.Anchor("LeftColumn", engine::ViewAnchor::MiddleLeft);
    struct Column {
        const char* name;
        const char* sprite;
        const char* label;
        float y;
        void (TitleUIManager::*onClick)();
    };
    const Column leftButtons[] = {
        {"StoreButton", "button-store", "title_store", 110.0f, &TitleUIManager::OpenStore},
        {"AchievementsButton", "button-achievements", "title_achievements", -30.0f,
         &TitleUIManager::OpenAchievements},
        {"AirstrikeButton", "button-airstrike", "title_airstrike", -170.0f, &TitleUIManager::OpenAirstrike}};
    float delay = 0.0f;
    for (const Column& column : leftButtons) {
        engine::TappableItem* button =
            TitleArt::Button(column.name, left, column.sprite, {-400.0f, column.y, 0.0f}, column.label);
        b.Item(button, {column.onClick});
        b.Animate(button->gameObject(), {220.0f, column.y, 0.0f}, engine::Ease::OutBack, delay);
        delay += 0.1f;
        if (b.manager->StoreCounter.Get() == nullptr) {
            b.manager->StoreCounter = Badge("StoreCounter", button, {140.0f, 45.0f, -2.0f});
        }
    }

    if (TitleUIManager::debugTools) {
        engine::TappableItem* reset =
            TitleArt::Button("DebugResetTutorial", left, "button-debug", {220.0f, -455.0f, 0.0f},
                             "title_reset_tutorial", ResetLabelScale);
        reset->transform()->SetLocalScale({ResetButtonScale, ResetButtonScale, 1.0f});
        b.Item(reset, {&TitleUIManager::DebugResetTutorial});
    }

    // The right column sticks to the right edge; the settings button sits in its top corner.
    GameObject* right = b.Anchor("RightColumn", engine::ViewAnchor::MiddleRight);
    engine::TappableItem* settings =
        TitleArt::Button("SettingsButton", right, "button-settings", {300.0f, 400.0f, 0.0f});
    b.Item(settings, {&TitleUIManager::ShowSettingsPopup});
    b.Animate(settings->gameObject(), {-110.0f, 400.0f, 0.0f}, engine::Ease::OutBack, 0.2f);
    b.manager->settingsBtn = settings->transform();
    b.manager->settingsDestBtn = b.manager->TitleAnimation.back().Destination;

    engine::TappableItem* theatre =
        TitleArt::Button("TheatreButton", right, "button-theatre", {400.0f, 110.0f, 0.0f}, "title_theatre");
    b.Item(theatre, {&TitleUIManager::OpenTheatre});
    b.Animate(theatre->gameObject(), {-220.0f, 110.0f, 0.0f}, engine::Ease::OutBack, 0.0f);
    b.manager->TheatreCounter = Badge("TheatreCounter", theatre, {-140.0f, 45.0f, -2.0f});

    engine::TappableItem* poster = TitleArt::Button("SweepstakesBtn", right, "poster-sweepstakes",
                                                    {400.0f, -150.0f, 0.0f}, "title_sweepstakes");
    poster->transform()->SetLocalEulerAngles({0.0f, 0.0f, -20.0f});
    // The poster keeps its own press feedback.
    TitleUIManager::ClickAction posterTap{&TitleUIManager::OpenSweepstakes};
    posterTap.pressFeedback = PressFeedback::None;
    b.Item(poster, std::move(posterTap));
    b.Animate(poster->gameObject(), {-220.0f, -150.0f, 0.0f}, engine::Ease::OutBack, 0.1f);
    b.manager->TitleAnimation.back().Destination->SetLocalEulerAngles({0.0f, 0.0f, 6.0f});
    b.manager->Sweepstakes = poster->gameObject();
    // The poster is one picture: the whole of it swells on a press.
    poster->gameObject()->AddComponent<SweepstakesPosterScaleItem>()->Plush = poster->transform();

    engine::TappableItem* moreApps = TitleArt::Button("MoreAppsButton", right, "button-moreapps",
                                                      {-160.0f, -430.0f, 0.0f}, "title_more_apps");
    b.Item(moreApps, {&TitleUIManager::OpenMoreApps});
    b.manager->MoreAppsBtn = moreApps->gameObject();

    // The star counter at the top right beside the settings button, with its plus button to the store.
    GameObject* counter =
        TitleArt::Sprite("StarCounter", right, "star-panel", {StarCounterX, 900.0f, 0.0f})->gameObject();
    TitleArt::Sprite("Star", counter, "star-icon", {-150.0f, 0.0f, -1.0f});
    engine::TextMesh* stars =
        TitleArt::Text("StarText", counter, "", {20.0f, 0.0f, -1.0f}, 60.0f, engine::Color::White());
    stars->SetText("0");
    engine::TappableItem* plus =
        TitleArt::Button("PlusButton", counter, "button-plus", {170.0f, 0.0f, -1.0f});
    TitleArt::Text("Label", plus->gameObject(), "", {0.0f, 4.0f, -1.0f}, 60.0f, engine::Color::White())
        ->SetText("+");
    auto* starCounter = counter->AddComponent<StarCounterPlus>();
    starCounter->starText = stars;
    starCounter->plusButton = plus;
    b.manager->starCounter = starCounter;
    b.manager->TotalStarText = stars;
    b.Animate(counter, {StarCounterX, 450.0f, 0.0f}, engine::Ease::OutCubic, 0.1f);
}

void BuildOverlays(Builder& b)
{
    GameObject* blocker = TitleArt::Object("InputBlocker", nullptr, {0.0f, 0.0f, InputBlockerZ});
    blocker->AddComponent<engine::TapCollider>()->size = InputBlockerSize;
    blocker->SetActive(false);
    b.manager->InputBlocker = blocker;

    engine::ToolkitSprite* blockFade =
        TitleArt::Sprite("BlockFade", nullptr, "fade", {0.0f, 0.0f, BlockFadeZ});
    blockFade->transform()->SetLocalScale(FullScreen);
    blockFade->SetAlpha(0.5f);
    TitleArt::Blocker(blockFade->gameObject());
    blockFade->gameObject()->SetActive(false);
    b.manager->BlockFade = blockFade->gameObject();

    engine::ToolkitSprite* fade = TitleArt::Sprite("Fade", nullptr, "fade", {0.0f, 0.0f, FadeZ});
    fade->transform()->SetLocalScale(FullScreen);
    b.manager->Fade = fade;

    b.manager->MiddleContainer =
        TitleArt::Object("MiddleContainer", nullptr, {0.0f, 0.0f, PopupLayerZ})->transform();
}

void BuildProp(GameObject& root, const char* sprite, float sink)
{
    auto* art = root.AddComponent<engine::ToolkitSprite>();
    art->SetSprite(TitleArt::Collection(), sprite);
    // The sprite's centre rests half its height above the ground, sunk in a little.
    root.AddComponent<TitleObjectOffset>()->Offset = art->GetBounds().extents.y - sink;
}

} // namespace

void TitleScene::Register(engine::Engine& eng)
{
    eng.RegisterScene(StringConst::Scenes::Title, [](engine::Scene&) { Build(); });
    TitlePopupTemplates::Register(eng);
    RegisterPropTemplates(eng);
    // After the cloud copy was reloaded on return to the app, the title shows the new values.
    SaveManager::services.titleShown = [] { return TitleUIManager::instance.Get() != nullptr; };
    SaveManager::services.refreshTitle = [] {
        if (TitleUIManager* title = TitleUIManager::instance.Get()) {
            title->RefreshAllValues();
        }
    };
    // The sweepstakes' entered view offers a run only when the title would start one.
    SweepstakesView_Entered::canShowPlayButton = [] {
        TitleUIManager* title = TitleUIManager::instance.Get();
        return title != nullptr && title->CanShowPlayButton();
    };
}

void TitleScene::RegisterPropTemplates(engine::Engine& eng)
{
    eng.RegisterTemplate("TitleCactus", [](GameObject& root) { BuildProp(root, "cactus", -12.0f); });
    eng.RegisterTemplate("TitleRock", [](GameObject& root) { BuildProp(root, "rock", -10.0f); });
    eng.RegisterTemplate("TitleBush", [](GameObject& root) { BuildProp(root, "bush", -14.0f); });
    eng.RegisterTemplate("TitleCrystal", [](GameObject& root) { BuildProp(root, "crystal", -16.0f); });
    eng.RegisterTemplate("TitleMushroom", [](GameObject& root) { BuildProp(root, "mushroom", -8.0f); });
}

TitleUIManager* TitleScene::Build()
{
    Builder b;
    BuildCamera(b);
    GameObject* ui = TitleArt::Object("TitleUI", nullptr, {0.0f, 0.0f, 0.0f});
    b.manager = ui->AddComponent<TitleUIManager>();
    BuildBackdrops(b);
    BuildHills(b);
    BuildFigure(b);
    BuildProps(b);
    BuildHeader(b);
    BuildButtons(b);
    BuildOverlays(b);
    return b.manager;
}
