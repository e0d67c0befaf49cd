/*
 * Builds the strike screen's whole object tree in code: Register hands the engine builders for the
 * scene and its rows, and Build makes the camera and canvas when the scene loads. The section
 * builders below share one Builder, which carries the canvas root and its AirstrikeCanvas; they
 * create objects under the root and store pointers to the interactive ones in the AirstrikeCanvas.
 * Both pointers must therefore be set before a section runs. Section order is also drawing order,
 * since later siblings cover earlier ones. Positions are design units on a 1280x720 canvas,
 * measured from the anchor passed with them.
 */
#include "meta/airstrike/AirstrikeScene.h"

#include <memory>
#include <string>

#include "core/StringConst.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "meta/ButtonItem.h"
#include "meta/airstrike/AirstrikeCanvas.h"
#include "meta/airstrike/AirstrikeListHeader.h"
#include "meta/airstrike/AirstrikeStarCounter.h"
#include "presentation/CanvasBuild.h"
#include "presentation/Localizer.h"
#include "presentation/kivo/KivoCanvasAnimator.h"
#include "presentation/kivo/KivoLibrary.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Plain function pointers carry no default arguments, so calls through these names must pass every
// argument. Taking the address with auto also needs each function to have a single overload.
constexpr auto Child = &CanvasBuild::Child;
constexpr auto Stretch = &CanvasBuild::Stretch;
constexpr auto Place = &CanvasBuild::Place;

constexpr engine::Color Ink = AirstrikeScene::Ink;
constexpr engine::Color Snow = AirstrikeScene::Snow;
// Used for both the camera's clear colour and the full-canvas backdrop image, so the two show no
// seam.
const engine::Color Backdrop = engine::Color::FromBytes(0x2e, 0x3a, 0x5c);
const engine::Color Gold = engine::Color::FromBytes(0xff, 0xcc, 0x33);

// The machine column, the sliding views and the panels, in design units from the bottom-left.
constexpr Vec2 MaskOrigin{340, 110};
// With MaskOrigin this covers x 340 to 940 and y 110 to 580. Text views, list headers and
// viewports derive their art sizes from it, so a change here resizes them too.
constexpr Vec2 MaskSize{600, 470};
constexpr Vec2 HandSize{290, 150};
// The hand reaches from y 30 to y 180, above the mask's bottom edge at 110, so it can overlap the
// views and has to be drawn after them.
constexpr float HandY = 30.0f;
constexpr Vec2 FingerSize{170, 56};
constexpr Vec2 ProfileSize{520, 100};
constexpr Vec2 SendSize{360, 180};
// Offset from the bottom centre: 640 + 120 puts the panel's middle at x 760, so its 360 units span
// 580 to 940 and its right edge lines up with the mask's.
constexpr float SendX = 120.0f;
constexpr Vec2 DealtItSize{340, 480};
constexpr float DealtItY = -80.0f;
// Strip kept free under the rows for a view's bottom button.
constexpr float ListFooter = 70.0f;
// The header itself is drawn 4 units shorter, which leaves a gap between it and the rows'
// viewport.
constexpr float ListHeader = 64.0f;
constexpr float RowSpacing = 6.0f;

// Puts one common prefix before the name, so "Sent" becomes "Airstrike Sent", and fixes the last
// two drawing arguments for all pictures of this screen.
std::shared_ptr<engine::Sprite> Art(const std::string& name, const char* shape, Vec2 size, const char* fill,
                                    const char* shade)
{
    return CanvasBuild::Art("Airstrike " + name, shape, size, fill, shade, 5, 20);
}

// The text is looked up once, while the scene is being built; nothing here refreshes a label if
// the language changes afterwards.
std::string Say(const char* key)
{
    return Localizer::GetLocalizedString(key);
}

constexpr auto Picture = &AirstrikeScene::Picture;

