/*
 * Shrinks a pressed element at once and eases it back on release; each handler first drops the
 * transform's running tweens, so no older one fights the new scale.
 */
#include "online/QuarvelMoreApps_Button.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float PressedScale = 0.9f;
constexpr float ReleaseSeconds = 0.25f;

} // namespace

void QuarvelMoreApps_Button::OnPointerDown(engine::PointerEventData& /*data*/)
{
    engine::Transform* t = transform();
    // Otherwise a release still easing would overwrite the pressed scale.
    engine::TweenManager::Current().KillTweensOf(t);
    t->SetLocalScale({PressedScale, PressedScale, 1});
}

void QuarvelMoreApps_Button::OnPointerUp(engine::PointerEventData& /*data*/)
{
    engine::Transform* t = transform();
    engine::TweenManager::Current().KillTweensOf(t);
    engine::Tweens::Scale(t, engine::Vec3{1, 1, 1}, ReleaseSeconds).SetEase(engine::Ease::OutCubic);
}
