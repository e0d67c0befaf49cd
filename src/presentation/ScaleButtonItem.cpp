/*
 * Ties the press and release events of a tappable item to scale tweens on another object. Awake
 * has to find the item before OnEnable can subscribe to it, and OnDisable drops the subscriptions.
 */
#include "presentation/ScaleButtonItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float PressedScale = 0.9f;
constexpr float ScaleSeconds = 0.25f;

void ScaleTo(engine::Transform* target, float scale)
{
    if (target != nullptr) {
        // OutBack runs slightly past the target scale before settling, which gives the springy
        // feel.
        engine::Tweens::Scale(target, engine::Vec3(scale, scale, scale), ScaleSeconds)
            .SetEase(engine::Ease::OutBack);
    }
}

} // namespace

void ScaleButtonItem::Awake()
{
    item = GetComponent<engine::TappableItem>();
}

void ScaleButtonItem::OnEnable()
{
    // Drops earlier subscriptions first, so a repeated enable cannot make one press run the
    // handler twice.
    OnDisable();
    engine::TappableItem* target = item.Get();
    if (target == nullptr) {
        return;
    }
    hooks.Add(target->pressed.Subscribe([this](engine::TappableItem&) { HandlePress(); }));
    hooks.Add(target->released.Subscribe([this](engine::TappableItem&) { HandleRelease(); }));
}

void ScaleButtonItem::OnDisable()
{
    hooks.Reset();
}

void ScaleButtonItem::HandlePress()
{
    ScaleTo(ScalingItem.Get(), PressedScale);
}

void ScaleButtonItem::HandleRelease()
{
    ScaleTo(ScalingItem.Get(), 1.0f);
}
