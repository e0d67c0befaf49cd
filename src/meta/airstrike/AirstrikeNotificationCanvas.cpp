/*
 * Builds the popup and banner layer as a template, entirely from code. Register ties Build to the
 * template name; Build sets up the root canvas, adds the parts component and passes both to three
 * builders, which create their objects and note in the parts what is driven later. Nothing here
 * moves or answers a tap: AirstrikeNotifications instantiates the template and drives the copy
 * through those parts. Both sliding panels are placed at their hidden heights, so a new copy
 * starts with them off screen.
 */
#include "meta/airstrike/AirstrikeNotificationCanvas.h"

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/airstrike/AirstrikeNotificationParts.h"
#include "meta/airstrike/AirstrikeNotifications.h"
#include "presentation/CanvasBuild.h"
#include "presentation/SafeAreaUtil.h"

namespace {

// Sizes in canvas units of the 1366x768 design.
constexpr engine::Vec2 PopupPanelSize{760, 400};
// The text area is what the panel leaves: 760 - 2 * 44 = 672 units wide and 400 - 110 - 44 = 246
// high.
constexpr float PopupTextPadding = 44;
constexpr float PopupButtonRowHeight = 110;
constexpr engine::Vec2 PopupButtonSize{220, 84};
// Two buttons and the gap take 2 * 220 + 60 = 500 units, which fits the panel's 760.
constexpr float PopupButtonSpacing = 60;
// The layer is 768 units high on any screen, so its width follows the aspect ratio: 1024 at 4:3,
// which still holds the banner's 900.
constexpr engine::Vec2 BannerSize{900, 110};
// Room for two lines of banner text inside the rounded edge.
constexpr engine::Vec2 BannerTextPadding{30, 12};
constexpr int PopupFontSize = 34;
constexpr int BannerFontSize = 32;
constexpr int ButtonFontSize = 56;
// Dimming behind the popup at full fade.
constexpr float FadeAlpha = 0.55f;
// Reaches past any camera's view, whatever the scale, so the catcher covers the whole screen.
constexpr float BlockerSize = 1.0e7f;

const engine::Color Ink = engine::Color::FromBytes(0x3b, 0x2a, 0x20);
const engine::Color Snow = engine::Color::FromBytes(0xff, 0xff, 0xff);

// A placeholder picture for a canvas image, drawn now at its design size.
std::shared_ptr<engine::Sprite> Art(const std::string& name, const char* shape, engine::Vec2 size,
                                    const char* fill, const char* shade)
{
    return CanvasBuild::Art(name, shape, size, fill, shade, 6, 28);
}

// Short names for the shared helpers. Function pointers carry no default arguments, so calls
// through them spell out every argument.
constexpr auto Child = &CanvasBuild::Child;
constexpr auto Label = &CanvasBuild::Label;
constexpr auto Place = &CanvasBuild::Place;
constexpr auto Stretch = &CanvasBuild::Stretch;

engine::Button* AddButton(const char* name, engine::GameObject* group, const char* fill, const char* shade,
                          const char* symbol)
{
    engine::GameObject* object = Child(name, group);
    object->AddComponent<engine::RectTransform>()->SetSizeDelta(PopupButtonSize);
    object->AddComponent<engine::Image>()->SetSprite(
        Art(std::string("AirstrikeNotification ") + name, "capsule", PopupButtonSize, fill, shade));
    auto* button = object->AddComponent<engine::Button>();
    engine::GameObject* label = Child("Label", object);
    Stretch(label);
    Label(label, ButtonFontSize, Snow)->SetText(symbol);
    return button;
}

// The image is invisible and there only to catch touches, so its raycastTarget is not switched off
// as it is for the dimming and the banner.
void BuildBlocker(engine::GameObject& root, AirstrikeNotificationParts& parts)
{
    engine::GameObject* blocker = Child("Blocker", &root);
    Stretch(blocker);
    // Canvas touches stop at this see-through image, toolkit touches at the box in front of every scene.
    blocker->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    blocker->transform()->SetLocalPosition({0, 0, AirstrikeNotificationCanvas::BlockerDepth});
    blocker->AddComponent<engine::TapCollider>()->size = {BlockerSize, BlockerSize};
    parts.blocker = blocker;
}

void BuildPopup(engine::GameObject& root, AirstrikeNotificationParts& parts)
{
    engine::GameObject* popup = Child("Popup", &root);
    Stretch(popup);
    // This group switches the whole popup on and off. The fade below has a group of its own, so
    // the dimming can fade while the panel stays opaque.
    parts.popupGroup = popup->AddComponent<engine::CanvasGroup>();

    engine::GameObject* fade = Child("Fade", popup);
    Stretch(fade);
    parts.popupFadeGroup = fade->AddComponent<engine::CanvasGroup>();
    auto* dim = fade->AddComponent<engine::Image>();
    dim->SetColor({0, 0, 0, FadeAlpha});
    // The blocker underneath already stops touches, so the dimming does not have to.
    dim->raycastTarget = false;

    engine::GameObject* panel = Child("Panel", popup);
    // Anchor and pivot are the centre, so the height moves the panel's middle: at 1280 its lower
    // edge is 1280 - 200 = 1080 units up, well past the screen's top edge at 384.
    parts.popupPanel =
        Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, PopupPanelSize, {0, AirstrikeNotifications::PopupHiddenY});
    panel->AddComponent<engine::Image>()->SetSprite(
        Art("AirstrikeNotification Popup", "rounded", PopupPanelSize, "cream", "sun"));

