#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TextMesh;
} // namespace engine

// Keeps an object right of a centred bitmap text every frame: local x = half the width + Offset.
class TextPosition : public engine::Cloneable<TextPosition> {
public:
    void Update() override;

    engine::Handle<engine::TextMesh> Target;
    float Offset = 0.0f;
};
