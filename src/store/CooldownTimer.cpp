/*
 * Turns a remaining cooldown into the angles of a two-mask dial. On each frame Update picks the
 * saved timer for the dial's type, CooldownShare divides it by the cooldown, Dial maps the share
 * to angles and ManualUpdate writes them to the parts that are set. A Manual dial skips all this
 * and keeps its angles until ManualUpdate is called.
 */
#include "store/CooldownTimer.h"

#include <cmath>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

void SetAngle(const engine::Handle<engine::Transform>& part, float degrees)
{
    if (engine::Transform* t = part.Get()) {
        t->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }
}

} // namespace

void CooldownTimer::OnEnable()
{
    engine::Transform* own = gameObject()->transform();
    if (AnimateIn) {
        own->SetLocalScale({0.0f, 0.0f, 0.0f});
        engine::Tweens::Scale(own, 1.0f, AnimateInSeconds).SetEase(engine::Ease::OutBack);
    } else {
        own->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void CooldownTimer::Update()
{
    switch (CooldownType) {
    case CooldownTimerType::Facebook:
        ManualUpdate(CooldownShare(SaveManager::FacebookTimer, EconomyLoader::FacebookCooldown));
        break;
    case CooldownTimerType::Instagram:
        ManualUpdate(CooldownShare(SaveManager::InstagramTimer, EconomyLoader::InstagramCooldown));
        break;
    case CooldownTimerType::Manual:
        break;
    }
}

float CooldownTimer::CooldownShare(float timer, int cooldown)
{
    // A cooldown of none (a bad economy value) has nothing left to wait for.
    if (cooldown <= 0 || !std::isfinite(timer)) {
        return 0.0f;
    }
    return timer / static_cast<float>(cooldown);
}

CooldownTimer::DialAngles CooldownTimer::Dial(float t)
{
    DialAngles angles;
    // Each mask covers one half of the share. At 0.75 the left rests at 180 and the right is at
    // 450, a quarter turn past 360; at 0.25 the left is at 450 and the right at 0. At exactly 0.5
    // the left gets 540, the same position as 180, so the halves meet without a jump.
    if (t > 0.5f) {
        angles.maskLeft = 180.0f;
        angles.maskRight = (t - 0.5f) * 2.0f * 180.0f + 360.0f;
    } else {
        angles.maskLeft = t * 2.0f * 180.0f + 360.0f;
        angles.maskRight = 0.0f;
    }
    angles.needle = t * 360.0f;
    return angles;
}

void CooldownTimer::ManualUpdate(float t)
{
    DialAngles angles = Dial(t);
    SetAngle(MaskLeft, angles.maskLeft);
    SetAngle(MaskRight, angles.maskRight);
    SetAngle(Needle, angles.needle);
}
