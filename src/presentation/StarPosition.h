#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TextMesh;
} // namespace engine

// Keeps an icon left of a bitmap text every frame: local x = -(text width + 50).
class StarPosition : public engine::Cloneable<StarPosition> {
public:
    void Update() override;

    // Gap between the icon's position and the text, in local units.
    static constexpr float Gap = 50.0f;

    engine::Handle<engine::TextMesh> Target;
};