// Leaves the label without a size or position: the caller has to pass its object to Stretch or
// Place.
engine::Text* Words(GameObject* parent, const char* name, const std::string& text, int size,
                    engine::Color color, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter)
{
    GameObject* object = Child(name, parent);
    object->GetOrAddComponent<engine::RectTransform>();
    engine::Text* label = CanvasBuild::Label(object, size, color);
    label->SetAlignment(anchor);
    label->SetText(text);
    return label;
}

// A placed label of a fixed size.
engine::Text* WordsAt(GameObject* parent, const char* name, const std::string& text, int size,
                      engine::Color color, Vec2 anchor, Vec2 position, Vec2 box)
{
    engine::Text* label = Words(parent, name, text, size, color);
    Place(label->gameObject(), anchor, {0.5f, 0.5f}, box, position);
    return label;
}

// The position is the button's centre relative to the anchor. The picture's raycastTarget is left
// alone, unlike on decorative pictures, because it is the surface that takes the taps.
engine::Button* ButtonAt(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                         const char* shape, const char* fill, const char* shade, const std::string& caption,
                         int fontSize)
{
    GameObject* object = Child(name, parent);
    Place(object, anchor, {0.5f, 0.5f}, size, position);
    Picture(object, name, shape, size, fill, shade);
    auto* button = object->AddComponent<engine::Button>();
    // The machine switch and the stealth button pass an empty caption, as they show their state
    // with separate "On" and "Off" objects.
    if (!caption.empty()) {
        Stretch(Words(object, "Label", caption, fontSize, Snow)->gameObject());
    }
    return button;
}

// Adds a new group each time, so call it once per object. Alpha only changes visibility; a caller
// that wants taps to pass through must clear blocksRaycasts itself.
engine::CanvasGroup* Group(GameObject* object, float alpha)
{
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}

// Lives on the stack for one Build call and owns neither pointer.
struct Builder {
    AirstrikeCanvas* screen = nullptr;
    GameObject* root = nullptr;

    // Views overlap completely, each filling the mask, and start invisible. Their index in Views
    // is the order of the calls to this method, directly or through TextView.
    GameObject* View(GameObject* mask, const char* name)
    {
        GameObject* view = Child(name, mask);
        Stretch(view);
        screen->Views.emplace_back(Group(view, 0.0f));
        return view;
    }

    // A titled view of text: the machine's introduction, off and out-of-order views.
    GameObject* TextView(GameObject* mask, const char* name, const char* title, const char* body)
    {
        GameObject* view = View(mask, name);
        Picture(view, name, "rounded", MaskSize, "cream", "sun")->raycastTarget = false;
        WordsAt(view, "Title", Say(title), 44, Ink, {0.5f, 1}, {0, -70}, {560, 80});
        WordsAt(view, "Body", Say(body), 28, Ink, {0.5f, 0.5f}, {0, -30}, {520, 220});
        return view;
    }

