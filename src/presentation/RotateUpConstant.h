#pragma once

#include <string>

#include "engine/scene/Component.h"

// Keeps its object upright and `heightAboveParent` (4 by default) units above its parent in world space (its
// own z kept), when enabled and every frame. Without a parent it warns once and leaves the object alone.
class RotateUpConstant : public engine::Cloneable<RotateUpConstant> {
public:
    void OnEnable() override;
    void Update() override;

    // World units above the parent, by default.
    static constexpr float HeightAboveParent = 4.0f;
    // World units above the parent.
    float heightAboveParent = HeightAboveParent;

private:
    void Place();
    bool missingParentReported = false;
};
