/*
 * Lays out the settings panel, shows the saved mute flags on its toggles and carries out its
 * button taps. Start places the rows, writes the build text and sets the toggle art before the
 * shared popup opening runs. Later taps go through a table keyed by button object name, which
 * hands the pressed button to the action so that a toggle can redraw itself. The mute flags live
 * in SaveManager; the popup keeps no copy of them.
 */
#include "meta/SettingsPopup.h"

#include <utility>

#include "core/BuildVersionData.h"
#include "core/SaveManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "meta/TitleArt.h"
#include "online/QuarvelMoreApps_Init.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"

namespace {

// The panel's rows: the toggles on top, the support and privacy buttons under them.
constexpr float OptionGroupY = 165.0f;
constexpr float SupportY = -25.0f;
constexpr float PrivacyY = -200.0f;
// The toggle row's spacing and its first place for an odd and an even count.
constexpr float ToggleSpacing = 200.0f;
// These starts centre five toggles (-400 to 400) and four toggles (-300 to 300) on x 0.
constexpr float OddRowStart = -400.0f;
constexpr float EvenRowStart = -300.0f;

engine::Transform* TransformOf(const engine::Handle<engine::TappableItem>& item)
{
    engine::TappableItem* button = item.Get();
    return button != nullptr ? button->transform() : nullptr;
}

} // namespace

SettingsPopup::SettingsPopup()
{
    hideStyle = HideStyle::Slow;
    reportsToChain = false;
}

float SettingsPopup::ToggleRowX(int active, int i)
{
    // Parity picks the start, then each place adds one spacing: for i = 2, five active toggles
    // give -400 + 400 = 0 and four give -300 + 400 = 100.
    return (active % 2 == 1 ? OddRowStart : EvenRowStart) + ToggleSpacing * static_cast<float>(i);
}

std::string SettingsPopup::BuildText(const std::optional<BuildVersionData>& data)
{
    // The optional is tested first, as reading its fields while it is empty would be undefined.
    // Version "1.2" with build "34" gives "v.1.2 b.34".
    if (!data || data->Version.empty() || data->Build.empty()) {
        return "";
    }
    return "v." + data->Version + " b." + data->Build;
}

void SettingsPopup::SetMuteAudioButton(engine::TappableItem* button, bool muted)
{
    if (button == nullptr) {
        return;
    }
    if (auto* sprite = button->gameObject()->GetComponent<engine::ToolkitSprite>()) {
        sprite->SetSprite(muted ? "sound-circle-off" : "sound-circle-on");
    }
}

void SettingsPopup::Start()
{
    TitleArt::SetLocalY(optionGroup.Get(), OptionGroupY);
    TitleArt::SetLocalY(TransformOf(supportButton), SupportY);
    TitleArt::SetLocalY(TransformOf(privacyButton), PrivacyY);

    if (engine::Transform* row = optionGroup.Get()) {
        // The count needs its own pass, because even the first child's place depends on the total.
        int active = 0;
        for (int i = 0; i < row->childCount(); ++i) {
            active += row->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        }
        // Inactive children keep their places in the row, so only the count of the shown ones moves it.
        for (int i = 0; i < row->childCount(); ++i) {
            engine::Transform* child = row->GetChild(i);
            engine::Vec3 position = child->localPosition();
            // Only x changes; y and z keep the values the row was built with. With five children
            // and the one at index 1 hidden, the row starts at -300, the place at -100 stays empty
            // and the last child stands at 500.
            position.x = ToggleRowX(active, i);
            child->SetLocalPosition(position);
        }
    }

    if (engine::TextMesh* text = buildText.Get()) {
        text->SetText(BuildText(BuildVersionData::Load()));
    }

    SetMuteAudioButton(musicButton.Get(), SaveManager::muteMusic);
    SetMuteAudioButton(sfxButton.Get(), SaveManager::muteSFX);
    SetMuteAudioButton(vibrateButton.Get(), SaveManager::muteVibrate);

    TitlePopup::Start();
}

void SettingsPopup::SetButtonAction(const std::string& buttonName, ButtonAction action)
{
    buttonActions.Set(buttonName, std::move(action));
}

void SettingsPopup::OnItemClicked(engine::TappableItem& clickedItem)
{
    buttonActions.Run(clickedItem.gameObject()->name(), *this, clickedItem);
}

void SettingsPopup::ToggleMusic(engine::TappableItem& toggle)
{
    SaveManager::SetMuteMusic(!SaveManager::muteMusic);
    // The art follows the flag as read back after the setter, not a locally computed value; the
    // other two toggles do the same.
    SetMuteAudioButton(&toggle, SaveManager::muteMusic);
}

void SettingsPopup::ToggleSFX(engine::TappableItem& toggle)
{
    SaveManager::SetMuteSFX(!SaveManager::muteSFX);
    SetMuteAudioButton(&toggle, SaveManager::muteSFX);
}

void SettingsPopup::ToggleVibrate(engine::TappableItem& toggle)
{
    SaveManager::SetMuteVibrate(!SaveManager::muteVibrate);
    SetMuteAudioButton(&toggle, SaveManager::muteVibrate);
}

void SettingsPopup::OpenPrivacyPage()
{
    const std::string page = platform::Settings::Get().Require(PrivacySetting, "Privacy page");
    if (!page.empty()) {
        platform::UrlOpener::Get().Open(page);
    }
}

void SettingsPopup::OpenSupportMail()
{
    const std::string address = platform::Settings::Get().Require(SupportSetting, "Support mail");
    // Tested before the scheme is added, since the joined text would never be empty. The setting
    // therefore holds the bare address, without "mailto:".
    if (!address.empty()) {
        platform::UrlOpener::Get().Open("mailto:" + address);
    }
}

void SettingsPopup::OpenMoreApps()
{
    QuarvelMoreApps_Init::instance().Open();
}