    // The list of a list view: "Scroll View" with the header "Top/Image" and the rows' "Viewport/Content".
    engine::ScrollRect* List(GameObject* view, const char* headerKey)
    {
        GameObject* scrollObject = Child("Scroll View", view);
        engine::RectTransform* area = Stretch(scrollObject);
        // Of the view's 470 units the scroll area keeps 400; the header then takes 64, which
        // leaves 336 for the viewport. The viewport picture below is drawn at that same height.
        area->SetOffsetMin({0, ListFooter});
        auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;

        GameObject* top = Child("Top", scrollObject);
        Place(top, {0.5f, 1}, {0.5f, 1}, {MaskSize.x, ListHeader - 4}, {0, 0});
        GameObject* header = Child("Image", top);
        Stretch(header);
        Picture(header, std::string("Header ") + headerKey, "rounded", {MaskSize.x, ListHeader - 4}, "orange",
                "sun")
            ->raycastTarget = false;
        // The header starts invisible, and its group is handed to the component on the view.
        // Nothing in this builder raises the alpha.
        view->AddComponent<AirstrikeListHeader>()->header = Group(header, 0.0f);
        Stretch(Words(header, "Text", Say(headerKey), 34, Snow)->gameObject());

        GameObject* viewport = Child("Viewport", scrollObject);
        engine::RectTransform* viewRect = Stretch(viewport);
        viewRect->SetOffsetMax({0, -ListHeader});
        // Unlike the header, this picture keeps its raycastTarget, so a drag that starts between
        // or below the rows still has something to hit.
        Picture(viewport, std::string("Viewport ") + headerKey, "rounded",
                {MaskSize.x, MaskSize.y - ListFooter - ListHeader}, "cream", "sun");
        viewport->AddComponent<engine::RectMask2D>();

        GameObject* content = Child("Content", viewport);
        // Starts with no height and hangs from its top edge, so it grows downwards as rows are
        // added and the first row stays at the top.
        engine::RectTransform* contentRect = Place(content, {0.5f, 1}, {0.5f, 1}, {MaskSize.x, 0}, {0, 0});
        auto* grid = content->AddComponent<engine::GridLayoutGroup>();
        // Rows are 64 high with a gap of 6, a step of 70. After the top padding of 6, four rows
        // end at 280, so the 336-high viewport shows four whole rows and 50 units of the fifth, a
        // hint that the list scrolls.
        grid->cellSize = AirstrikeScene::ListRowSize;
        grid->spacing = {0, RowSpacing};
        grid->padding.top = RowSpacing;
        grid->childAlignment = engine::TextAnchor::UpperCenter;
        // One fixed column makes the grid a vertical list whatever the content's width.
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 1;
        scroll->content = contentRect;
        scroll->viewport = viewRect;
        return scroll;
    }
};

// Fills the left column. Everything hangs directly under the root, anchored to its left corners,
// so it stays at the left edge when the canvas gets wider.
void BuildMachine(Builder& b)
{
    AirstrikeCanvas& s = *b.screen;
    s.HomeBtn =
        ButtonAt(b.root, "HomeBtn", {0, 1}, {50, -45}, {70, 70}, "circle", "sky", "ocean", "HOME", 18);

    engine::Button* machineSwitch =
        ButtonAt(b.root, "SwitchBtn", {0, 0}, {180, 590}, {200, 90}, "capsule", "stone", "night", "", 0);
    s.SwitchBtn = machineSwitch;
    // "On" and "Off" both fill the switch and are both built switched on. No choice is made here,
    // so the machine's state has to be applied after the build.
    GameObject* on = Child("On", machineSwitch->gameObject());
    Stretch(on);
    GameObject* onKnob = Child("Knob", on);
    // The 80-unit knob in a 90-unit switch leaves 5 above and below, and the inset of 5 matches
    // that at the side. "Off" mirrors knob and label.
    Place(onKnob, {1, 0.5f}, {1, 0.5f}, {80, 80}, {-5, 0});
    Picture(onKnob, "Switch On", "circle", {80, 80}, "grass", "forest")->raycastTarget = false;
    WordsAt(on, "Label", "ON", 34, Snow, {0, 0.5f}, {60, 0}, {100, 60});
    GameObject* off = Child("Off", machineSwitch->gameObject());
    Stretch(off);
    GameObject* offKnob = Child("Knob", off);
    Place(offKnob, {0, 0.5f}, {0, 0.5f}, {80, 80}, {5, 0});
    Picture(offKnob, "Switch Off", "circle", {80, 80}, "berry", "cherry")->raycastTarget = false;
    WordsAt(off, "Label", "OFF", 34, Snow, {1, 0.5f}, {-60, 0}, {100, 60});

    GameObject* pump = Child("KivoPump", b.root);
    Place(pump, {0, 0}, {0.5f, 0.5f}, {220, 260}, {165, 230});
    // The pump only shows; taps go to the switch and the hand around it.
    Group(pump, 1.0f)->blocksRaycasts = false;
    s.KivoPump = engine::Engine::Current().Service<KivoLibrary>().AddCanvasAnimator(*pump, "AirstrikePump");
}

