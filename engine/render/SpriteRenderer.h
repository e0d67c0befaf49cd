#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws one sprite (a picture from a texture) at its object, pivot on the object's position, tinted by
// the renderer colour; flips mirror it. Changing the sprite or its texture's pixels shows at the next draw.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
public:
    const std::shared_ptr<Sprite>& sprite() const { return picture; }
    void SetSprite(std::shared_ptr<Sprite> value) { picture = std::move(value); }
    bool flipX = false;
    bool flipY = false;

    Bounds WorldBounds() const override;
    void Draw(DrawContext& context) override;

private:
    std::shared_ptr<Sprite> picture;
};

} // namespace engine
