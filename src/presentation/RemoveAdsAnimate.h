#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

// Slides a panel in: from startPos to endPos (local) over 0.5 s, when enabled with moveOnEnable or when
// asked. The end screen slides its sound tray in with it.
class RemoveAdsAnimate : public engine::Cloneable<RemoveAdsAnimate> {
public:
    void OnEnable() override;

    // Jumps to startPos and starts a slide to endPos; an earlier slide is left running.
    void MoveOut();

    static constexpr float SlideSeconds = 0.5f;

    engine::Vec3 startPos{-200.0f, 200.0f, 0.0f};
    engine::Vec3 endPos{0.0f, 0.0f, 0.0f};
    bool moveOnEnable = false;
};