    engine::GameObject* text = Child("Text", panel);
    engine::RectTransform* textRect = Stretch(text);
    textRect->SetOffsetMin({PopupTextPadding, PopupButtonRowHeight});
    textRect->SetOffsetMax({-PopupTextPadding, -PopupTextPadding});
    parts.popupText = Label(text, PopupFontSize, Ink);

    engine::GameObject* group = Child("Group", panel);
    engine::RectTransform* groupRect = group->AddComponent<engine::RectTransform>();
    groupRect->SetAnchors({0, 0}, {1, 0});
    groupRect->SetPivot({0.5f, 0});
    groupRect->SetSizeDelta({0, PopupButtonRowHeight});
    groupRect->SetAnchoredPosition({0, 16});
    // The shown buttons sit side by side, centred; one alone sits in the middle.
    auto* row = group->AddComponent<engine::GridLayoutGroup>();
    row->cellSize = PopupButtonSize;
    row->spacing = {PopupButtonSpacing, 0};
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    row->constraintCount = 1;
    // Sibling order is the order in the row, so accept comes before deny.
    parts.popupAcceptBtn = AddButton("AcceptBtn", group, "grass", "forest", "\u2713");
    parts.popupDenyBtn = AddButton("DenyBtn", group, "berry", "cherry", "\u00d7");
}

void BuildBanner(engine::GameObject& root, AirstrikeNotificationParts& parts)
{
    engine::GameObject* safeArea = Child("SafeArea", &root);
    Stretch(safeArea);
    // The banner hangs under this fitted rectangle and not under the root, so its heights count
    // from the top of the safe area.
    safeArea->AddComponent<SafeAreaUtil>();

    engine::GameObject* panel = Child("Panel", safeArea);
    // Anchored and pivoted at the top centre: at -25 the banner spans 25 to 135 units below the
    // safe area's top, at 768 its lower edge is 658 above it.
    parts.bannerPanel =
        Place(panel, {0.5f, 1}, {0.5f, 1}, BannerSize, {0, AirstrikeNotifications::BannerHiddenY});
    auto* image = panel->AddComponent<engine::Image>();
    image->SetSprite(Art("AirstrikeNotification Banner", "rounded", BannerSize, "sky", "ocean"));
    // Banners only tell; touches pass to the scene below.
    image->raycastTarget = false;

    engine::GameObject* text = Child("Text", panel);
    engine::RectTransform* textRect = Stretch(text);
    textRect->SetOffsetMin(BannerTextPadding);
    textRect->SetOffsetMax(-BannerTextPadding);
    parts.bannerText = Label(text, BannerFontSize, Snow);
}

} // namespace

// AirstrikeNotifications::Setup asks for the template by this name, so this must run first; when
// Setup gets no copy it logs an error and shows nothing.
void AirstrikeNotificationCanvas::Register(engine::Engine& eng)
{
    eng.RegisterTemplate(TemplateName, [](engine::GameObject& root) { Build(root); });
}

void AirstrikeNotificationCanvas::Build(engine::GameObject& root)
{
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {ReferenceWidth, ReferenceHeight};
    // At 1 the scale comes from the height alone, so heights such as PopupHiddenY mean the same at
    // every aspect ratio.
    scaler->matchWidthOrHeight = 1.0f;
    root.AddComponent<engine::GraphicRaycaster>();
    // Drawn in sibling order: the catcher under the popup, the banner over both.
    auto* parts = root.AddComponent<AirstrikeNotificationParts>();
    BuildBlocker(root, *parts);
    BuildPopup(root, *parts);
    BuildBanner(root, *parts);
}
