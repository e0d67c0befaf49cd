#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

// A marker that rides the sweepstakes bar's fill edge, kept Padding in from both ends.
class SweepstakesBarHandle : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // The marker's x for a fill share on a bar of a width (share clamped to 0..1).
    static float HandleX(float fill, float width, float padding);

    engine::Handle<engine::Image> barImg;
    engine::Handle<engine::RectTransform> barRT;
    float Padding = 0.0f;
    engine::Handle<engine::RectTransform> rt;
};
