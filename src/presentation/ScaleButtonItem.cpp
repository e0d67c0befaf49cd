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
    OnDisable();
    engine::TappableItem* target = item.Get();
    if (target == nullptr) {
        return;
    }
    hooks.subscribed = target;
    hooks.press = target->pressed.Add([this](engine::TappableItem&) { HandlePress(); });
    hooks.release = target->released.Add([this](engine::TappableItem&) { HandleRelease(); });
}

void ScaleButtonItem::OnDisable()
{
    if (engine::TappableItem* target = hooks.subscribed.Get()) {
        target->pressed.Remove(hooks.press);
        target->released.Remove(hooks.release);
    }
    hooks.subscribed.Reset();
}

void ScaleButtonItem::HandlePress()
{
    ScaleTo(ScalingItem.Get(), PressedScale);
}

void ScaleButtonItem::HandleRelease()
{
    ScaleTo(ScalingItem.Get(), 1.0f);
}
