#pragma once

#include <string>

#include "engine/scene/Component.h"

// Keeps its object upright in the world every frame, whatever its parent does.
class RotateUp : public engine::Cloneable<RotateUp> {
public:
    void Update() override;
};
