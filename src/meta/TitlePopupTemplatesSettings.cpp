/*
 * Builds the settings popup under a given root: the shared frame first, then the SettingsPopup
 * component on the root, then the buttons inside the frame's container, and last the tap actions
 * and the item list. Buttons and actions are tied together by object name, so a name given when a
 * button is created must be repeated exactly in SetButtonAction. The final loop copies the popup's
 * button fields into its item list, so it has to run after all of them are assigned.
 */
#include "meta/TitlePopupTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "meta/SettingsPopup.h"
#include "meta/TitleArt.h"

// The settings popup: a heading, the row of toggles (music, effects, vibration) with the more-apps and
// sign-in buttons, the support and privacy buttons under it, the close button and the build text.

namespace {

using Templates = TitlePopupTemplates;

constexpr float HeadingY = 370.0f;
// The row's buttons stand below the row's origin, their captions above them.
constexpr float RowButtonY = -45.0f;
// Measured from the button, not from the row: with the button at -45, the caption ends up at -45 +
// 140 = 95, above the row's origin.
constexpr float CaptionY = 140.0f;
constexpr float CaptionSize = 34.0f;
constexpr float CloseY = -335.0f;
constexpr float BuildTextY = -420.0f;

// One button of the toggle row, with its caption.
engine::TappableItem* RowButton(const std::string& name, engine::GameObject* row, const std::string& sprite,
                                const std::string& caption)
{
    engine::TappableItem* button = TitleArt::Button(name, row, sprite, {0.0f, RowButtonY, 0.0f});
    // The caption is a child of the button, so it moves and hides with it; z -1 draws it in front
    // of the button's sprite.
    TitleArt::Text("Caption", button->gameObject(), caption, {0.0f, CaptionY, -1.0f}, CaptionSize,
                   TitleArt::Ink);
    return button;
}

} // namespace

void TitlePopupTemplates::BuildSettingsPopup(engine::GameObject& root)
{
    const Frame frame = BuildFrame(root, "settings-panel");
    engine::GameObject* container = frame.container;
    TitleArt::Text("Text", container, "settings_title", {0.0f, HeadingY, ContentZ}, TitleSize, TitleArt::Ink);
    auto* popup = root.AddComponent<SettingsPopup>();
    frame.HandTo(*popup);

    engine::GameObject* row = TitleArt::Object("OptionGroup", container, {0.0f, 0.0f, ContentZ});
    // The five row buttons are all created at x 0, y -45 of this row, so their spacing is not
    // decided here. The same holds for the support and privacy buttons, which both start at the
    // container's centre.
    popup->optionGroup = row->transform();
    popup->musicButton = RowButton("MuteMusicButton", row, "sound-circle-on", "settings_music");
    popup->sfxButton = RowButton("MuteSFXButton", row, "sound-circle-on", "settings_sfx");
    popup->vibrateButton = RowButton("VibrateButton", row, "sound-circle-on", "settings_vibrate");
    popup->moreAppsButton = RowButton("MoreAppsButton", row, "button-round", "settings_more_apps");
    // This platform has no sign-in of its own to offer here: the button stays in the row, hidden.
    popup->signInButton = RowButton("SignInButton", row, "button-round", "settings_sign_in");
    popup->signInButton.Get()->gameObject()->SetActive(false);

    popup->supportButton = TitleArt::Button("SupportButton", container, "button-wide", {0.0f, 0.0f, ContentZ},
                                            "settings_support");
    popup->privacyButton = TitleArt::Button("PrivacyButton", container, "button-wide", {0.0f, 0.0f, ContentZ},
                                            "settings_privacy");
    popup->closeButton = TitleArt::Button("CloseButton", container, "button-close", {0.0f, CloseY, ContentZ},
                                          "settings_close");
    popup->buildText = Templates::PopupText("BuildText", container, BuildTextY, 28.0f);

    // The toggles are passed as member functions. The other actions are lambdas that drop the
    // tapped item, because the methods they call take no arguments.
    popup->SetButtonAction("MuteMusicButton", &SettingsPopup::ToggleMusic);
    popup->SetButtonAction("MuteSFXButton", &SettingsPopup::ToggleSFX);
    popup->SetButtonAction("VibrateButton", &SettingsPopup::ToggleVibrate);
    popup->SetButtonAction("MoreAppsButton",
                           [](SettingsPopup& settings, engine::TappableItem&) { settings.OpenMoreApps(); });
    popup->SetButtonAction(
        "SupportButton", [](SettingsPopup& settings, engine::TappableItem&) { settings.OpenSupportMail(); });
    popup->SetButtonAction(
        "PrivacyButton", [](SettingsPopup& settings, engine::TappableItem&) { settings.OpenPrivacyPage(); });
    popup->SetButtonAction("CloseButton",
                           [](SettingsPopup& settings, engine::TappableItem&) { settings.Hide(); });

    // A button missing from this list is not in the popup's items, even if its field and action
    // are set. The sign-in button is included although it is inactive and has no action.
    for (const auto& button :
         {popup->musicButton, popup->sfxButton, popup->vibrateButton, popup->closeButton, popup->signInButton,
          popup->supportButton, popup->moreAppsButton, popup->privacyButton}) {
        popup->items.push_back(button);
    }
}
