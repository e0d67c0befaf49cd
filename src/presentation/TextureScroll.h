#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
} // namespace engine

// Scrolls the texture of the mesh on its object: the main texture offset is Speed times the game time
// since the app started.
class TextureScroll : public engine::Cloneable<TextureScroll> {
public:
    // Takes the object's own material.
    void Start() override;
    void Update() override;

    // Texture units per second.
    engine::Vec2 Speed;

private:
    engine::Handle<engine::MeshRenderer> meshRenderer;
};