// The finger and the cover are children of the hand, so moving the hand carries them along.
void BuildHand(Builder& b)
{
    GameObject* hand = Child("Hand", b.root);
    // The pivot is the bottom-right corner, so the x here is the hand's right edge, and the hand
    // extends 290 units to the left of it.
    b.screen->Hand = Place(hand, {0, 0}, {1, 0}, HandSize, {AirstrikeCanvas::HiddenHandX, HandY});
    Picture(hand, "Hand", "rounded", HandSize, "cream", "orange")->raycastTarget = false;

    GameObject* finger = Child("Finger", hand);
    b.screen->HandFinger = Place(finger, {0, 0}, {1, 0.5f}, FingerSize,
                                 {AirstrikeCanvas::RestFingerX, AirstrikeCanvas::RestFingerY});
    // The finger keeps its raycastTarget while the hand's picture gives it up, so a touch on the
    // palm does not count as one on the lever.
    Picture(finger, "Finger", "capsule", FingerSize, "cream", "orange");
    finger->AddComponent<engine::Button>();
    b.screen->FingerItem = finger->AddComponent<ButtonItem>();

    GameObject* cover = Child("Cover", hand);
    Place(cover, {0, 0}, {0.5f, 0.5f}, {150, 50}, {AirstrikeCanvas::RestFingerX - 60, 125});
    engine::CanvasGroup* coverGroup = Group(cover, 1.0f);
    // Set on the group so that it covers the label as well as the picture: touches on the cover
    // reach the finger beneath.
    coverGroup->blocksRaycasts = false;
    b.screen->HandCover = coverGroup;
    Picture(cover, "Cover", "rounded", {150, 50}, "sun", "orange")->raycastTarget = false;
    Stretch(Words(cover, "Text", Say("airstrike-pull"), 26, Ink)->gameObject());
}

// The name label is created empty; its pointer goes to the screen, which supplies the text.
void BuildNameView(Builder& b, GameObject* mask)
{
    GameObject* view = b.View(mask, "NameCreateView");
    Picture(view, "NameCreateView", "rounded", MaskSize, "cream", "sun")->raycastTarget = false;
    WordsAt(view, "Title", Say("airstrike-name-title"), 40, Ink, {0.5f, 1}, {0, -70}, {560, 80});
    GameObject* box = Child("NameBox", view);
    // Shifted left to make room for the edit button: the box ends at 190 right of the middle, and
    // the 70-unit button centred at 235 begins at 200.
    Place(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {440, 90}, {-30, 40});
    Picture(box, "NameBox", "rounded", {440, 90}, "snow", "stone")->raycastTarget = false;
    b.screen->NameCreateText = Words(box, "NameCreateText", "", 40, Ink);
    Stretch(b.screen->NameCreateText->gameObject());
    // First entry of EditBtns; the profile panel's button follows as the second, because
    // BuildViews runs before BuildPanels.
    b.screen->EditBtns.emplace_back(
        ButtonAt(view, "EditBtn", {0.5f, 0.5f}, {235, 40}, {70, 70}, "circle", "sky", "ocean", "EDIT", 18));
    // The confirm button sits in the middle of the bottom of the screen.
    b.screen->ConfirmBtn = ButtonAt(view, "ConfirmBtn", {0.5f, 0}, {0, 50}, {260, 80}, "capsule", "grass",
                                    "forest", Say("airstrike-confirm"), 36);
}

// A text view with a button added on top. Its button is the first entry of InviteBtns, and the
// friends view adds the second.
void BuildInviteView(Builder& b, GameObject* mask)
{
    GameObject* view = b.TextView(mask, "InviteView", "airstrike-invite-title", "airstrike-invite-body");
    b.screen->InviteBtns.emplace_back(ButtonAt(view, "InviteBtn", {0.5f, 0}, {0, 80}, {280, 90}, "capsule",
                                               "sky", "ocean", Say("airstrike-invite"), 38));
}

