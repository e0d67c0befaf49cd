/*
 * Builds the end screen, the two popups and the sound tray in code, and ties their buttons to the
 * HUD controller by name. BuildEndScreens makes a second builder on the end screens' art; each
 * build function then creates its object tree, stores handles to the moving or changing parts in a
 * component on the root, switches the root off and returns it. The name given to a button here
 * must match the name passed to SetButtonAction, since that string is the link between the two.
 * Local positions add up through the tree, so moving a parent moves what hangs under it. The
 * controller's top and middle containers must be set before the build starts.
 */
#include "run_ui/EndScreenScene.h"

#include <string>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/toolkit/ScrollableArea.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "presentation/AudioTray.h"
#include "presentation/RemoveAdsAnimate.h"
#include "presentation/StarEndPosition.h"
#include "run_ui/CountBadge.h"
#include "run_ui/EndButtonMaker.h"
#include "run_ui/EndButtonParts.h"
#include "run_ui/EndScreenManager.h"
#include "run_ui/GameUIManager.h"
#include "run_ui/HighscorePanel.h"
#include "run_ui/HudBuilder.h"
#include "run_ui/InitialScrollBox.h"
#include "run_ui/VideoScreenParts.h"

namespace {

const char* const EndArt = EndScreenScene::ArtCollection;
// Draw order: the end screen over the HUD, its flying stars over it, the popups over both.
constexpr int EndOrder = 900;
// The highest order passed for the end screen and its tray is EndOrder + 34 = 934, so popups
// starting at 1000 stay above them. Keep new end screen offsets below 100.
constexpr int PopupOrder = 1000;
// The dark sheets cover the tallest HUD view (4:3) and views up to 2.6 times as wide as tall.
constexpr float DimStretch = 64.0f;
// The bottom group's height under the top edge, and the continue button's place in it.
constexpr float BottomY = -1314.0f;
// Relative to the bottom group: the button's height under the screen's origin is -1314 + 330 =
// -984.
constexpr engine::Vec2 ContinueAt{900.0f, 330.0f};

// Text colour on the light panels, and also the ring around the run's star count.
const engine::Color Ink = engine::Color::FromBytes(59, 42, 32);
// Used for the count on the badge.
const engine::Color Cream = engine::Color::FromBytes(255, 241, 208);

// The button every end button copies: a round face with the store and theatre badge ("Counter" with
// its count and the gift "Icon") and the video button's star box ("Icon" with its "Text").
engine::GameObject* BuildButtonTemplate(HudBuilder& b, engine::GameObject* parent)
{
    // The button and its badge take the orders from EndOrder + 10 to + 14, which leaves room for
    // the pointing hand at + 20.
    engine::TappableItem* item =
        b.Button("ButtonTemplate", parent, {0.0f, 0.0f}, "end-button", EndOrder + 10);
    engine::GameObject* button = item->gameObject();
    // Child names repeat in this tree: "Icon" is both the star box and the badge's gift, "Text" is
    // in both as well. The handles kept in EndButtonParts and CountBadge tell them apart without a
    // search by name.
    auto* parts = button->AddComponent<EndButtonParts>();
    engine::GameObject* counter = b.SpriteObject("Counter", button, {110.0f, 110.0f}, "badge", EndOrder + 12);
    parts->counter = counter;
    auto* badge = counter->AddComponent<CountBadge>();
    badge->giftIcon = b.SpriteObject("Icon", counter, {0.0f, 0.0f}, "gift-icon", EndOrder + 13);
    // The gift and the count share the badge's centre, so both start off. Switching on the counter
    // alone shows a bare badge; one of the two has to be switched on with it.
    badge->giftIcon->SetActive(false);
    badge->text = b.Text("Text", counter, {0.0f, 0.0f}, 1.8f, engine::TextAnchor::MiddleCenter, Cream,
                         EndOrder + 14, "1");
    badge->text->gameObject()->SetActive(false);
    counter->SetActive(false);
    // The star box hangs on the button's lower edge, so the row and the box fit between the totals panel
    // and the bottom of the screen.
    engine::GameObject* box = b.SpriteObject("Icon", button, {0.0f, -155.0f}, "star-box", EndOrder + 12);
    parts->starBox = box;
    parts->starBoxText =
        b.Text("Text", box, {0.0f, 0.0f}, 1.8f, engine::TextAnchor::MiddleCenter, Ink, EndOrder + 13, "+0");
    box->SetActive(false);
    // The template hangs under the same node as the row's buttons, so it must stay off or it would
    // show among them.
    button->SetActive(false);
    return button;
}

// The manager component is added first, so each part can be stored in it as soon as it is built.
// `hudArt` is needed for the pointing hand alone; the other sprites come from the builder's own
// collection.
engine::GameObject* BuildEndScreen(HudBuilder& b, engine::GameObject* top,
                                   const std::shared_ptr<engine::SpriteCollection>& hudArt)
{
    engine::GameObject* screen = b.Object("EndScreenTemplate", top, {0.0f, 0.0f});
    auto* manager = screen->AddComponent<EndScreenManager>();

    engine::GameObject* parallax = b.Object("Parallax", screen, {0.0f, 0.0f});
    engine::GameObject* wobzel =
        b.SpriteObject("WobzelIcon", parallax, {-820.0f, -640.0f}, "wobzel-icon", EndOrder + 6);
    manager->wobzelIcon = wobzel->transform();
    wobzel->transform()->SetLocalEulerAngles({0.0f, 0.0f, -15.0f});
    auto* animator = wobzel->AddComponent<engine::SpriteAnimator>();
    // Two frames at 4 frames a second: each shows for 0.25 s and one pass takes 0.5 s. The frames
    // go in before the clip is pushed to the animator, which gets a copy; frames added to `wobble`
    // later would not reach it.
    engine::SpriteAnimationClip wobble;
    wobble.name = "Wobble";
    wobble.fps = 4.0f;
    wobble.frames.push_back({b.art, b.art->GetSpriteIdByName("wobzel-icon")});
    wobble.frames.push_back({b.art, b.art->GetSpriteIdByName("wobzel-icon-b")});
    animator->clips.push_back(wobble);
    animator->playAutomatically = true;
    engine::GameObject* bike =
        b.SpriteObject("BikeIcon", parallax, {-820.0f, -860.0f}, "bike-frame", EndOrder + 4);
    bike->transform()->SetLocalEulerAngles({0.0f, 0.0f, 8.0f});
    manager->bikeIcon = bike->transform();
    // The bike is layered by order: rocket at + 3, frame at + 4, wheels at + 5, with the character
    // at + 6 in front of it all. As children of the bike, rocket and wheels follow its tilt and
    // its flight.
    engine::GameObject* rocket = b.SpriteObject("Rocket", bike, {-40.0f, 90.0f}, "Rocket_1_01", EndOrder + 3);
    // Unlike the wheels, the rocket starts hidden, so the bike shows none until it is switched on.
    rocket->SetActive(false);
    manager->bikeRocket = rocket->transform();
    // The front wheel is added first, so index 0 of `bikeWheels` is the front one at x 150 and
    // index 1 the back one at x -150.
    for (const auto& [name, x] : {std::pair{"Wheel-Front", 150.0f}, std::pair{"Wheel-Back", -150.0f}}) {
        engine::GameObject* wheel = b.SpriteObject(name, bike, {x, -60.0f}, "Wheel_0", EndOrder + 5);
        manager->bikeWheels.emplace_back(wheel->GetComponent<engine::ToolkitSprite>());
    }

    engine::GameObject* header =
        b.SpriteObject("Header", screen, {250.0f, 315.0f}, "header-banner", EndOrder);
    manager->headerBanner = header->transform();
    // The object name matters here: UpdateTally picks the number's format from it, so renaming one
    // of the count texts changes how it is written.
    manager->distanceText = b.Text("DistanceText", header, {-40.0f, 0.0f}, 4.0f,
                                   engine::TextAnchor::MiddleCenter, Ink, EndOrder + 1, "0");
    b.Text("Unit", header, {420.0f, -20.0f}, 2.0f, engine::TextAnchor::MiddleCenter, Ink, EndOrder + 1, "ft");

    // The header hangs on the screen at x 250, and what hangs here at x 0 also ends up at 250, so
    // the banner and the totals panel share one vertical axis. Change both values together.
    engine::GameObject* center = b.Object("Center", screen, {250.0f, 0.0f});
    // The reveal turns the run's "+N" white; it lies over the sky, so it is ringed in ink.
    engine::TextMesh* starText =
        HudBuilder::Outlined(b.Text("StarText", center, {60.0f, -705.0f}, 3.0f,
                                    engine::TextAnchor::MiddleCenter, Ink, EndOrder + 2, "+0"),
                             Ink);
    // The star is a child of the count, so it moves and disappears with it.
    engine::GameObject* starIcon =
        b.SpriteObject("StarIcon", starText->gameObject(), {-200.0f, 0.0f}, "end-star", EndOrder + 3);
    auto* placement = starIcon->AddComponent<StarEndPosition>();
    placement->Target = starText;
    placement->Offset = -90.0f;
    manager->starText = starText;
    manager->starTextIcon = starIcon->transform();
    manager->stars1 =
        b.SpriteObject("Stars1", center, {-420.0f, -640.0f}, "sparkle", EndOrder + 2)->transform();
    manager->stars2 =
        b.SpriteObject("Stars2", center, {420.0f, -770.0f}, "sparkle", EndOrder + 2)->transform();
    engine::TappableItem* share =
        b.Button("ShareEndButton", center, {0.0f, -705.0f}, "share-button", EndOrder + 2, "SHARE");
    // The button lies at the same height as the run's star count (-705) and would cover it, so it
    // stays off until DoShowShare swaps the two.
    share->gameObject()->SetActive(false);
    manager->shareEndButton = share->transform();

    engine::GameObject* container =
        b.SpriteObject("Container", center, {0.0f, 250.0f}, "totals-panel", EndOrder);
    manager->totals = container->transform();
    b.Text("BestLabel", container, {-250.0f, 70.0f}, 1.8f, engine::TextAnchor::MiddleCenter, Ink,
           EndOrder + 1, "BEST");
    manager->bestDistanceText = b.Text("BestDistanceText", container, {-250.0f, -30.0f}, 2.2f,
                                       engine::TextAnchor::MiddleCenter, Ink, EndOrder + 1, "0");
    b.Text("TotalLabel", container, {250.0f, 70.0f}, 1.8f, engine::TextAnchor::MiddleCenter, Ink,
           EndOrder + 1, "STARS");
    manager->totalStarText = b.Text("TotalStarText", container, {250.0f, -30.0f}, 2.2f,
                                    engine::TextAnchor::MiddleCenter, Ink, EndOrder + 1, "0");
    engine::GameObject* totalIcon =
        b.SpriteObject("StarIcon", container, {430.0f, -30.0f}, "end-star", EndOrder + 2);
    // The same sprite as the run's star, made smaller to suit the smaller number beside it.
    totalIcon->transform()->SetLocalScale({0.6f, 0.6f, 1.0f});
    manager->totalStarIcon = totalIcon->transform();

    // The button row sits between the totals panel and the bottom edge, with the video button's star box.
    engine::GameObject* bottom = b.Object("Bottom", screen, {0.0f, BottomY});
    auto* maker = screen->AddComponent<EndButtonMaker>();
    // The maker takes the template by its sprite, so this relies on the button's own object
    // carrying a ToolkitSprite, not just a child of it.
    maker->buttonTemplate = BuildButtonTemplate(b, bottom)->GetComponent<engine::ToolkitSprite>();
    maker->buttonParent = bottom->transform();
    // The continue button is the screen's own, not the economy's: the first-drop hand points at it and
    // lets only it through, so it must be there whatever row the economy (or an old saved copy of it)
    // asks for. It leads to the store, right of the totals, above the row's end.
    manager->continueButton = b.Button("ContinueButton", bottom, ContinueAt, "NextButtonBig", EndOrder + 10);

    // The hand sits beside the buttons it points at, so their local positions are its own.
    engine::GameObject* hand = b.Object("TutorialHand", bottom, {0.0f, 0.0f});
    // The sprite component is added by hand because SpriteObject would look the name up in the end
    // screens' art, while this picture is in the HUD's collection.
    auto* handSprite = hand->AddComponent<engine::ToolkitSprite>();
    handSprite->SetSprite(hudArt, "hand-tap-a");
    // Above the row's buttons and their badges (up to + 14), so the hand is not hidden by what it
    // points at.
    handSprite->SetSortingOrder(EndOrder + 20);
    hand->SetActive(false);
    manager->TutorialHand = hand;
    screen->SetActive(false);
    return screen;
}

// Both popups pass PopupOrder, one below their panel's PopupOrder + 1, so the sheet darkens
// everything under the popup but not the panel. The callers keep its Renderer, which lets the
// sheet fade apart from the panel.
engine::GameObject* AddFade(HudBuilder& b, engine::GameObject* popup, int order)
{
    engine::GameObject* fade = b.SpriteObject("Fade", popup, {0.0f, 0.0f}, "fade", order);
    fade->transform()->SetLocalScale({DimStretch, DimStretch, 1.0f});
    // The sheet swallows touches meant for what lies under the popup; it sits behind the popup's own
    // buttons, as the nearest tap box takes a touch.
    fade->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    fade->AddComponent<engine::TapCollider>();
    return fade;
}

// The title, the poster and both buttons are children of "Screen", so moving the stored `screen`
// transform carries them all while the dark sheet, its sibling, stays in place.
engine::GameObject* BuildVideoScreen(HudBuilder& b, engine::GameObject* parent)
{
    engine::GameObject* popup = b.Object("VideoScreenTemplate", parent, {0.0f, 0.0f});
    auto* parts = popup->AddComponent<VideoScreenParts>();
    parts->fade = AddFade(b, popup, PopupOrder)->GetComponent<engine::Renderer>();
    engine::GameObject* inner = b.Object("Parallax", popup, {0.0f, 0.0f});
    b.Object("Container", inner, {0.0f, 0.0f});
    engine::GameObject* screen =
        b.SpriteObject("Screen", popup, {0.0f, 0.0f}, "episode-panel", PopupOrder + 1);
    parts->screen = screen->transform();
    b.Text("Title", screen, {0.0f, 290.0f}, 2.0f, engine::TextAnchor::MiddleCenter, Ink, PopupOrder + 2,
           "NEW EPISODE UNLOCKED!");
    b.SpriteObject("Poster", screen, {0.0f, 40.0f}, "episode-poster", PopupOrder + 2);
    parts->watchButton =
        b.Button("WatchVideoButton", screen, {0.0f, -270.0f}, "wide-button", PopupOrder + 2, "WATCH");
    parts->closeButton =
        b.Button("CloseVideoButton", screen, {560.0f, 360.0f}, "close-button", PopupOrder + 3);
    popup->SetActive(false);
    return popup;
}

// Builds one column for choosing an initial. The wheels use the same child names, so a part can
// only be found by name within its own wheel; InitialScrollBox gets handles to its parts instead.
// The arrows have no SetButtonAction entry, because they belong to the wheel and not to the HUD
// controller.
void BuildWheel(HudBuilder& b, engine::GameObject* parent, const char* name, float x)
{
    engine::GameObject* wheelObject = b.Object(name, parent, {x, -40.0f});
    auto* wheel = wheelObject->AddComponent<InitialScrollBox>();
    engine::TappableItem* window =
        b.Button("Area", wheelObject, {0.0f, 0.0f}, "wheel-window", PopupOrder + 2);
    // The scroll area sits on the window button itself, so the object that takes the touch is also
    // the one that scrolls. Only what hangs under "Content" moves with it.
    auto* area = window->gameObject()->AddComponent<engine::ScrollableArea>();
    area->scrollAxis = engine::ScrollAxis::Vertical;
    engine::GameObject* content = b.Object("Content", window->gameObject(), {0.0f, 0.0f});
    area->SetContentContainer(content);
    area->SetVisibleAreaLength(350.0f);
    engine::TextMesh* letter = b.Text("Letter", wheelObject, {0.0f, 0.0f}, 3.2f,
                                      engine::TextAnchor::MiddleCenter, Ink, PopupOrder + 3, "A");
    // A pattern for the wheel's letters, not a letter of the wheel: it hangs beside the window,
    // outside the scrolled content, and stays hidden.
    letter->gameObject()->SetActive(false);
    engine::TappableItem* up = b.Button("UpButton", wheelObject, {0.0f, 270.0f}, "letter-up", PopupOrder + 3);
    engine::TappableItem* down =
        b.Button("DownButton", wheelObject, {0.0f, -270.0f}, "letter-down", PopupOrder + 3);
    // The whole object is turned half a circle, so anything hung under this button would stand on
    // its head too.
    down->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    wheel->UpButton = up;
    wheel->DownButton = down;
    wheel->ScrollArea = area;
    wheel->LetterTemplate = letter;
}

// Laid out like the episode popup: the sheet hangs on the root and everything else on the
// container, which can then move alone. The share and close buttons need names of their own, since
// a name shared with another screen's button would also share its action.
engine::GameObject* BuildHighscoreScreen(HudBuilder& b, engine::GameObject* parent)
{
    engine::GameObject* popup = b.Object("HighscoreTemplate", parent, {0.0f, 0.0f});
    auto* parts = popup->AddComponent<HighscorePanel>();
    parts->fade = AddFade(b, popup, PopupOrder)->GetComponent<engine::Renderer>();
    engine::GameObject* parallax = b.Object("Parallax", popup, {0.0f, 0.0f});
    engine::GameObject* container =
        b.SpriteObject("Container", parallax, {0.0f, 0.0f}, "panel-large", PopupOrder + 1);
    parts->container = container->transform();
    b.Text("Title", container, {0.0f, 470.0f}, 2.0f, engine::TextAnchor::MiddleCenter, Ink, PopupOrder + 2,
           "NEW BEST!");
    parts->distanceText = b.Text("DistanceText", container, {-380.0f, 370.0f}, 3.0f,
                                 engine::TextAnchor::MiddleCenter, Ink, PopupOrder + 2, "0");
    b.Text("Unit", container, {-160.0f, 355.0f}, 1.6f, engine::TextAnchor::MiddleCenter, Ink, PopupOrder + 2,
           "ft");
    b.Text("Prompt", container, {360.0f, 370.0f}, 1.8f, engine::TextAnchor::MiddleCenter, Ink, PopupOrder + 2,
           "YOUR INITIALS");
    // HighscorePanel gets no handles to the wheels here, so the names "Scroll1" to "Scroll3" are
    // what gives the initials their order from left to right.
    BuildWheel(b, container, "Scroll1", -300.0f);
    BuildWheel(b, container, "Scroll2", 0.0f);
    BuildWheel(b, container, "Scroll3", 300.0f);
    parts->submitButton =
        b.Button("SubmitButton", container, {-260.0f, -440.0f}, "wide-button", PopupOrder + 2, "SUBMIT");
    parts->shareButton =
        b.Button("ShareScoreButton", container, {260.0f, -440.0f}, "share-button", PopupOrder + 2, "SHARE");
    parts->closeButton =
        b.Button("CloseHighscoreButton", container, {700.0f, 500.0f}, "close-button", PopupOrder + 3);
    popup->SetActive(false);
    return popup;
}

// The sound settings tray: a holder that opens from a toggle, with the music, effects and vibration
// switches. It waits hidden until the end buttons come.
engine::GameObject* BuildSoundTray(HudBuilder& b, engine::GameObject* parent)
{
    engine::GameObject* tray = b.Object("SoundTray", parent, {140.0f, -140.0f});
    engine::GameObject* holder = b.SpriteObject("Holder", tray, {0.0f, 0.0f}, "tray-holder", EndOrder + 30);
    auto* audio = tray->AddComponent<AudioTray>();
    audio->soundTrayHolder = holder;
    // Both places are relative to the tray. With the tray at x 140 from the corner, the holder
    // lies at 140 - 200 = -60 when in and at 140 + 210 = 350 when out.
    audio->soundTrayInPos = {-200.0f, 0.0f};
    audio->soundTrayOutPos = {210.0f, 0.0f};
    // The open and close toggles share one spot and one draw order, so they are meant to be shown
    // in turn, not together.
    engine::TappableItem* open = b.Button("SoundTrayOpen", tray, {0.0f, 0.0f}, "tray-toggle", EndOrder + 33);
    b.SpriteObject("TrayToggleCircle", open->gameObject(), {40.0f, 40.0f}, "tray-circle", EndOrder + 34);
    engine::TappableItem* close =
        b.Button("SoundTrayClose", tray, {0.0f, 0.0f}, "tray-toggle", EndOrder + 33);
    audio->openButton = open;
    audio->closeButton = close;
    struct Toggle {
        const char* name;
        const char* icon;
        float x;
        engine::Handle<engine::TappableItem>* slot;
    };
    // Each entry carries the address of the AudioTray handle it fills, so one loop can build and
    // store all three switches. They stand 140 apart and start with the "on" face whatever the
    // player's settings are.
    for (const Toggle& toggle : {Toggle{"MuteMusicButton", "music-icon", -60.0f, &audio->musicButton},
                                 Toggle{"MuteSFXButton", "sfx-icon", 80.0f, &audio->sfxButton},
                                 Toggle{"VibrateButton", "vibrate-icon", 220.0f, &audio->vibrateButton}}) {
        engine::TappableItem* button =
            b.Button(toggle.name, holder, {toggle.x, 0.0f}, "sound-circle-on", EndOrder + 31);
        b.SpriteObject("Icon", button->gameObject(), {0.0f, 0.0f}, toggle.icon, EndOrder + 32);
        *toggle.slot = button;
    }
    // The slide ends where the tray was built, at (140, -140), after coming 440 units from the
    // left. If the tray's place changes, `endPos` has to change with it.
    auto* slide = tray->AddComponent<RemoveAdsAnimate>();
    slide->startPos = {-300.0f, -140.0f, 0.0f};
    slide->endPos = {140.0f, -140.0f, 0.0f};
    tray->SetActive(false);
    return tray;
}

} // namespace

