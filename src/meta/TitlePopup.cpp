/*
 * Runs a popup from show to destruction. OnEnable subscribes the items' taps, Start plays the
 * show, and a tap passes through HandleClick to the derived class, which may call Hide. Hide
 * starts the closing tweens, and the end of the fade calls Kill, which reports and destroys. The
 * flags hiding and killed are never cleared, so a popup closes once and cannot be shown again.
 */
#include "meta/TitlePopup.h"

#include "core/StringConst.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "meta/TitleUIManager.h"
#include "presentation/ButtonPressFeedback.h"
#include "presentation/SoundManager.h"

namespace {

constexpr float ShowFadeSeconds = 0.25f;
constexpr float ShowSlideSeconds = 0.5f;
constexpr float QuickFadeSeconds = 0.5f;
constexpr float SlowFadeSeconds = 1.0f;
constexpr float HideSlideSeconds = 0.25f;
constexpr float SlowSlideDelay = 0.25f;

} // namespace

engine::ToolkitSprite* TitlePopup::FadeSprite() const
{
    return frameFade.Get();
}

engine::Transform* TitlePopup::Container() const
{
    return frameContainer.Get();
}

void TitlePopup::OnEnable()
{
    // Enabling the object during the closing animation must not bring back the taps that Hide
    // removed.
    if (hiding) {
        return;
    }
    // Dropping earlier hooks first keeps a repeated enable from subscribing an item twice, which
    // would handle one tap two times.
    Unwire();
    for (const auto& handle : items) {
        engine::TappableItem* item = handle.Get();
        if (item == nullptr) {
            continue;
        }
        hooks.Add(item->clicked.Subscribe([this](engine::TappableItem& clicked) { HandleClick(clicked); }));
        // The release callbacks keep a handle and look the button up when they run, instead of
        // holding a raw pointer.
        engine::Handle<engine::TappableItem> button(item);
        if (colorFeedback) {
            ButtonPressFeedback::HandleButtonColorAssign(item);
            hooks.AddRelease([button] { ButtonPressFeedback::HandleButtonColorRemove(button.Get()); });
        }
        if (scaleFeedback) {
            ButtonPressFeedback::HandleButtonScaleAssign(item);
            hooks.AddRelease([button] { ButtonPressFeedback::HandleButtonScaleRemove(button.Get()); });
        }
    }
}

void TitlePopup::OnDisable()
{
    Unwire();
}

void TitlePopup::Unwire()
{
    hooks.Reset();
}

void TitlePopup::FitFadeToScreen(engine::ToolkitSprite& fade) const
{
    engine::Camera* camera = engine::Engine::Current().Service<engine::RenderService>().MainCamera();
    const engine::Vec3 size = fade.GetBounds().size();
    // The size is a divisor below, so an empty sprite leaves the scale as the builder set it.
    if (camera == nullptr || size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    // The fade's own scale is set so that, with its parents' scale, it spans the camera's view.
    engine::Transform* transform = fade.transform();
    const engine::Vec3 local = transform->localScale();
    const engine::Vec3 world = transform->lossyScale();
    if (world.x == 0.0f || world.y == 0.0f) {
        return;
    }
    const engine::Rect view = camera->ViewRect();
    // The factor local / world takes the parents' scale out. With a view 1920 wide, size 32, local
    // 60 and world 120, the result is 1920 / 32 * 60 / 120 = 30, which the parents' 2 turns into
    // the needed 60.
    transform->SetLocalScale(
        {view.width / size.x * local.x / world.x, view.height / size.y * local.y / world.y, local.z});
    const engine::Vec3 position = transform->position();
    // The fade is centred on the view but keeps its z, and with it its place behind the panel.
    transform->SetPosition({view.center().x, view.center().y, position.z});
}

void TitlePopup::Start()
{
    if (engine::ToolkitSprite* fade = FadeSprite()) {
        FitFadeToScreen(*fade);
        fade->SetAlpha(0.0f);
        engine::Tweens::Fade(fade, FadeAlpha, ShowFadeSeconds).SetEase(engine::Ease::OutCubic);
    }
    if (engine::Transform* container = Container()) {
        engine::Vec3 position = container->localPosition();
        position.y = PanelOffscreenY;
        container->SetLocalPosition(position);
        engine::Tweens::MoveLocalY(container, 0.0f, ShowSlideSeconds).SetEase(engine::Ease::OutCubic);
    }
}

void TitlePopup::HandleClick(engine::TappableItem& clickedItem)
{
    if (hiding) {
        return;
    }
    SoundManager::PlaySound(StringConst::SFX::UITap);
    OnItemClicked(clickedItem);
}

void TitlePopup::Hide()
{
    if (hiding) {
        return;
    }
    hiding = true;
    Unwire();
    const bool slow = hideStyle == HideStyle::Slow;
    if (engine::Transform* container = Container()) {
        // A popup closed within its first half second is still sliding in; that tween is stopped
        // so that two tweens do not drive the same height.
        engine::Tweens::Kill(container);
        // The panel is gone before the fade ends: after 0.25 s of 0.5 s when quick, after 0.25 +
        // 0.25 = 0.5 s of 1 s when slow.
        engine::Tweens::MoveLocalY(container, PanelOffscreenY, HideSlideSeconds)
            .SetEase(engine::Ease::OutCubic)
            .SetDelay(slow ? SlowSlideDelay : 0.0f);
    }
    OnHide();
    engine::ToolkitSprite* fade = FadeSprite();
    // Without a fade there is no tween to wait for, so the popup is killed at once and its slide
    // is cut short.
    if (fade == nullptr) {
        Kill();
        return;
    }
    engine::Tweens::Kill(fade);
    engine::Tweens::Fade(fade, 0.0f, slow ? SlowFadeSeconds : QuickFadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([this] { Kill(); });
}

void TitlePopup::Kill()
{
    // Kill is public and also runs when the fade completes; the flag keeps a second call from
    // reporting to the chain again.
    if (killed) {
        return;
    }
    killed = true;
    OnKill();
    if (reportsToChain) {
        // The chain is told the object's name, so the report comes before the destruction.
        if (TitleUIManager* title = manager.Get()) {
            title->NextPopup(gameObject()->name());
        }
    }
    engine::Engine::Current().Destroy(gameObject());
}