void BuildFriendsView(Builder& b, GameObject* mask)
{
    GameObject* view = b.View(mask, "FriendsView");
    b.screen->FriendScroller = b.List(view, "airstrike-friends-title");
    // Comes after the list among the siblings, so it is drawn over the rows' area. It is built
    // switched on, and the screen keeps the pointer to control it.
    b.screen->WaitingText =
        WordsAt(view, "WaitingText", Say("airstrike-waiting"), 28, Ink, {0.5f, 0.5f}, {0, 20}, {500, 160});
    // Centred at 32 and 56 high, it covers 4 to 60 and so stays inside the 70-unit footer below
    // the rows.
    b.screen->InviteBtns.emplace_back(ButtonAt(view, "InviteBtn", {0.5f, 0}, {0, 32}, {260, 56}, "capsule",
                                               "sky", "ocean", "+ " + Say("airstrike-invite"), 28));
}

void BuildFartsView(Builder& b, GameObject* mask)
{
    GameObject* view = b.View(mask, "FartsView");
    b.screen->FartScroller = b.List(view, "airstrike-farts-title");
    // Anchored to the right corner of the same footer strip, with a margin of 10 to the view's
    // edge.
    b.screen->BackBtn = ButtonAt(view, "BackBtn", {1, 0}, {-80, 32}, {140, 56}, "capsule", "stone", "night",
                                 Say("airstrike-back"), 28);
}

void BuildViews(Builder& b)
{
    GameObject* mask = Child("Mask", b.root);
    // Anchor and pivot are both the bottom-left corner, so MaskOrigin is the mask's own corner and
    // not its centre.
    b.screen->Mask = Place(mask, {0, 0}, {0, 0}, MaskSize, MaskOrigin);
    // Clips the views to the mask, so one that slides out disappears at the edge instead of
    // crossing the machine or the panels.
    mask->AddComponent<engine::RectMask2D>();
    // The order of these calls fixes the indices in Views: intro 0, off 1, broken 2, name 3,
    // invite 4, friends 5, farts 6. Code that picks a view by index depends on it, so reordering
    // or inserting a call shifts the numbers.
    b.TextView(mask, "IntroView", "airstrike-intro-title", "airstrike-intro-body");
    b.TextView(mask, "OffView", "airstrike-off-title", "airstrike-off-body");
    b.TextView(mask, "BrokenView", "airstrike-broken-title", "airstrike-broken-body");
    BuildNameView(b, mask);
    BuildInviteView(b, mask);
    BuildFriendsView(b, mask);
    BuildFartsView(b, mask);
}