// Builds each template before handing it over, then registers the actions of its buttons. The
// row's buttons do not exist yet at this point; their actions wait under the names the row will
// use.
void EndScreenScene::BuildEndScreens(HudBuilder& hud, GameUIManager& manager, engine::GameObject* upperLeft)
{
    // Shares the HUD's engine but looks sprite names up in the end screens' art. The wobble clip
    // uses `b.art` directly, so this collection must have been loaded.
    HudBuilder b{hud.eng, hud.eng.Service<engine::SpriteLibrary>().Collection(EndArt)};
    manager.EndScreenTemplate = BuildEndScreen(b, manager.TopContainer->gameObject(), hud.art);
    // The end screen's row of buttons (EndButtonMaker names them after the economy's button order),
    // its share button and its continue button, which alone passes the first-drop hint.
    manager.SetButtonAction("HomeButton", {&GameUIManager::GoHome});
    manager.SetButtonAction("RestartButton", {&GameUIManager::RestartRun});
    manager.SetButtonAction("StoreButton", {&GameUIManager::GoToStore});
    manager.SetButtonAction("TheatreButton", {&GameUIManager::GoToTheatre});
    manager.SetButtonAction("ShareButton", {&GameUIManager::PressShareReplay});
    manager.SetButtonAction("AdButton", {&GameUIManager::WatchEndAd});
    manager.SetButtonAction("ShareEndButton", {&GameUIManager::ShareEnd});
    // Runs the same method as "StoreButton"; what differs is the hint flag, so the plain store
    // button stays blocked during the first-drop hint while this one works.
    GameUIManager::ButtonAction next{&GameUIManager::GoToStore};
    next.passesFirstDropHint = true;
    manager.SetButtonAction("ContinueButton", std::move(next));

    engine::GameObject* popupParent = manager.MiddleContainer->gameObject();
    manager.VideoScreenTemplate = BuildVideoScreen(b, popupParent);
    // Both buttons of the episode popup pass the first-drop hint.
    GameUIManager::ButtonAction watch{&GameUIManager::WatchLatestVideo};
    watch.passesFirstDropHint = true;
    manager.SetButtonAction("WatchVideoButton", std::move(watch));
    GameUIManager::ButtonAction closeVideo{&GameUIManager::HideVideoScreen};
    closeVideo.passesFirstDropHint = true;
    manager.SetButtonAction("CloseVideoButton", std::move(closeVideo));

    manager.HighscoreTemplate = BuildHighscoreScreen(b, popupParent);
    manager.SetButtonAction("SubmitButton", {&GameUIManager::SubmitScore});
    manager.SetButtonAction("CloseHighscoreButton", {&GameUIManager::HideHighscore});
    manager.SetButtonAction("ShareScoreButton", {&GameUIManager::ShareScore});
    // With no corner to hang it on, `soundTray` is left as it was, so the controller must cope
    // without a tray.
    if (upperLeft != nullptr) {
        manager.soundTray = BuildSoundTray(b, upperLeft);
    }
}
