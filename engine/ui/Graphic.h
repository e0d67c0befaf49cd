#pragma once

#include <memory>

#include "engine/base/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

// Base of everything a canvas draws (images, texts): a colour, a rectangle from the object's RectTransform,
// an optional own material with named float parameters, and a mesh built in local space when something it
// depends on changed. Raycast targets catch touches inside their rectangle. Adds a RectTransform when the
// object has none.
class Graphic : public Component {
public:
    Graphic() = default;
    // A copy gets its own copy of the material.
    Graphic(const Graphic& other);
    ~Graphic() override;

    void Awake() override;

    Color color() const { return tint; }
    virtual void SetColor(Color value);
    float alpha() const { return tint.a; }
    void SetAlpha(float value);
    // Catches touches (and so hides what lies below from them).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) the object, or nullptr.
    Canvas* canvas() const;

    // This graphic's own material (a copy made on first use), for named float parameters.
    Material& material();
    // The own material when one was made, else nullptr.
    const Material* materialIfAny() const { return ownMaterial.get(); }
    // The texture the mesh samples; nullptr draws plain colour.
    virtual const Texture* mainTexture() const { return nullptr; }

    // Asks for the mesh to be rebuilt before it is next drawn.
    void SetVerticesDirty() { dirty = true; }
    // Asks for layout and mesh to be rebuilt.
    virtual void SetAllDirty() { dirty = true; }
    bool IsDirty() const { return dirty; }

    // The rectangle with its edges moved to whole screen pixels, in local space.
    Rect GetPixelAdjustedRect() const;
    // The mesh in local space, rebuilt when dirty or when the rectangle changed.
    const UiMesh& mesh();
    // True when the screen point (pixels) hits this graphic.
    virtual bool Raycast(Vec2 screenPoint) const;

protected:
    // Builds the mesh in local space; the default is the rectangle in the graphic's colour. Derived
    // graphics replace it to draw their own vertices, colours, texture coordinates and triangles.
    virtual void OnPopulateMesh(UiMesh& out);

private:
    Color tint;
    std::unique_ptr<Material> ownMaterial;
    UiMesh cached;
    Rect builtRect;
    bool dirty = true;
};

} // namespace engine