// The three panels here start with alpha 0; the screen holds their groups to fade them in.
void BuildPanels(Builder& b)
{
    AirstrikeCanvas& s = *b.screen;
    GameObject* profile = Child("ProfilePanel", b.root);
    // Built where it shows; the screen hides it at the start.
    Place(profile, {0.5f, 1}, {0.5f, 1}, ProfileSize, {0, AirstrikeCanvas::ShownProfileY});
    Picture(profile, "ProfilePanel", "rounded", ProfileSize, "sky", "ocean")->raycastTarget = false;
    s.ProfilePanel = Group(profile, 0.0f);
    // Moved 30 left for the edit button: the text box ends 170 right of the middle, and the button
    // begins at 178.
    WordsAt(profile, "Caption", Say("airstrike-profile-caption"), 20, Snow, {0.5f, 1}, {-30, -18}, {400, 26});
    s.ProfileNameText = WordsAt(profile, "ProfileNameText", "", 36, Snow, {0.5f, 0}, {-30, 34}, {400, 50});
    s.EditBtns.emplace_back(
        ButtonAt(profile, "EditBtn", {1, 0.5f}, {-50, 0}, {64, 64}, "circle", "sun", "orange", "EDIT", 18));

    GameObject* send = Child("SendPanel", b.root);
    // Built at its hidden height, unlike the profile and log panels, which are built where they
    // show.
    Place(send, {0.5f, 0}, {0.5f, 0}, SendSize, {SendX, AirstrikeCanvas::HiddenSendY});
    Picture(send, "SendPanel", "rounded", SendSize, "stone", "night")->raycastTarget = false;
    s.SendPanel = Group(send, 0.0f);
    s.SendBtn = ButtonAt(send, "SendBtn", {0.5f, 1}, {0, -54}, {300, 80}, "capsule", "berry", "cherry",
                         Say("airstrike-send"), 40);

    GameObject* dealtIt = Child("DealtItPanel", b.root);
    // The pivot is the middle of the right edge, so the x is where that edge lies, counted from
    // the canvas centre.
    Place(dealtIt, {0.5f, 0.5f}, {1, 0.5f}, DealtItSize, {AirstrikeCanvas::ShownDealtItX, DealtItY});
    Picture(dealtIt, "DealtItPanel", "rounded", DealtItSize, "night", "ink")->raycastTarget = false;
    s.DealtItPanel = Group(dealtIt, 0.0f);
    WordsAt(dealtIt, "Title", Say("airstrike-dealt-it"), 32, Gold, {0.5f, 1}, {-10, -32}, {300, 50});
    GameObject* log = Child("Scroll View", dealtIt);
    engine::RectTransform* logArea = Stretch(log);
    // The margins take 14 + 26 from the width and 14 + 62 from the height, leaving 300 by 404. The
    // picture's size below subtracts the same 40 and 76, so change them together. The width equals
    // that of a log row.
    logArea->SetOffsetMin({14, 14});
    logArea->SetOffsetMax({-26, -62});
    log->AddComponent<engine::RectMask2D>();
    Picture(log, "Log", "rect", {DealtItSize.x - 40, DealtItSize.y - 76}, "ink", "night");
    // The scroll object does its own clipping, so there is no separate viewport object as in List.
    auto* scroll = log->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    GameObject* content = Child("Content", log);
    scroll->content = Place(content, {0.5f, 1}, {0.5f, 1}, {AirstrikeScene::LogRowSize.x, 0}, {0, 0});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = AirstrikeScene::LogRowSize;
    // Without top padding, six rows of 64 and five gaps of 4 come to exactly the log's 404 units.
    grid->spacing = {0, 4};
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    s.NotificationScroller = scroll;
}

void BuildCorner(Builder& b)
{
    AirstrikeCanvas& s = *b.screen;
    GameObject* counter = Child("StarCounter", b.root);
    Place(counter, {1, 1}, {1, 1}, {230, 70}, {-20, -16});
    Picture(counter, "StarCounter", "capsule", {230, 70}, "night", "ink")->raycastTarget = false;
    GameObject* star = Child("Star", counter);
    Place(star, {0, 0.5f}, {0.5f, 0.5f}, {56, 56}, {38, 0});
    Picture(star, "Star", "star", {56, 56}, "sun", "orange")->raycastTarget = false;
    // Shows "0" until the counter component, which receives this label, sets a value.
    engine::Text* stars = WordsAt(counter, "Text", "0", 36, Snow, {0.5f, 0.5f}, {28, 0}, {150, 56});
    auto* starCounter = counter->AddComponent<AirstrikeStarCounter>();
    starCounter->StarText = stars;
    s.StarCounter = starCounter;

    GameObject* stealth = Child("Stealth", b.root);
    // The counter's left edge is 250 from the right side, so 262 leaves a gap of 12. Both have
    // their middle 51 below the top, which keeps them on one line.
    Place(stealth, {1, 1}, {1, 1}, {76, 76}, {-262, -13});
    s.StealthBtn =
        ButtonAt(stealth, "StealthBtn", {0.5f, 0.5f}, {0, 0}, {76, 76}, "circle", "sky", "ocean", "", 0);
    // These are siblings of the button, not its children, and come after it so that they are drawn
    // over its face. Both are built switched on.
    Stretch(Words(stealth, "On", "SND", 22, Snow)->gameObject());
    Stretch(Words(stealth, "Off", "MUTE", 20, Snow)->gameObject());

    // The last child of the root, so it covers everything else. It has no CanvasGroup, unlike the
    // other panels, and the screen gets the object itself.
    GameObject* panel = Child("StealthPanel", b.root);
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {520, 140}, {0, 0});
    Picture(panel, "StealthPanel", "rounded", {520, 140}, "night", "ink")->raycastTarget = false;
    Stretch(Words(panel, "Text", Say("airstrike-stealth-info"), 28, Snow)->gameObject());
    s.StealthPanel = panel;
}

} // namespace

