#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine

// A marker that rides the rules list's scroll position up and down its track, kept Padding in from both
// ends. The engine's scroll views carry no bar of their own, so the scroll view's vertical position is the
// bar's value.
class SweepstakesScrollHandle : public engine::Component {
public:
    void Start() override;
    void Update() override;

    engine::Handle<engine::ScrollRect> scrollBar;
    engine::Handle<engine::RectTransform> scrollBarRT;
    float Padding = 0.0f;
    engine::Handle<engine::RectTransform> rt;
};
