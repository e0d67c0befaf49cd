/*
 * Assembles the title's popups from code. Register hands the engine one builder per template name,
 * and a builder fills the root it is given: first the frame, then the texts, then the popup
 * component, and last the buttons, which need that component. The frame is passed on through
 * HandTo, and each button goes into the popup's items, the list from which the base class wires
 * taps. The popup therefore has to be complete before it is enabled and started.
 */
#include "meta/TitlePopupTemplates.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "meta/RatePopupManager.h"
#include "meta/StickerPopupManager.h"
#include "meta/TitleArt.h"
#include "meta/TitlePopup.h"
#include "presentation/ButtonPressFeedback.h"
#include "presentation/TextBoxLocalizer.h"

namespace {

// The fade's 32-pixel square covers a 16:9 screen (the popup fits it to the screen when it starts).
constexpr engine::Vec3 FadeScale{60.0f, 33.75f, 1.0f};
using Templates = TitlePopupTemplates;

// The popup's heading and body from one string-table entry of two texts.
void BuildTexts(engine::GameObject* container, const char* key)
{
    // Both texts are made without a key, so the localizer added below is the one they carry.
    engine::TextMesh* title = Templates::PopupText("Title", container, 210.0f, Templates::TitleSize);
    engine::TextMesh* body =
        Templates::PopupText("Body", container, 50.0f, Templates::BodySize, Templates::BodyWrapWidth);
    int subKey = 0;
    for (engine::TextMesh* text : {title, body}) {
        auto* localizer = text->gameObject()->AddComponent<TextBoxLocalizer>();
        localizer->localizationKey = key;
        // The heading takes sub-key 0 and the body sub-key 1, so the order of the loop's list
        // matters.
        localizer->localizationSubKey = subKey++;
    }
}

} // namespace

void TitlePopupTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate("RatePopup", [](engine::GameObject& root) { BuildRatePopup(root); });
    eng.RegisterTemplate("StickerPopup", [](engine::GameObject& root) { BuildStickerPopup(root); });
    eng.RegisterTemplate("GiftPopup", [](engine::GameObject& root) { BuildGiftPopup(root); });
    eng.RegisterTemplate("NotificationPopup", [](engine::GameObject& root) { BuildNotificationPopup(root); });
    eng.RegisterTemplate("SettingsPopup", [](engine::GameObject& root) { BuildSettingsPopup(root); });
}

void TitlePopupTemplates::Frame::HandTo(TitlePopup& popup) const
{
    // The popup's Start skips the fade or the slide when its handle is empty, and Hide then closes
    // without a fade, so this must run before the popup starts.
    popup.frameFade = fade;
    popup.frameContainer = container->transform();
}

TitlePopupTemplates::Frame TitlePopupTemplates::BuildFrame(engine::GameObject& root,
                                                           const std::string& panelSprite)
{
    // A plain stretched square: the software renderer draws a screen-wide sliced sprite with gaps.
    engine::ToolkitSprite* fade = TitleArt::Sprite("Fade", &root, "fade", {0.0f, 0.0f, 0.0f});
    // 32 * 60 = 1920 and 32 * 33.75 = 1080. Alpha 0 keeps the square invisible until the popup's
    // Start fades it in.
    fade->transform()->SetLocalScale(FadeScale);
    fade->SetAlpha(0.0f);
    TitleArt::Blocker(fade->gameObject());

    // Parallax carries the depth and Container starts at zero inside it, so content at -4 lies at
    // -2 - 4 = -6 from the root. The popup slides Container alone, leaving the fade in place.
    engine::GameObject* parallax = TitleArt::Object("Parallax", &root, {0.0f, 0.0f, PanelZ});
    engine::GameObject* container = TitleArt::Object("Container", parallax, {0.0f, 0.0f, 0.0f});
    TitleArt::Sprite("Panel", container, panelSprite, {0.0f, 0.0f, 0.0f});
    return {fade, container};
}

engine::TextMesh* TitlePopupTemplates::PopupText(const std::string& name, engine::GameObject* parent, float y,
                                                 float size, float wrapWidth)
{
    engine::TextMesh* text = TitleArt::Text(name, parent, "", {0.0f, y, ContentZ}, size, TitleArt::Ink);
    if (wrapWidth > 0.0f) {
        text->wordWrap = true;
        // The wrap width is divided by the font scale, which Text has already set. Body text of
        // size 38 has scale 118.75, so 820 units become 820 / 118.75 * 100, about 690.5; larger
        // text gets a smaller value.
        text->wordWrapWidth = wrapWidth / text->scale().x * 100.0f;
    }
    return text;
}

void TitlePopupTemplates::BuildRatePopup(engine::GameObject& root)
{
    const Frame frame = BuildFrame(root);
    engine::GameObject* container = frame.container;
    BuildTexts(container, "rate_popup");
    auto* popup = root.AddComponent<RatePopupManager>();
    frame.HandTo(*popup);
    // The prompt's buttons take the shared pressed and released tints, so they start released.
    struct Choice {
        const char* name;
        const char* sprite;
        float x;
        const char* label;
        void (RatePopupManager::*onClick)();
    };
    for (const Choice& choice :
         {Choice{"SubmitButton", "button-rate", -190.0f, "rate_submit", &RatePopupManager::Submit},
          Choice{"LaterButton", "button-later", 190.0f, "rate_later", &RatePopupManager::Later}}) {
        engine::TappableItem* button = TitleArt::Button(choice.name, container, choice.sprite,
                                                        {choice.x, -190.0f, ContentZ}, choice.label);
        button->gameObject()->GetComponent<engine::ToolkitSprite>()->SetColor(
            ButtonPressFeedback::buttonUpColor);
        // The child "Label" exists because both choices pass a label key; with an empty key Button
        // makes no label and this lookup would have nothing to colour. Button writes labels in
        // white, hence the ink here.
        button->transform()->Find("Label")->gameObject()->GetComponent<engine::TextMesh>()->SetColor(
            TitleArt::Ink);
        // The list entry brings the tap to the popup, and the action is filed under the same name
        // as the button's object.
        popup->items.emplace_back(button);
        popup->SetButtonAction(choice.name, choice.onClick);
    }
}

void TitlePopupTemplates::BuildStickerPopup(engine::GameObject& root)
{
    const Frame frame = BuildFrame(root);
    engine::GameObject* container = frame.container;
    BuildTexts(container, "sticker_popup");
    // One unit nearer than the texts and the button, so the sticker lies over them where they
    // overlap.
    TitleArt::Sprite("Sticker", container, "sticker", {-360.0f, 200.0f, ContentZ - 1.0f});
    auto* popup = root.AddComponent<StickerPopupManager>();
    frame.HandTo(*popup);
    // The button is needed twice: closeButton is what OnItemClicked compares the tapped item with,
    // while the entry in items gets it subscribed. Without the entry no tap would reach the popup.
    popup->closeButton = TitleArt::Button("CloseButton", container, "button-close", {0.0f, -190.0f, ContentZ},
                                          "sticker_close");
    popup->items.emplace_back(popup->closeButton);
}
