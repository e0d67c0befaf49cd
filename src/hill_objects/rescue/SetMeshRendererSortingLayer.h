#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
} // namespace engine

// Puts one mesh of the rescue slug into a sorting layer and order when it is created, so the soft
// body draws among the sprites. On a mesh of the "RescueSlug" template.
class SetMeshRendererSortingLayer : public engine::Cloneable<SetMeshRendererSortingLayer> {
public:
    void Awake() override;

    // The mesh; the one on its object when unset.
    engine::Handle<engine::MeshRenderer> meshRenderer;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};
