#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class CameraAnchor;
class RectTransform;
} // namespace engine

// Keeps a store panel's left edge clear of a wide screen's notch: the left inset follows a share of the
// sideways offset that the aspect bumper gives a camera anchor.
class StoreSafeArea : public engine::Cloneable<StoreSafeArea> {
public:
    void Start() override;
    void LateUpdate() override;

    engine::Handle<engine::CameraAnchor> ParentAnchor;
    float AspectRatioMultiplier = 0.5f;
    engine::Handle<engine::RectTransform> rt;
    float startOffsetLeft = 0.0f;
};
