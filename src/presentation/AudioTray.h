#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class TappableItem;
} // namespace engine

// The small settings tray of the end screen and the title: three toggles (music, effects,
// vibration) that change the saved settings through the save manager, in a holder that slides open
// and shut. Its five buttons are tappable items named "SoundTrayOpen", "SoundTrayClose",
// "MuteMusicButton", "MuteSFXButton" and "VibrateButton", each with a toolkit sprite and a tap
// collider; the toggles have a child sprite "Icon", the open button a child sprite "TrayToggleCircle".
class AudioTray : public engine::Cloneable<AudioTray> {
public:
    // Subscribes HandleClick and the standard press feedback to the five buttons.
    void OnEnable() override;
    // Sets the shut state.
    void Start() override;
    // Removes both again.
    void OnDisable() override;

    // The tap handler of the five buttons: the tap sound, then the action of whichever of the handed
    // buttons below was tapped (open, shut, or one of the three toggles).
    void HandleClick(engine::TappableItem& item);
    // The buttons' actions: the tray slides open or shut; a toggle flips its saved mute flag and
    // shows it on the pressed toggle.
    void OpenTray(engine::TappableItem& button);
    void ShutTray(engine::TappableItem& button);
    void ToggleMusic(engine::TappableItem& toggle);
    void ToggleSFX(engine::TappableItem& toggle);
    void ToggleVibrate(engine::TappableItem& toggle);
    // Slides the tray open (true) or shut (false) over 0.25 s, swapping the open and close buttons
    // and fading the toggles in or out.
    void ToggleSoundTray(bool show);
    // Shows a toggle's muted ("sound-circle-off") or unmuted ("sound-circle-on") picture.
    void SetMuteAudioButton(engine::TappableItem* button, bool muted);
    // Fades a toggle (and its "Icon") in or out over `duration` seconds; it takes taps only once
    // faded in.
    void FadeMuteAudioButton(engine::TappableItem* button, bool show, float duration);
    // Shut state: close button hidden, holder at soundTrayInPos, toggles hidden with their saved state.
    void InitSoundTray();

    // The object that slides; the tray's own object when unset.
    engine::Handle<engine::GameObject> soundTrayHolder;
    // Local x, y of the holder when shut and when open.
    engine::Vec2 soundTrayInPos;
    engine::Vec2 soundTrayOutPos;
    engine::Handle<engine::TappableItem> openButton;
    engine::Handle<engine::TappableItem> closeButton;
    engine::Handle<engine::TappableItem> musicButton;
    engine::Handle<engine::TappableItem> sfxButton;
    engine::Handle<engine::TappableItem> vibrateButton;

private:
    struct Subscription {
        engine::Handle<engine::TappableItem> item;
        engine::EventToken token{};
    };

    void MoveHolder(engine::Vec2 to);
    Subscription subscriptions[5];
};
