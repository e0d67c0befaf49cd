#pragma once

#include <string>

#include "engine/scene/Component.h"

// Breathes its object's scale between 1 and 1.1 while it is enabled, to draw the eye to an offer.
class PulseItem : public engine::Cloneable<PulseItem> {
public:
    void OnEnable() override;
    void OnDisable() override;

    static constexpr float PulseScale = 1.1f;
    static constexpr float PulseSeconds = 0.5f;
};
