/*
 * Builds the sweepstakes screens in code, as object trees with no saved layout. Register gives the
 * engine a builder for the overlay, for one rules entry and for the in-run bar, and each builder
 * fills the root object it is handed. Small helpers make the recurring pieces (texts, buttons,
 * panels, flags), and the Build functions place them and store them in the fields of the view
 * components. Those components receive their references here, so a new child also needs its field
 * set. Child order matters as well, because later siblings draw over earlier ones.
 */
#include "store/sweepstakes/SweepstakesCanvasTemplate.h"

#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gameplay/RunEntryBar.h"
#include "presentation/CanvasBuild.h"
#include "store/ButtonUpDown.h"
#include "store/sweepstakes/SweepstakesBarHandle.h"
#include "store/sweepstakes/SweepstakesGameBar.h"
#include "store/sweepstakes/SweepstakesOverlayParts.h"
#include "store/sweepstakes/SweepstakesPopup.h"
#include "store/sweepstakes/SweepstakesScrollHandle.h"
#include "store/sweepstakes/SweepstakesTextShadow.h"
#include "store/sweepstakes/SweepstakesToggle.h"
#include "store/sweepstakes/SweepstakesView_Entered.h"
#include "store/sweepstakes/SweepstakesView_Rules.h"
#include "store/sweepstakes/SweepstakesView_SignUp.h"
#include "store/sweepstakes/SweepstakesView_Winner.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Short names for the shared builder functions, so the layout code below reads as a plain list of
// pieces.
constexpr auto Child = &CanvasBuild::Child;
constexpr auto Label = &CanvasBuild::Label;
constexpr auto Place = &CanvasBuild::Place;
constexpr auto Stretch = &CanvasBuild::Stretch;

// Used as both anchor and pivot, it makes a position the offset from the parent's centre to the
// child's centre, with y pointing up.
constexpr Vec2 Centre{0.5f, 0.5f};
// Seen from its centre, the panel reaches 460 to each side and 310 up and down; the positions
// inside it have to stay within that.
constexpr Vec2 PanelSize{920.0f, 620.0f};
constexpr Vec2 ButtonSize{240.0f, 80.0f};
constexpr Vec2 CloseSize{80.0f, 80.0f};
constexpr Vec2 BarSize{640.0f, 48.0f};
constexpr float DimAlpha = 0.65f;

const engine::Color Ink = engine::Color::FromBytes(0x3b, 0x2a, 0x20);
const engine::Color Snow = engine::Color::FromBytes(0xff, 0xff, 0xff);
const engine::Color Gold = engine::Color::FromBytes(0xbb, 0xac, 0x63);

// Prefixes the name, so "Panel" becomes "Sweepstakes Panel", and passes the same two last settings
// for every piece.
std::shared_ptr<engine::Sprite> Art(const std::string& name, const char* shape, Vec2 size, const char* fill,
                                    const char* shade)
{
    return CanvasBuild::Art("Sweepstakes " + name, shape, size, fill, shade, 6, 24);
}

