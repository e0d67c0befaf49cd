#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Handle.h"
#include "meta/TitlePopup.h"
#include "presentation/TapActions.h"

namespace engine {
class TextMesh;
class Transform;
} // namespace engine

struct BuildVersionData;

// The title's settings "SettingsPopup", opened by the title's settings button and not part of the
// start-up chain. Its toggles switch music, effects and vibration (saved at the tap, heard at once);
// its buttons open the privacy page, a support mail and the more-apps panel, and show the build text.
// It leaves with the slow hide and reports to no one. Its template is built by the title's popup templates.
class SettingsPopup : public TitlePopup {
public:
    SettingsPopup();

    // Lays out the panel and the toggle row, writes the build text, sets the toggles' art, then shows.
    void Start() override;

    // The toggle's art: "sound-circle-off" while muted, else "sound-circle-on"; nothing without a sprite.
    static void SetMuteAudioButton(engine::TappableItem* button, bool muted);
    // "v.<Version> b.<Build>", or "" when either is empty or the build data is missing.
    static std::string BuildText(const std::optional<BuildVersionData>& data);
    // The local x of child i of a toggle row with `active` active children.
    static float ToggleRowX(int active, int i);

    // What a tap on one of the popup's buttons does (the pressed button is passed). The popup's builder
    // sets one per button object name as it makes the button; a copy of the popup keeps them. Only the
    // action counts here: the popup's own press look and sound are the title popups'.
    using ButtonAction = TapAction<SettingsPopup, engine::TappableItem&>;
    void SetButtonAction(const std::string& buttonName, ButtonAction action);
    // The buttons' actions: a toggle flips its saved mute flag and shows it on the pressed toggle;
    // the privacy page and the support mail open when the settings give them.
    void ToggleMusic(engine::TappableItem& toggle);
    void ToggleSFX(engine::TappableItem& toggle);
    void ToggleVibrate(engine::TappableItem& toggle);
    void OpenPrivacyPage();
    void OpenSupportMail();
    void OpenMoreApps();

    // The deployment settings of the privacy page and the support mail address.
    static constexpr const char* PrivacySetting = "privacy_url";
    static constexpr const char* SupportSetting = "support_email";

    engine::Handle<engine::TappableItem> musicButton;
    engine::Handle<engine::TappableItem> sfxButton;
    engine::Handle<engine::TappableItem> vibrateButton;
    engine::Handle<engine::TappableItem> closeButton;
    engine::Handle<engine::TappableItem> signInButton;
    engine::Handle<engine::TappableItem> supportButton;
    engine::Handle<engine::TappableItem> moreAppsButton;
    engine::Handle<engine::TappableItem> privacyButton;
    // The build text (may be none).
    engine::Handle<engine::TextMesh> buildText;
    // The row of toggles.
    engine::Handle<engine::Transform> optionGroup;

protected:
    // Runs the action set for the tapped button's object name; other items do nothing.
    void OnItemClicked(engine::TappableItem& clickedItem) override;

private:
    TapActionTable<SettingsPopup, engine::TappableItem&> buttonActions;
};
