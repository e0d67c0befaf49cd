#pragma once

#include <string>

#include "engine/scene/Component.h"

// Scales the toolkit sprite on its object so that it covers originalWidth by originalHeight world units,
// whatever the picture's own size.
class AutoScaleTexture : public engine::Cloneable<AutoScaleTexture> {
public:
    // Scales when ScaleOnStart is set.
    void Start() override;

    // Scales the sprite to oW by oH world units; a sprite without size keeps scale 1 (with a warning).
    void ScaleTexture(float oW, float oH);
    // Puts the sprite's scale back to 1.
    void RevertTexture();

    float originalWidth = 0.0f;
    float originalHeight = 0.0f;
    bool ScaleOnStart = true;
};
