/*
 * Builds the run's HUD in code: its own camera, a GameUIManager on the root object, anchored
 * containers at the view's edges and middle, and the buttons, counters, overlays and popups under
 * them. Register hooks the builder into GameplayScenes and has the font and art prepared early.
 * BuildRunHud then creates the objects, and the helpers above it fill the controller's fields as
 * they go. Buttons are tied to their actions by object name through SetButtonAction, not by
 * pointer. The last HUD built through the hook is remembered in builtHud, which BannerCorner
 * reads.
 */
#include "run_ui/RunHudScene.h"

#include <memory>
#include <string>
#include <utility>

#include "core/StringConst.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/CameraAnchor.h"
#include "engine/toolkit/FontLibrary.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/GameplayScenes.h"
#include "presentation/AspectBumper.h"
#include "presentation/ViewWidthFit.h"
#include "run_ui/BeanCanParts.h"
#include "run_ui/EndScreenScene.h"
#include "run_ui/GameUIManager.h"
#include "run_ui/HudBuilder.h"
#include "run_ui/PedalAnimator.h"
#include "run_ui/RunOfferTemplates.h"
#include "run_ui/TutorialPopupParts.h"

namespace {

// The HUD the run scene built last, for the achievement banners (its controller may not be awake yet).
engine::Handle<GameUIManager> builtHud;

// The HUD has its own camera that shows only the HUD layer, 1536 HUD units high whatever the screen,
// drawn over the run.
constexpr int HudLayer = 5;
constexpr float HudCameraDepth = 10.0f;
constexpr float HudCameraZ = -10.0f;
// Draw order: the HUD, the overlays over it, the popups over those.
constexpr int HudOrder = 600;
// The helpers here add at most 5 to a base order, so the topmost HUD part, at 605, still lies
// under the dark sheet at 700. A larger offset must stay below the next base or the layers would
// mix.
constexpr int OverlayOrder = 700;
constexpr int PopupOrder = 800;

const char* const HudArt = RunHudScene::ArtCollection;
// The dark sheets cover the tallest HUD view (4:3) and views up to 2.6 times as wide as tall.
constexpr float DimStretch = 64.0f;

using Builder = HudBuilder;

const engine::Color Ink = engine::Color::FromBytes(59, 42, 32);
const engine::Color Cream = engine::Color::FromBytes(255, 241, 208);

// Frames are stored as sprite ids, so the names are looked up once, while the HUD is built. At 4
// frames per second each frame shows for a quarter of a second, and a two-frame clip takes half a
// second to go round.
engine::SpriteAnimationClip Clip(const std::shared_ptr<engine::SpriteCollection>& art, const char* name,
                                 std::initializer_list<const char*> frames)
{
    engine::SpriteAnimationClip clip;
    clip.name = name;
    clip.fps = 4.0f;
    for (const char* frame : frames) {
        clip.frames.push_back({art, art->GetSpriteIdByName(frame)});
    }
    return clip;
}

// Builds the tutorial popup and the pointing hand under the middle container and leaves both
// inactive. The popup serves as a template, and its pieces are recorded in TutorialPopupParts so
// that code can reach them without searching by name.
void BuildTutorialTemplate(Builder& b, GameUIManager& hud, engine::GameObject* middle)
{
    engine::GameObject* popup = b.SpriteObject("TutorialTemplate", middle, {0.0f, 0.0f}, "panel", PopupOrder);
    auto* parts = popup->AddComponent<TutorialPopupParts>();
    parts->icon = b.SpriteObject("Icon", popup, {-330.0f, 0.0f}, "star-icon", PopupOrder + 1)->transform();
    // Title and body share the point (120, 0). The title hangs from its lower edge and grows
    // upward, the body from its upper edge and grows downward, so extra lines in one don't run
    // into the other.
    auto* title =
        b.Text("Title", popup, {120.0f, 0.0f}, 1.8f, engine::TextAnchor::LowerCenter, Ink, PopupOrder + 2);
    auto* body =
        b.Text("Body", popup, {120.0f, 0.0f}, 1.1f, engine::TextAnchor::UpperCenter, Ink, PopupOrder + 2);
    parts->title = title;
    parts->body = body;
    title->transform()->SetLocalPosition({120.0f, 0.0f, 0.0f});
    body->wordWrap = true;
    // The wrap width is in the text's font pixels.
    body->wordWrapWidth = 560.0f / 1.1f;
    // Each row carries a pointer to the TutorialPopupParts field that receives the arrow, which
    // lets one loop build, turn, hide and store them all. A new arrow needs a field there and a
    // row here.
    struct Arrow {
        const char* name;
        const char* sprite;
        engine::Vec2 at;
        float rotation;
        engine::Handle<engine::GameObject> TutorialPopupParts::*part;
    };
    for (const Arrow& arrow :
         {Arrow{"Arrow-Bottom", "arrow", {420.0f, -330.0f}, 180.0f, &TutorialPopupParts::arrowBottom},
          Arrow{"Arrow-Left", "arrow", {-620.0f, -120.0f}, 90.0f, &TutorialPopupParts::arrowLeft},
          Arrow{"Arrow-Large-Left",
                "arrow-large",
                {-450.0f, -400.0f},
                180.0f,
                &TutorialPopupParts::arrowLargeLeft},
          Arrow{"Arrow-Large-Right",
                "arrow-large",
                {450.0f, -400.0f},
                180.0f,
                &TutorialPopupParts::arrowLargeRight}}) {
        engine::GameObject* object =
            b.SpriteObject(arrow.name, popup, arrow.at, arrow.sprite, PopupOrder + 1);
        object->transform()->SetLocalEulerAngles({0.0f, 0.0f, arrow.rotation});
        // With every arrow hidden in the template, a popup points nowhere until one is switched
        // on.
        object->SetActive(false);
        (parts->*arrow.part) = object;
    }
    parts->closeButton = b.Button("CloseButton", popup, {520.0f, 250.0f}, "close-button", PopupOrder + 3);
    parts->closeButton->gameObject()->SetActive(false);
    popup->SetActive(false);
    hud.TutorialTemplate = popup;
    // A copy that shows its close button renames it, so that it closes the tutorial.
    hud.SetButtonAction("CloseButtonTutorial", {[](GameUIManager& h) { h.HideTutorial({0.0f, 0.0f}); }});

    // At order 805 the hand is drawn over the whole popup, whose highest piece is the close button
    // at 803.
    engine::GameObject* hand =
        b.SpriteObject("TutorialHand", middle, {0.0f, 0.0f}, "hand-tap-a", PopupOrder + 5);
    auto* animator = hand->AddComponent<engine::SpriteAnimator>();
    animator->clips.push_back(Clip(b.art, "TapAnim", {"hand-tap-a", "hand-tap-b"}));
    animator->clips.push_back(Clip(b.art, "SwipeAnim", {"hand-swipe-a", "hand-swipe-b"}));
    hand->SetActive(false);
    hud.TutorialHand = hand;
}

// A see-through dark sheet over the whole view (the sprite is small and stretched).
void AddDim(Builder& b, engine::GameObject* overlay)
{
    engine::GameObject* dim = b.SpriteObject("Dim", overlay, {0.0f, 0.0f}, "overlay", OverlayOrder);
    dim->transform()->SetLocalScale({DimStretch, DimStretch, 1.0f});
    // White leaves the sprite's own colour as it is; the alpha of 0.6 lets the run show through.
    dim->GetComponent<engine::ToolkitSprite>()->SetColor({1.0f, 1.0f, 1.0f, 0.6f});
}

// Builds the pause and help overlays, both hidden at the end. Each starts with the dim sheet at
// order 700 and stacks its pieces from 701 up, since a piece at the sheet's own order could end up
// behind it.
void BuildOverlays(Builder& b, GameUIManager& hud, engine::GameObject* middle)
{
    engine::GameObject* pause = b.Object("PauseOverlay", middle, {0.0f, 0.0f});
    AddDim(b, pause);
    b.Text("Title", pause, {0.0f, 220.0f}, 3.0f, engine::TextAnchor::MiddleCenter, Cream, OverlayOrder + 1,
           "PAUSED");
    hud.items.push_back(
        b.Button("ResumeButton", pause, {0.0f, -60.0f}, "button", OverlayOrder + 1, "RESUME"));
    hud.SetButtonAction("ResumeButton", {&GameUIManager::ResumeGame});
    pause->SetActive(false);
    hud.PauseOverlay.push_back(pause);

    engine::GameObject* help = b.Object("HelpOverlay", middle, {0.0f, 0.0f});
    AddDim(b, help);
    b.SpriteObject("Panel", help, {0.0f, 60.0f}, "panel", OverlayOrder + 1);
    b.Text("Title", help, {0.0f, 270.0f}, 2.0f, engine::TextAnchor::MiddleCenter, Ink, OverlayOrder + 2,
           "HOW TO PLAY");
    auto* text =
        b.Text("Body", help, {0.0f, 190.0f}, 1.1f, engine::TextAnchor::UpperCenter, Ink, OverlayOrder + 2,
               "Tap the pedal button to pedal. Swipe to fire a bean boost. Grab stars, ride anything you "
               "meet and fall as far as you can!");
    text->wordWrap = true;
    // The same conversion as for the tutorial body: 900 HUD units at a text size of 1.1 make about
    // 818 font pixels.
    text->wordWrapWidth = 900.0f / 1.1f;
    // The panel sits at y 60, so this is (520, 250) from its centre, the same corner spot as on
    // the tutorial popup.
    hud.items.push_back(
        b.Button("CloseHelpButton", help, {520.0f, 310.0f}, "close-button", OverlayOrder + 3));
    hud.items.push_back(
        b.Button("ResetTutorialButton", help, {0.0f, -120.0f}, "button", OverlayOrder + 3, "RESET TIPS"));
    hud.SetButtonAction("CloseHelpButton", {&GameUIManager::HideHelpScreen});
    hud.SetButtonAction("ResetTutorialButton", {&GameUIManager::ResetTutorialTips});
    help->SetActive(false);
    hud.HelpOverlay = help;
}

// Positions here have two different parents. The spawn points, "EjectSpawn" and "End" hang from
// the base and follow it when it moves; the lid, the text, the "NoBean" sign and the star hang
// from "Beans" and do not. "EjectSpawn", 110 above the base's centre at -43.5, therefore lies at
// 66.5 in "Beans", just under the lid's centre at 70.
void BuildBeanCan(Builder& b, GameUIManager& hud, engine::GameObject* lowerLeft)
{
    engine::GameObject* beans = b.Object("Beans", lowerLeft, {190.0f, 260.0f});
    auto* can = beans->AddComponent<BeanCanParts>();
    engine::GameObject* base = b.SpriteObject("Base", beans, {0.0f, -43.5f}, "bean-can", HudOrder);
    can->base = base->transform();
    // The order of this list is the order of can->spawns: left, middle, right.
    for (auto [name, at] :
         {std::pair{"Spawn1", engine::Vec2{-110.0f, 160.0f}}, std::pair{"Spawn2", engine::Vec2{0.0f, 200.0f}},
          std::pair{"Spawn3", engine::Vec2{110.0f, 160.0f}}}) {
        // Order 602 puts the beans in front of both the can at 600 and the lid at 601.
        engine::GameObject* spawn = b.SpriteObject(name, base, at, "bean", HudOrder + 2);
        spawn->SetActive(false);
        can->spawns.emplace_back(spawn->transform());
    }
    can->ejectSpawn = b.Object("EjectSpawn", base, {0.0f, 110.0f})->transform();
    can->end = b.Object("End", base, {0.0f, 20.0f})->transform();
    engine::GameObject* lid = b.SpriteObject("BeanLid", beans, {0.0f, 70.0f}, "bean-lid", HudOrder + 1);
    hud.BeanLid = lid->transform();
    // This empty parent gives BeanCanParts a transform to move the count by, apart from the text's
    // own.
    engine::GameObject* text = b.Object("Text", beans, {0.0f, -85.0f});
    can->text = text->transform();
    hud.BeanText = Builder::Outlined(b.Text("BeanText", text, {0.0f, 0.0f}, 1.8f,
                                            engine::TextAnchor::MiddleCenter, Cream, HudOrder + 3, "x0"),
                                     Ink);
    engine::GameObject* noBean = b.SpriteObject("NoBean", beans, {80.0f, 80.0f}, "no-bean", HudOrder + 4);
    noBean->SetActive(false);
    can->noBean = noBean->transform();
    engine::GameObject* star = b.SpriteObject("BeanStar", beans, {0.0f, 150.0f}, "hud-star", HudOrder + 5);
    hud.beanStar = star->transform();
    hud.Beans = beans->transform();
}

// Offsets run left and up from the lower right corner, hence the negative x. The view is 1536
// units high, so at 720 pixels a pixel is about 2.13 units and 120 pixels come to 256.
void BuildBottomRight(Builder& b, GameUIManager& hud, engine::GameObject* lowerRight)
{
    // The pedal button sits 120 screen pixels in from the lower right corner at 720 pixels high.
    engine::TappableItem* pedal =
        b.Button("PedalButton", lowerRight, {-256.0f, 256.0f}, "pedal-button", HudOrder);
    engine::GameObject* button = pedal->gameObject();
    // Gear and crank are both centred on the button, so turning each about its own z keeps them on
    // one axle, the crank drawn in front.
    auto* art = button->AddComponent<PedalAnimator>();
    art->gears = b.SpriteObject("Gear", button, {0.0f, 0.0f}, "pedal-gear", HudOrder + 1)->transform();
    art->pedals.push_back(
        b.SpriteObject("Crank", button, {0.0f, 0.0f}, "pedal-crank", HudOrder + 2)->transform());
    hud.PedalButton = button->transform();
    // A pedal tap also answers the pedal tutorial; it has no tap sound of its own.
    GameUIManager::ButtonAction pedalTap{[](GameUIManager& h) { h.HideTutorial({0.0f, 0.0f}); }};
    // The flag has to be cleared before the action is moved into the controller; pedalTap must not
    // be used after that.
    pedalTap.tapSound = false;
    hud.SetButtonAction("PedalButton", std::move(pedalTap));

    // The truck's buttons get no named action here; the controller is handed the items themselves.
    hud.truckBrake = b.Button("BrakeButton", lowerRight, {-760.0f, 220.0f}, "truck-brake", HudOrder);
    hud.truckGas = b.Button("GasButton", lowerRight, {-300.0f, 220.0f}, "truck-gas", HudOrder);
}

} // namespace

