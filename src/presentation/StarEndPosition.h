#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TextMesh;
} // namespace engine

// Keeps an object at the left end of a centred bitmap text every frame: local x = Offset - half the width.
class StarEndPosition : public engine::Cloneable<StarEndPosition> {
public:
    void Update() override;

    engine::Handle<engine::TextMesh> Target;
    float Offset = 0.0f;
};
