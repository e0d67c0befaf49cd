/*
 * Runs a sliding tray with an open button, a close button and three mute toggles. OnEnable
 * subscribes one click handler to the five buttons, and HandleClick passes each tap to the
 * matching action. Opening and closing go through ToggleSoundTray, which starts the slide and all
 * fades together; the toggles change a setting in SaveManager and then redraw their own sprite.
 * The file-local helpers tie a button's fade to its collider and active state, so a button that is
 * fading out takes no taps.
 */
#include "presentation/AudioTray.h"

#include <cstddef>
#include <iterator>

#include "core/SaveManager.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "presentation/ButtonPressFeedback.h"
#include "presentation/SoundManager.h"

using engine::GameObject;
using engine::TappableItem;
using engine::ToolkitSprite;

namespace {

// Seconds for the slide and for the fades alike, so the buttons finish changing as the holder
// arrives.
constexpr float trayTime = 0.25f;
// Seconds for the first hiding of the toggles, short enough to pass for instant while using the
// same path as a normal close.
constexpr float hideTime = 0.01f;

ToolkitSprite* SpriteOf(GameObject* object)
{
    return object ? object->GetComponent<ToolkitSprite>() : nullptr;
}

ToolkitSprite* ChildSprite(GameObject* object, const std::string& name)
{
    // Missing objects, children and components all end as null here, which the sprite helpers
    // accept, so callers need no checks of their own.
    engine::Transform* child = object ? object->transform()->Find(name) : nullptr;
    return child ? child->gameObject()->GetComponent<ToolkitSprite>() : nullptr;
}

void SetCollider(GameObject* object, bool on)
{
    if (object == nullptr) {
        return;
    }
    if (auto* collider = object->GetComponent<engine::TapCollider>()) {
        collider->SetEnabled(on);
    }
}

void SetAlpha(ToolkitSprite* sprite, float alpha)
{
    if (sprite != nullptr) {
        engine::Color color = sprite->color();
        color.a = alpha;
        sprite->SetColor(color);
    }
}

// Fades a sprite's alpha with the linear ease and runs `done` at the end (at once without a sprite).
void FadeSprite(ToolkitSprite* sprite, float alpha, float seconds, std::function<void()> done = nullptr)
{
    // Running the callback at once matters for buttons without a sprite: they still get their
    // collider switched on, or are still deactivated.
    if (sprite == nullptr) {
        if (done) {
            done();
        }
        return;
    }
    engine::Tween tween = engine::Tweens::Fade(sprite, alpha, seconds);
    tween.SetEase(engine::Ease::Linear);
    if (done) {
        tween.OnComplete(std::move(done));
    }
}

// Activates a button and fades it in, taking taps once it is fully shown.
void ShowButton(GameObject* object, float seconds)
{
    if (object == nullptr) {
        return;
    }
    object->SetActive(true);
    // The fade ends later, when the object may be gone, so the callback holds a handle and looks
    // the object up again; SetCollider accepts null.
    engine::Handle<GameObject> handle(object);
    FadeSprite(SpriteOf(object), 1.0f, seconds, [handle] { SetCollider(handle.Get(), true); });
}

// Stops a button taking taps at once, fades it out and then deactivates it.
void HideButton(GameObject* object, float seconds)
{
    if (object == nullptr) {
        return;
    }
    // Must come before the fade: otherwise a second tap during the 0.25 seconds could run the
    // button's action again.
    SetCollider(object, false);
    engine::Handle<GameObject> handle(object);
    FadeSprite(SpriteOf(object), 0.0f, seconds, [handle] {
        if (GameObject* target = handle.Get()) {
            target->SetActive(false);
        }
    });
}

GameObject* ObjectOf(const engine::Handle<TappableItem>& item)
{
    TappableItem* target = item.Get();
    return target ? target->gameObject() : nullptr;
}

} // namespace

void AudioTray::OnEnable()
{
    const engine::Handle<TappableItem> buttons[5] = {openButton, closeButton, musicButton, sfxButton,
                                                     vibrateButton};
    for (int i = 0; i < 5; ++i) {
        subscriptions[i] = {};
        if (TappableItem* item = buttons[i].Get()) {
            // The item is kept beside its token so that OnDisable unsubscribes from the very item
            // used here, even if the button field was reassigned in between. A missing button
            // leaves an empty slot, which OnDisable skips.
            subscriptions[i].item = item;
            subscriptions[i].token =
                item->clicked.Add([this](TappableItem& pressed) { HandleClick(pressed); });
            ButtonPressFeedback::HandleButtonScaleAssign(item);
        }
    }
}

void AudioTray::OnDisable()
{
    for (Subscription& subscription : subscriptions) {
        if (TappableItem* item = subscription.item.Get()) {
            item->clicked.Remove(subscription.token);
            // Pairs with the assign call in OnEnable; keep both, so that enabling again does not
            // start from a leftover assignment.
            ButtonPressFeedback::HandleButtonScaleRemove(item);
        }
        subscription = {};
    }
}

void AudioTray::Start()
{
    InitSoundTray();
}

