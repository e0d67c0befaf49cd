#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

// A sweepstakes heading's two colours: this child text copies its parent's words in the main colour, 10
// units right of and above it, and the parent draws in the shadow colour.
class SweepstakesTextShadow : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static constexpr float ShadowShift = 10.0f;

    engine::Color MainColor = engine::Color::FromBytes(0xff, 0xff, 0xff);
    engine::Color ShadowColor = engine::Color::FromBytes(0x23, 0x1f, 0x20);
    engine::Handle<engine::RectTransform> rt;
    engine::Handle<engine::Text> txt;
    engine::Handle<engine::Text> parentTxt;
};