// Adds a new Image, so call it once per object. The size is only the one the art is drawn at and
// does not touch the object's rectangle; callers pass the same size to both. The image is returned
// so that a caller can clear raycastTarget in the same statement.
engine::Image* AirstrikeScene::Picture(GameObject* object, const std::string& art, const char* shape,
                                       Vec2 size, const char* fill, const char* shade)
{
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(Art(art, shape, size, fill, shade));
    return image;
}

// Only stores the builders under their names; objects are made later, when the engine runs them.
// The row names are the same constants that Build gives the screen, so both sides stay in step.
void AirstrikeScene::Register(engine::Engine& eng)
{
    eng.RegisterScene(StringConst::Scenes::Airstrike, [](engine::Scene& scene) { Build(scene); });
    eng.RegisterTemplate(FriendRowTemplate, [](GameObject& root) { BuildFriendRow(root); });
    eng.RegisterTemplate(FartRowTemplate, [](GameObject& root) { BuildFartRow(root); });
    eng.RegisterTemplate(NotificationRowTemplate, [](GameObject& root) { BuildNotificationRow(root); });
}

// The scene argument is not needed, because new objects are created through the current engine.
void AirstrikeScene::Build(engine::Scene& /*scene*/)
{
    engine::Engine& eng = engine::Engine::Current();
    GameObject* cameraObject = eng.CreateObject("Airstrike Camera");
    cameraObject->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(Backdrop);
    camera->SetMain(true);

    Builder b;
    b.root = eng.CreateObject("AirstrikeCanvas");
    b.root->AddComponent<engine::Canvas>();
    // The design rectangle from the start, so everything placed in it keeps its place once the canvas fits
    // the screen.
    engine::RectTransform* rootRect = b.root->GetOrAddComponent<engine::RectTransform>();
    // With both anchors in one corner the size delta is the full size, here 1280 by 720.
    rootRect->SetAnchors({0, 0}, {0, 0});
    rootRect->SetSizeDelta({DesignWidth, DesignHeight});
    auto* scaler = b.root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {DesignWidth, DesignHeight};
    // Scale follows the height alone: a 2560x1080 screen gives 1080 / 720 = 1.5, so the canvas
    // stays 720 high and becomes about 1707 wide.
    scaler->matchWidthOrHeight = 1.0f;
    b.root->AddComponent<engine::GraphicRaycaster>();
    GameObject* backdrop = Child("Backdrop", b.root);
    Stretch(backdrop);
    auto* backdropImage = backdrop->AddComponent<engine::Image>();
    backdropImage->SetColor(Backdrop);
    backdropImage->raycastTarget = false;
    // Must exist before the section builders run, since they write into it. Its pointers are
    // complete only after BuildCorner returns.
    b.screen = b.root->AddComponent<AirstrikeCanvas>();
    b.screen->FriendTemplate = FriendRowTemplate;
    b.screen->FartTemplate = FartRowTemplate;
    b.screen->NotificationTemplate = NotificationRowTemplate;
    // No object made here shows these two sprites; they are drawn now and held by the screen.
    b.screen->SentSprite = Art("Sent", "triangle", {44, 44}, "orange", "sun");
    b.screen->ReceivedSprite = Art("Received", "diamond", {44, 44}, "mint", "grass");

    // Drawn in sibling order: the machine, the views, the hand over them, then the panels and the corner.
    BuildMachine(b);
    BuildViews(b);
    BuildHand(b);
    BuildPanels(b);
    BuildCorner(b);
}