void AudioTray::InitSoundTray()
{
    if (!soundTrayHolder) {
        soundTrayHolder = gameObject();
    }
    // Set directly rather than through HideButton, so the close button is gone at once with no
    // tween. Alpha 0 is also the value that ShowButton later fades up from.
    if (GameObject* close = ObjectOf(closeButton)) {
        SetAlpha(SpriteOf(close), 0.0f);
        SetCollider(close, false);
        close->SetActive(false);
    }
    engine::Transform* holder = soundTrayHolder->transform();
    const engine::Vec3 at = holder->localPosition();
    // Puts the holder at the closed position without a slide and keeps its own depth.
    holder->SetLocalPosition(engine::Vec3(soundTrayInPos.x, soundTrayInPos.y, at.z));

    // The sprites are set from the saved settings before the toggles are hidden, so they already
    // show the right state when the tray first opens.
    SetMuteAudioButton(musicButton.Get(), SaveManager::muteMusic);
    SetMuteAudioButton(sfxButton.Get(), SaveManager::muteSFX);
    SetMuteAudioButton(vibrateButton.Get(), SaveManager::muteVibrate);
    FadeMuteAudioButton(musicButton.Get(), false, hideTime);
    FadeMuteAudioButton(sfxButton.Get(), false, hideTime);
    FadeMuteAudioButton(vibrateButton.Get(), false, hideTime);
}

void AudioTray::HandleClick(TappableItem& item)
{
    // The tap handler under the name other code calls: each of the five buttons the builder handed
    // over has its own action; a tap on any other item only plays the sound.
    SoundManager::PlaySound("ui_button-tap");
    // This list and the actions below are matched by index, so both must keep the same order and
    // length. A tap on the music button matches at index 2 and runs ToggleMusic.
    const engine::Handle<TappableItem>* buttons[] = {&openButton, &closeButton, &musicButton, &sfxButton,
                                                     &vibrateButton};
    static constexpr void (AudioTray::*actions[])(TappableItem&) = {
        &AudioTray::OpenTray, &AudioTray::ShutTray, &AudioTray::ToggleMusic, &AudioTray::ToggleSFX,
        &AudioTray::ToggleVibrate};
    for (std::size_t i = 0; i < std::size(actions); ++i) {
        if (buttons[i]->Get() == &item) {
            (this->*actions[i])(item);
            return;
        }
    }
}

void AudioTray::OpenTray(TappableItem&)
{
    ToggleSoundTray(true);
}

void AudioTray::ShutTray(TappableItem&)
{
    ToggleSoundTray(false);
}

void AudioTray::ToggleMusic(TappableItem& toggle)
{
    // The setting changes first and is then read back for the sprite, so the button shows what
    // SaveManager holds and not a guess made here. The other two toggles work the same way.
    SaveManager::SetMuteMusic(!SaveManager::muteMusic);
    SetMuteAudioButton(&toggle, SaveManager::muteMusic);
}

void AudioTray::ToggleSFX(TappableItem& toggle)
{
    SaveManager::SetMuteSFX(!SaveManager::muteSFX);
    SetMuteAudioButton(&toggle, SaveManager::muteSFX);
}

void AudioTray::ToggleVibrate(TappableItem& toggle)
{
    SaveManager::SetMuteVibrate(!SaveManager::muteVibrate);
    SetMuteAudioButton(&toggle, SaveManager::muteVibrate);
}

void AudioTray::SetMuteAudioButton(TappableItem* button, bool muted)
{
    if (ToolkitSprite* sprite = SpriteOf(button ? button->gameObject() : nullptr)) {
        sprite->SetSprite(muted ? "sound-circle-off" : "sound-circle-on");
    }
}

void AudioTray::FadeMuteAudioButton(TappableItem* button, bool show, float duration)
{
    GameObject* object = button ? button->gameObject() : nullptr;
    if (object == nullptr) {
        return;
    }
    if (show) {
        ShowButton(object, duration);
    } else {
        HideButton(object, duration);
    }
    // ShowButton and HideButton fade only the button's own sprite, so the child needs a fade of
    // its own, with the same duration to stay in step.
    FadeSprite(ChildSprite(object, "Icon"), show ? 1.0f : 0.0f, duration);
}

void AudioTray::MoveHolder(engine::Vec2 to)
{
    // Repeats the fallback of InitSoundTray, so a move also works when it is asked for before
    // Start has run.
    if (!soundTrayHolder) {
        soundTrayHolder = gameObject();
    }
    const float z = transform()->localPosition().z;
    engine::Tweens::MoveLocal(soundTrayHolder->transform(), engine::Vec3(to.x, to.y, z), trayTime)
        .SetEase(engine::Ease::InOutSine);
}

// Starts every animation without waiting for another. When the buttons have sprites, the one being
// hidden stops taking taps at once and the one being shown starts only after its fade, so neither
// the open nor the close button can reverse the tray midway.
void AudioTray::ToggleSoundTray(bool show)
{
    GameObject* open = ObjectOf(openButton);
    GameObject* close = ObjectOf(closeButton);
    if (show) {
        MoveHolder(soundTrayOutPos);
        HideButton(open, trayTime);
        // The circle is a child sprite that HideButton does not fade, so it is faded here, and
        // back in when the tray closes.
        FadeSprite(ChildSprite(open, "TrayToggleCircle"), 0.0f, trayTime);
        ShowButton(close, trayTime);
    } else {
        MoveHolder(soundTrayInPos);
        HideButton(close, trayTime);
        ShowButton(open, trayTime);
        FadeSprite(ChildSprite(open, "TrayToggleCircle"), 1.0f, trayTime);
    }
    FadeMuteAudioButton(musicButton.Get(), show, trayTime);
    FadeMuteAudioButton(sfxButton.Get(), show, trayTime);
    FadeMuteAudioButton(vibrateButton.Get(), show, trayTime);
}