// A centred text block. The text may be left out where the caller keeps the label for a view to
// fill.
engine::Text* TextAt(const char* name, GameObject* parent, Vec2 size, Vec2 position, int fontSize,
                     engine::Color color, const std::string& text = {})
{
    GameObject* object = Child(name, parent);
    Place(object, Centre, Centre, size, position);
    engine::Text* label = Label(object, fontSize, color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Rich text is on by default here; a label that shows typed input has to switch it off again.
    label->SetSupportRichText(true);
    label->SetText(text);
    return label;
}

// A capsule button with its caption in a stretched child, so the caption stays centred at whatever
// size the button has.
engine::Button* ButtonAt(const char* name, GameObject* parent, Vec2 size, Vec2 position, const char* fill,
                         const char* shade, const char* caption)
{
    GameObject* object = Child(name, parent);
    Place(object, Centre, Centre, size, position);
    // The fill colour goes into the art's name, so a "RulesBtn" in sky would not share a name with
    // one in another colour.
    object->AddComponent<engine::Image>()->SetSprite(
        Art(name + std::string(" ") + fill, "capsule", size, fill, shade));
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<ButtonUpDown>();
    GameObject* label = Child("Label", object);
    Stretch(label);
    engine::Text* text = Label(label, 30, Snow);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetText(caption);
    return button;
}

engine::Button* CloseAt(GameObject* panel)
{
    // The centre lies at 460 - 50 = 410 and 310 - 50 = 260, so the 80 unit button ends 10 units
    // inside the panel's top right corner.
    return ButtonAt("CloseBtn", panel, CloseSize, {PanelSize.x / 2 - 50, PanelSize.y / 2 - 50}, "berry",
                    "cherry", "X");
}

// A view: a full-screen group with a centred panel and a title; returns the panel.
GameObject* ViewPanel(const char* name, GameObject* viewport, const char* title)
{
    GameObject* view = Child(name, viewport);
    Stretch(view);
    // The group sits on the view's root and not on the panel, so one alpha covers the whole view.
    view->AddComponent<engine::CanvasGroup>();
    GameObject* panel = Child("Panel", view);
    Place(panel, Centre, Centre, PanelSize, {0, 0});
    panel->AddComponent<engine::Image>()->SetSprite(Art("Panel", "rounded", PanelSize, "night", "ocean"));
    // The title's centre is at 310 - 55 = 255, which leaves the panel free below 220.
    engine::Text* heading = TextAt("Title", panel, {700, 70}, {0, PanelSize.y / 2 - 55}, 48, Snow, title);
    // A dark copy under the title in the sweepstakes look.
    GameObject* shadow = Child("Shadow", heading->gameObject());
    Stretch(shadow);
    // The copy must keep the title's font size and alignment to line up with it; its text is not
    // set here.
    engine::Text* shadowText = Label(shadow, 48, Gold);
    shadowText->SetAlignment(engine::TextAnchor::MiddleCenter);
    shadow->AddComponent<SweepstakesTextShadow>();
    return panel;
}

// A coloured plate with a caption. It returns the object and not a component, because callers go
// on to switch it, resize it or fetch parts from it.
GameObject* Flag(const char* name, GameObject* parent, Vec2 position, const char* fill, const char* shade,
                 const char* caption)
{
    GameObject* object = Child(name, parent);
    constexpr Vec2 size{420, 70};
    Place(object, Centre, Centre, size, position);
    object->AddComponent<engine::Image>()->SetSprite(Art(name, "rounded", size, fill, shade));
    GameObject* label = Child("Text", object);
    // Stretched, so the caption follows when a caller changes the plate's size.
    Stretch(label);
    engine::Text* text = Label(label, 32, Snow);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetText(caption);
    return object;
}

// A canvas laid out for 1280 x 720 that scales with the screen height.
void ScaledCanvas(GameObject& root, int sortingOrder)
{
    root.AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {SweepstakesCanvasTemplate::ReferenceWidth,
                                   SweepstakesCanvasTemplate::ReferenceHeight};
    // 1 matches the height alone: a 2400 x 1080 screen scales by 1080 / 720 = 1.5 and is 1600
    // units wide, so a wider screen gains room at the sides and the layout keeps its height.
    scaler->matchWidthOrHeight = 1.0f;
}

void BuildSignUp(GameObject* viewport)
{
    GameObject* panel = ViewPanel("SignUpView", viewport, "Daily Drawing");
    // ViewPanel returns the panel, so its parent is the view's root; the component goes there,
    // beside the canvas group.
    auto* view = panel->parent()->AddComponent<SweepstakesView_SignUp>();
    view->DistanceText = TextAt("DistanceText", panel, {400, 60}, {0, 190}, 44, Gold);
    view->InfoText = TextAt("InfoText", panel, {820, 200}, {0, 60}, 28, Snow);

    GameObject* field = Child("EmailField", panel);
    constexpr Vec2 fieldSize{560, 70};
    // The field spans x -340 to 220 and the toggle to its right 235 to 365, which leaves a gap of
    // 15.
    Place(field, Centre, Centre, fieldSize, {-60, -90});
    field->AddComponent<engine::Image>()->SetSprite(Art("Field", "rounded", fieldSize, "snow", "stone"));
    auto* input = field->AddComponent<engine::InputField>();
    engine::Text* typed = TextAt("Text", field, {520, 60}, {0, 0}, 30, Ink);
    // An address is shown exactly as typed; with rich text on, typed tags would be taken as
    // formatting.
    typed->SetSupportRichText(false);
    engine::Text* hint =
        TextAt("Placeholder", field, {520, 60}, {0, 0}, 30, engine::Color{0.6f, 0.6f, 0.6f, 1});
    hint->SetText("Email address");
    // The input field does not find its children by name, so the typed text and the hint are both
    // assigned.
    input->textComponent = typed;
    input->placeholder = hint;
    view->EmailField = input;

    GameObject* toggle = Child("ToggleBtn", panel);
    constexpr Vec2 toggleSize{130, 70};
    Place(toggle, Centre, Centre, toggleSize, {300, -90});
    toggle->AddComponent<engine::Image>()->SetSprite(Art("Toggle", "capsule", toggleSize, "stone", "ink"));
    auto* sweepToggle = toggle->AddComponent<SweepstakesToggle>();
    // The button shares the toggle's object, so the whole 130 x 70 capsule can be pressed.
    sweepToggle->Button = toggle->AddComponent<engine::Button>();
    GameObject* on = Flag("On", toggle, {0, 0}, "grass", "forest", "On");
    // Flag makes plates of 420 x 70, so both states are cut down to the toggle's size; they lie
    // exactly on top of each other.
    on->GetComponent<engine::RectTransform>()->SetSizeDelta(toggleSize);
    GameObject* off = Flag("Off", toggle, {0, 0}, "stone", "ink", "Off");
    off->GetComponent<engine::RectTransform>()->SetSizeDelta(toggleSize);
    sweepToggle->On = on;
    sweepToggle->Off = off;
    view->ToggleBtn = sweepToggle;
    TextAt("ToggleText", panel, {300, 40}, {300, -145}, 20, Snow, "Send me news");

    // The two buttons are 240 wide and centred at 140 and -140, which leaves 40 units between
    // them.
    view->SubmitBtn = ButtonAt("SubmitBtn", panel, ButtonSize, {140, -225}, "grass", "forest", "Sign Up");
    view->RulesBtn = ButtonAt("RulesBtn", panel, ButtonSize, {-140, -225}, "sky", "ocean", "Rules");
    view->CloseBtn = CloseAt(panel);
}

void BuildEntered(GameObject* viewport)
{
    GameObject* panel = ViewPanel("EnteredView", viewport, "You're Signed Up!");
    auto* view = panel->parent()->AddComponent<SweepstakesView_Entered>();
    view->DistanceText = TextAt("DistanceText", panel, {400, 60}, {0, 190}, 44, Gold);
    TextAt("DistanceLabel", panel, {700, 40}, {0, 145}, 26, Snow, "feet in one run enters today's drawing");

    GameObject* bar = Child("Bar", panel);
    // The bar is the parent of both the fill and the handle, so they move with it.
    Place(bar, Centre, Centre, BarSize, {0, 80});
    bar->AddComponent<engine::Image>()->SetSprite(Art("BarBack", "capsule", BarSize, "ink", "night"));
    GameObject* fill = Child("BarFill", bar);
    Stretch(fill);
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->SetSprite(Art("BarFill", "capsule", BarSize, "sun", "orange"));
    // A filled image keeps its full rectangle and only draws part of it, so the fill's edge must
    // be worked out from the fill amount, as SweepstakesBarHandle does.
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    view->BarFill = fillImage;
    GameObject* handle = Child("Handle", bar);
    // Anchored to the bar's left edge, because SweepstakesBarHandle writes x as a distance from
    // there.
    Place(handle, {0, 0.5f}, Centre, {60, 60}, {0, 0});
    handle->AddComponent<engine::Image>()->SetSprite(Art("Handle", "star", {60, 60}, "sun", "orange"));
    auto* barHandle = handle->AddComponent<SweepstakesBarHandle>();
    barHandle->barImg = fillImage;
    barHandle->barRT = bar->GetComponent<engine::RectTransform>();
    // On the 640 wide bar the star's centre therefore travels from 10 to 630.
    barHandle->Padding = 10.0f;

    // The label and the time share one parent, so the view can switch both through its Timer
    // field.
    GameObject* timer = Child("Timer", panel);
    Place(timer, Centre, Centre, {600, 90}, {0, -10});
    TextAt("TimerLabel", timer, {600, 36}, {0, 25}, 24, Snow, "Next drawing in");
    // Starts on the view's own marker for an unset time, so no made-up countdown shows before the
    // first real value.
    view->TimeText =
        TextAt("TimeText", timer, {400, 50}, {0, -18}, 40, Gold, SweepstakesView_Entered::UnsetTime);
    view->Timer = timer;
    // Takes the same place as the timer, so the two would overlap if shown together. The view gets
    // the object and not the text, since the wording is fixed.
    view->SuccessText =
        TextAt("SuccessText", panel, {800, 60}, {0, -10}, 30, Snow, "You're entered in today's drawing!")
            ->gameObject();
    // The three flags share one spot and would cover each other, so only one should be active at a
    // time.
    view->YouDidIt = Flag("YouDidIt", panel, {0, -90}, "grass", "forest", "You did it!");
    view->AlmostThere = Flag("AlmostThere", panel, {0, -90}, "orange", "dirt", "Almost there!");
    view->KeepGoing = Flag("KeepGoing", panel, {0, -90}, "sky", "ocean", "Keep going!");

    // Three 240 wide buttons at -300, 0 and 300 leave gaps of 60 and end at 420, inside the
    // panel's 460.
    view->PlayBtn = ButtonAt("PlayBtn", panel, ButtonSize, {0, -225}, "grass", "forest", "Play");
    view->RulesBtn = ButtonAt("RulesBtn", panel, ButtonSize, {-300, -225}, "sky", "ocean", "Rules");
    view->OptOutBtn = ButtonAt("OptOutBtn", panel, ButtonSize, {300, -225}, "stone", "ink", "Opt Out");
    view->CloseBtn = CloseAt(panel);
}

void BuildWinner(GameObject* viewport)
{
    GameObject* panel = ViewPanel("WinnerView", viewport, "You Won!");
    auto* view = panel->parent()->AddComponent<SweepstakesView_Winner>();
    // Left empty here; the view holds the reference through which the text is filled.
    view->InfoText = TextAt("InfoText", panel, {820, 220}, {0, 40}, 32, Snow);
    view->RulesBtn = ButtonAt("RulesBtn", panel, ButtonSize, {-140, -225}, "sky", "ocean", "Rules");
    view->OptOutBtn = ButtonAt("OptOutBtn", panel, ButtonSize, {140, -225}, "stone", "ink", "Opt Out");
    view->CloseBtn = CloseAt(panel);
}

void BuildRules(GameObject* viewport)
{
    GameObject* panel = ViewPanel("RulesView", viewport, "Official Rules");
    auto* view = panel->parent()->AddComponent<SweepstakesView_Rules>();
    // The same name under which Register files BuildRulesItem, so the list and its entries have to
    // change together.
    view->SweepstakesRulesItemPrefab = SweepstakesCanvasTemplate::RulesItemTemplate;

    GameObject* scrollObject = Child("Scroll View", panel);
    constexpr Vec2 scrollSize{840, 400};
    Place(scrollObject, Centre, Centre, scrollSize, {0, 0});
    scrollObject->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.2f});
    // Clips the entries to the 840 x 400 window while the content behind it is longer.
    scrollObject->AddComponent<engine::RectMask2D>();
    auto* scroll = scrollObject->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = Child("Content", scrollObject);
    auto* contentRect = content->AddComponent<engine::RectTransform>();
    // Anchored along the window's top edge with the pivot at the top, so added height grows
    // downward and the first entry stays in place.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    // With stretched anchors a width of 0 means the window's full width; the height starts as one
    // window.
    contentRect->SetSizeDelta({0, scrollSize.y});
    auto* column = content->AddComponent<engine::GridLayoutGroup>();
    // The grid sets the size of its entries: 840 - 20 = 820 wide, the width BuildRulesItem lays
    // its texts out for.
    column->cellSize = {scrollSize.x - 20, SweepstakesCanvasTemplate::RulesItemHeight};
    column->spacing = {0, SweepstakesCanvasTemplate::RulesItemGap};
    // One fixed column turns the grid into a vertical list.
    column->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    column->constraintCount = 1;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    scroll->content = contentRect;
    view->ScrollView = scroll;
    // The button's top is at -250 + 40 = -210, just below the list's lower edge at -200.
    view->BackBtn = ButtonAt("BackBtn", panel, ButtonSize, {0, -250}, "sky", "ocean", "Back");

    // The track beside the list with its handle.
    GameObject* track = Child("ScrollTrack", panel);
    // The centre is at 420 + 22 = 442, so the 16 wide track spans 434 to 450, between the list and
    // the panel's edge.
    engine::RectTransform* trackRect =
        Place(track, Centre, Centre, {16, scrollSize.y}, {scrollSize.x / 2 + 22, 0});
    track->AddComponent<engine::Image>()->SetSprite(
        Art("ScrollTrack", "capsule", {16, scrollSize.y}, "ink", "night"));
    GameObject* knob = Child("Handle", track);
    // Anchored to the bottom of the track, so its position is measured upward from there.
    Place(knob, {0.5f, 0}, Centre, {30, 30}, {0, 0});
    knob->AddComponent<engine::Image>()->SetSprite(Art("ScrollKnob", "circle", {30, 30}, "sun", "orange"));
    auto* scrollHandle = knob->AddComponent<SweepstakesScrollHandle>();
    scrollHandle->scrollBar = scroll;
    scrollHandle->scrollBarRT = trackRect;
    // Half of the knob's 30 units.
    scrollHandle->Padding = 15.0f;
}