// Must run before the run scene is built, because that is when the buildRunHud hook is needed.
// Only the hook stores its result in builtHud: a HUD made by calling BuildRunHud directly stays
// unknown to BannerCorner.
void RunHudScene::Register(engine::Engine& eng)
{
    RunOfferTemplates::Register(eng);
    GameplayScenes::buildRunHud = [](engine::Camera* runCamera) { builtHud = BuildRunHud(runCamera); };
    // The HUD's font and art are the largest things the run scene makes the first time it is built: they
    // are drawn and laid out on threads while the loader covers the screen.
    eng.sceneLoadAsked.Add([](const std::string& scene) {
        if (scene == StringConst::Scenes::Game) {
            // The engine is looked up when the event fires, so the handler keeps no reference to
            // `eng`.
            engine::Engine& current = engine::Engine::Current();
            current.Service<engine::FontLibrary>().DrawAhead(HudBuilder::FontName);
            // The end screens' art is read along with the HUD's because BuildRunHud builds those
            // screens too.
            current.Service<engine::SpriteLibrary>().ReadAhead({HudArt, EndScreenScene::ArtCollection});
        }
    });
}

// Finds the upper left corner as the pause button's parent, so moving that button under another
// object would move the banners with it. The result is null before a HUD is built, once it is
// gone, or while it has no pause button, and callers must allow for that.
engine::Transform* RunHudScene::BannerCorner()
{
    GameUIManager* hud = builtHud.Get();
    engine::Transform* pause = hud != nullptr ? hud->PauseButton.Get() : nullptr;
    return pause != nullptr ? pause->parent() : nullptr;
}

