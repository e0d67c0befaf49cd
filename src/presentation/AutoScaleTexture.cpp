/*
 * Stretches a sprite to a target size by measuring it at scale 1 and dividing, with each axis on
 * its own, so proportions are not kept.
 */
#include "presentation/AutoScaleTexture.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ToolkitSprite.h"

void AutoScaleTexture::Start()
{
    if (ScaleOnStart) {
        ScaleTexture(originalWidth, originalHeight);
    }
}

void AutoScaleTexture::ScaleTexture(float oW, float oH)
{
    engine::ToolkitSprite* sprite = GetComponent<engine::ToolkitSprite>();
    if (sprite == nullptr) {
        engine::Log::Warning("AutoScaleTexture: no toolkit sprite on object " + gameObject()->name());
        return;
    }
    // Measuring must start from scale 1, or a repeated call would divide by an already scaled
    // size.
    sprite->SetScale(engine::Vec3::One());
    const engine::Vec3 size = sprite->GetBounds().size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        engine::Log::Warning("AutoScaleTexture: sprite on object " + gameObject()->name() +
                             " has no size to scale from");
        return;
    }
    // For a 6 by 4 target and a 3 by 8 picture this gives scale 2 by 0.5.
    sprite->SetScale(engine::Vec3(oW / size.x, oH / size.y, 1.0f));
}

void AutoScaleTexture::RevertTexture()
{
    if (engine::ToolkitSprite* sprite = GetComponent<engine::ToolkitSprite>()) {
        sprite->SetScale(engine::Vec3::One());
    }
}