// A dark sheet over the whole canvas with one caption. Both the group and the caption go into the
// overlay parts, since no component of its own holds them.
void BuildLoader(GameObject& root, SweepstakesOverlayParts& parts)
{
    GameObject* loader = Child("Loader", &root);
    Stretch(loader);
    parts.loader = loader->AddComponent<engine::CanvasGroup>();
    loader->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.75f});
    parts.loaderCaption = TextAt("Text", loader, {800, 80}, {0, 0}, 44, Snow);
}

void BuildPopup(GameObject& root)
{
    // The popup component sits on the full-screen object, so hiding that object takes the dark
    // backdrop and the panel away together.
    GameObject* popupObject = Child("Popup", &root);
    Stretch(popupObject);
    popupObject->AddComponent<engine::CanvasGroup>();
    popupObject->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});
    GameObject* panel = Child("Panel", popupObject);
    constexpr Vec2 size{640, 300};
    Place(panel, Centre, Centre, size, {0, 0});
    panel->AddComponent<engine::Image>()->SetSprite(Art("Popup", "rounded", size, "cream", "sun"));
    auto* popup = popupObject->AddComponent<SweepstakesPopup>();
    // The message's lower edge is at 50 - 75 = -25 and the button's top at -90 + 40 = -50, so a
    // full message does not run into the button.
    popup->PopupText = TextAt("PopupText", panel, {580, 150}, {0, 50}, 32, Ink);
    popup->AcceptBtn = ButtonAt("AcceptBtn", panel, ButtonSize, {0, -90}, "grass", "forest", "OK");
}

} // namespace

