#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A canvas picture: a sprite (or plain colour without one) stretched over the rectangle, or filled to a
// share of it (horizontally, vertically or radially, clockwise from the top). Native size makes the
// rectangle the sprite's pixel size at the canvas's reference pixels per unit.
class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type {
        Simple,
        Filled
    };
    enum class FillMethod {
        Horizontal,
        Vertical,
        Radial360
    };

    const std::shared_ptr<Sprite>& sprite() const { return picture; }
    void SetSprite(std::shared_ptr<Sprite> value);

    Type type() const { return imageType; }
    void SetType(Type value);
    FillMethod fillMethod() const { return method; }
    void SetFillMethod(FillMethod value);
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    int fillOrigin() const { return origin; }
    void SetFillOrigin(int value);
    // Share of the picture shown when filled, 0..1.
    float fillAmount() const { return amount; }
    void SetFillAmount(float value);

    // Sizes the rectangle to the sprite's pixel size (scaled by reference ppu / sprite ppu).
    void SetNativeSize();

    const Texture* mainTexture() const override;

protected:
    void OnPopulateMesh(UiMesh& out) override;

    // Texture coordinates (v up) of the sprite's rectangle; the whole texture without a sprite.
    Rect SpriteUV() const;

private:
    void AddRadialFill(UiMesh& out, Rect area, Rect uv, Color color) const;

    std::shared_ptr<Sprite> picture;
    Type imageType = Type::Simple;
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1.0f;
};

} // namespace engine
