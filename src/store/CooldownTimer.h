#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

// A dial that shows how much of a share cooldown is left: two half masks and a needle turned about z.
// The Facebook and Instagram dials follow their saved share timers every frame; a manual dial is set by
// its screen.
class CooldownTimer : public engine::Cloneable<CooldownTimer> {
public:
    enum class CooldownTimerType {
        Facebook = 0,
        Instagram = 1,
        Manual = 2,
    };

    // Pops in from nothing when AnimateIn is set.
    void OnEnable() override;
    void Update() override;

    // Sets the dial from the share t (1 just after a share, 0 when the cooldown is over).
    void ManualUpdate(float t);

    // The share of the cooldown left: timer / cooldown, 0 when the cooldown is not positive.
    static float CooldownShare(float timer, int cooldown);

    // The three angles the dial takes for a share t.
    struct DialAngles {
        float maskLeft = 0.0f;
        float maskRight = 0.0f;
        float needle = 0.0f;
    };
    static DialAngles Dial(float t);

    bool AnimateIn = true;
    CooldownTimerType CooldownType = CooldownTimerType::Facebook;
    engine::Handle<engine::Transform> MaskRight;
    engine::Handle<engine::Transform> MaskLeft;
    engine::Handle<engine::Transform> Needle;

    static constexpr float AnimateInSeconds = 0.5f;
};