// Has to run before a template is asked for by name. The bar lookup set at the end is evaluated at
// each call, so it follows the scene's current bar and gives null when there is none.
void SweepstakesCanvasTemplate::Register(engine::Engine& eng)
{
    eng.RegisterTemplate("SweepstakesCanvas", [](GameObject& root) { Build(root); });
    eng.RegisterTemplate(RulesItemTemplate, [](GameObject& root) { BuildRulesItem(root); });
    eng.RegisterTemplate(GameBarTemplate, [](GameObject& root) { BuildGameBar(root); });
    // The run finds the bar of its scene.
    RunEntryBar::current = []() -> RunEntryBar* { return SweepstakesGameBar::instance.Get(); };
}

void SweepstakesCanvasTemplate::Build(GameObject& root)
{
    ScaledCanvas(root, SortingOrder);
    // The overlay has buttons and so needs a raycaster; the in-run bar gets none.
    root.AddComponent<engine::GraphicRaycaster>();
    root.AddComponent<engine::CanvasGroup>();
    // Added before the children, because the viewport and the loader are entered into it as they
    // are built.
    auto* parts = root.AddComponent<SweepstakesOverlayParts>();

    // The first child, so the shade lies behind the views and over whatever is beneath the canvas.
    GameObject* dim = Child("Dim", &root);
    Stretch(dim);
    dim->AddComponent<engine::Image>()->SetColor({0, 0, 0, DimAlpha});

    GameObject* viewport = Child("Viewport", &root);
    // No group of its own: the manager shows one view group below it at a time.
    Stretch(viewport);
    parts->viewport = viewport->transform();
    BuildSignUp(viewport);
    BuildEntered(viewport);
    BuildWinner(viewport);
    BuildRules(viewport);
    // The loader follows the views and the popup follows the loader, so a message can still be
    // read and accepted while the loader shows.
    BuildLoader(root, *parts);
    BuildPopup(root);
}