// The order of the steps matters: the anchors need the camera, the helpers need the controller and
// its containers, and the layer is set once everything hangs under the root.
GameUIManager* RunHudScene::BuildRunHud(engine::Camera* runCamera)
{
    engine::Engine& eng = engine::Engine::Current();
    Builder b{eng, eng.Service<engine::SpriteLibrary>().Collection(HudArt)};

    engine::GameObject* cameraObject = eng.CreateObject("UICamera");
    cameraObject->transform()->SetLocalPosition({0.0f, 0.0f, HudCameraZ});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // An orthographic size is half the view's height, so a view of 1536 units needs 768.
    camera->SetOrthographicSize(HudHalfHeight);
    // Clearing nothing keeps the run's picture, already drawn, behind the HUD.
    camera->SetClear(engine::CameraClear::Nothing);
    camera->SetDepth(HudCameraDepth);
    camera->SetCullingMask(1u << HudLayer);
    // On screens narrower than 16:9 the whole HUD shrinks rather than its corners crowding the middle.
    cameraObject->AddComponent<ViewWidthFit>()->baseHalfHeight = HudHalfHeight;
    if (runCamera != nullptr) {
        // Removes just the HUD's bit, so the run's camera doesn't draw the HUD a second time; a
        // mask of 0xFF becomes 0xDF.
        runCamera->SetCullingMask(runCamera->cullingMask() & ~(1u << HudLayer));
    }

    engine::GameObject* root = eng.CreateObject("GameUIManager");
    auto* hud = root->AddComponent<GameUIManager>();
    // The two upper corners have no field on the controller and are kept only as locals for the
    // code below.
    engine::GameObject* upperLeft =
        b.Anchor("Anchor (UpperLeft)", root, camera, engine::ViewAnchor::UpperLeft)->gameObject();
    engine::GameObject* upperRight =
        b.Anchor("Anchor (UpperRight)", root, camera, engine::ViewAnchor::UpperRight)->gameObject();
    hud->TopContainer = b.Anchor("TopContainer", root, camera, engine::ViewAnchor::UpperCenter);
    hud->MiddleContainer = b.Anchor("MiddleContainer", root, camera, engine::ViewAnchor::MiddleCenter);
    hud->LowerLeftContainer = b.Anchor("LowerLeftContainer", root, camera, engine::ViewAnchor::LowerLeft);
    hud->LowerRightContainer = b.Anchor("LowerRightContainer", root, camera, engine::ViewAnchor::LowerRight);
    // The side corners move in, clear of the notch and the rounded corners, on screens wider than 16:9.
    for (engine::GameObject* corner : {upperLeft, upperRight, hud->LowerLeftContainer->gameObject(),
                                       hud->LowerRightContainer->gameObject()}) {
        // The top and middle containers are centred across the view and need no such shift.
        corner->AddComponent<AspectBumper>();
    }

    engine::TappableItem* pause =
        b.Button("PauseButton", upperLeft, {130.0f, -130.0f}, "pause-button", HudOrder);
    engine::TappableItem* help =
        b.Button("HelpButton", upperLeft, {400.0f, -130.0f}, "help-button", HudOrder);
    hud->PauseButton = pause->transform();
    hud->HelpButton = help->transform();
    hud->items.push_back(pause);
    hud->items.push_back(help);
    // The name must match the one given to b.Button exactly; renaming a button in one place only
    // would part it from its action.
    hud->SetButtonAction("PauseButton", {&GameUIManager::PauseGame});
    hud->SetButtonAction("HelpButton", {&GameUIManager::ShowHelpScreen});
    // No layout places a slow-motion button today; one named so slows the game while it is held.
    GameUIManager::ButtonAction slow;
    slow.slowsWhileHeld = true;
    hud->SetButtonAction("SlowButton", std::move(slow));
    // The rescue offer is copied from its template when the shark comes; its buttons end here.
    hud->SetButtonAction("BuyButton", {&GameUIManager::BuyRescue});
    hud->SetButtonAction("DieButton", {&GameUIManager::RefuseRescue});
    hud->SetButtonAction("RescueAdButton", {&GameUIManager::WatchRescueAd});

    engine::GameObject* distance = b.Object("Distance", upperRight, {-70.0f, -110.0f});
    // The counters are drawn straight over the sky: dark ink ringed in cream reads on light and dark alike.
    hud->unitText = Builder::Outlined(
        b.Text("Unit", distance, {0.0f, 0.0f}, 2.2f, engine::TextAnchor::MiddleRight, Ink, HudOrder, "ft"),
        Cream);
    // Right-aligned, so the number's right edge stays 90 units left of the unit's and longer
    // distances grow to the left, away from "ft".
    hud->distanceText = Builder::Outlined(b.Text("DistanceText", distance, {-90.0f, 0.0f}, 3.2f,
                                                 engine::TextAnchor::MiddleRight, Ink, HudOrder, "0"),
                                          Cream);
    hud->Distance = distance->transform();

    engine::GameObject* stars = b.Object("Stars", upperRight, {-70.0f, -250.0f});
    b.SpriteObject("Star", stars, {-40.0f, 0.0f}, "hud-star", HudOrder);
    // Also right-aligned: the count ends 70 units left of the star's centre and grows away from
    // it.
    hud->StarText = Builder::Outlined(
        b.Text("StarText", stars, {-110.0f, 0.0f}, 2.4f, engine::TextAnchor::MiddleRight, Ink, HudOrder, "0"),
        Cream);
    hud->Stars = stars->transform();

    // The ticket is built at its shown place. The hidden place has the same x but lies 200 units
    // above the view's top edge, so going from one to the other is a straight move of 590 units.
    engine::GameObject* ticket = b.SpriteObject("Ticket", upperRight, {-140.0f, -390.0f}, "ticket", HudOrder);
    hud->Ticket = ticket;
    hud->TicketShowPos = b.Object("TicketShowPos", upperRight, {-140.0f, -390.0f})->transform();
    hud->TicketHidePos = b.Object("TicketHidePos", upperRight, {-140.0f, 200.0f})->transform();

    BuildBeanCan(b, *hud, hud->LowerLeftContainer->gameObject());
    BuildBottomRight(b, *hud, hud->LowerRightContainer->gameObject());
    BuildOverlays(b, *hud, hud->MiddleContainer->gameObject());
    BuildTutorialTemplate(b, *hud, hud->MiddleContainer->gameObject());
    EndScreenScene::BuildEndScreens(b, *hud, upperLeft);

    // Reaches everything built under the root so far. An object added later must be put on this
    // layer itself, or the HUD camera won't draw it.
    root->SetLayerRecursively(HudLayer);
    return hud;
}