void SweepstakesCanvasTemplate::BuildRulesItem(GameObject& root)
{
    // The height is the one BuildRules gives the grid cells; both use RulesItemHeight so that they
    // cannot drift apart.
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({820, RulesItemHeight});
    // The header covers y 40 to 80 and the body -80 to 40, so they meet without overlapping and
    // take 160 units together.
    engine::Text* header =
        TextAt("Header", &root, {800, 40}, {0, 60}, 28, engine::Color{1.0f, 0.8f, 0.2f, 1});
    // TextAt centres its text, so the header and the body are set to the left afterwards.
    header->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* body = TextAt("Body", &root, {800, 120}, {0, -20}, 22, Snow);
    body->SetAlignment(engine::TextAnchor::UpperLeft);
}

void SweepstakesCanvasTemplate::BuildGameBar(GameObject& root)
{
    ScaledCanvas(root, GameBarSortingOrder);
    auto* canvasRect = root.GetComponent<engine::RectTransform>();

    // The container slides with the HUD; the bar hangs from the top of the screen inside it.
    GameObject* container = Child("Container", &root);
    auto* containerRect = Stretch(container);
    // The component sits on the container and not on the canvas root, so it can slide its own
    // rectangle while the canvas stays put.
    auto* bar = container->AddComponent<SweepstakesGameBar>();
    bar->rt = containerRect;
    bar->CanvasRT = canvasRect;

    GameObject* barObject = Child("Bar", container);
    constexpr Vec2 barSize{520, 110};
    // Anchored to the middle of the top edge, so BarStartY counts from the top of the screen
    // whatever its height.
    engine::RectTransform* barRect =
        Place(barObject, {0.5f, 1}, Centre, barSize, {0, SweepstakesGameBar::BarStartY});
    auto* back = barObject->AddComponent<engine::Image>();
    back->SetSprite(Art("GameBar", "rounded", barSize, "night", "ocean"));
    // The bar lies over a running game, so its images are taken out of hit testing and do not
    // swallow touches.
    back->raycastTarget = false;
    bar->Bar = barRect;
    bar->DistanceText = TextAt("DistanceText", barObject, {300, 40}, {0, 28}, 28, Gold);

    GameObject* track = Child("Track", barObject);
    constexpr Vec2 trackSize{460, 34};
    Place(track, Centre, Centre, trackSize, {0, -20});
    auto* trackImage = track->AddComponent<engine::Image>();
    trackImage->SetSprite(Art("GameTrack", "capsule", trackSize, "ink", "night"));
    trackImage->raycastTarget = false;
    GameObject* fill = Child("BarFill", track);
    // Stretched over the track like the overlay's bar, so a fill amount of 0.5 covers half of its
    // 460 units.
    Stretch(fill);
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->SetSprite(Art("GameFill", "capsule", trackSize, "sun", "orange"));
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fillImage->raycastTarget = false;
    bar->BarFill = fillImage;

    // Wraps Flag for the run: the plate ignores touches, and the caller gets its rectangle, which
    // is what the bar's fields hold.
    auto graphic = [&](const char* name, Vec2 position, const char* fillColour, const char* shade,
                       const char* caption) {
        GameObject* object = Flag(name, barObject, position, fillColour, shade, caption);
        object->GetComponent<engine::Image>()->raycastTarget = false;
        return object->GetComponent<engine::RectTransform>();
    };
    bar->YouDidItGameRT = graphic("YouDidItGame", {230, 45}, "grass", "forest", "Entered!");
    // Shrunk from 420 x 70 to a badge: around x 230 it spans 140 to 320, so it sticks out 60 units
    // past the bar's right edge at 260.
    bar->YouDidItGameRT->SetSizeDelta({180, 60});
    // The three end messages share one place below the bar: they span y -145 to -75, 20 units
    // under its lower edge at -55. As children of the bar they move along with it.
    bar->YouDidItEndRT = graphic("YouDidItEnd", {0, -110}, "grass", "forest", "You did it! You're entered!");
    bar->AlmostThereRT = graphic("AlmostThere", {0, -110}, "orange", "dirt", "Almost there! Try again!");
    bar->KeepGoingRT = graphic("KeepGoing", {0, -110}, "sky", "ocean", "Keep going!");
}
