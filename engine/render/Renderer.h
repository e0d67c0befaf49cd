#pragma once

#include <cstdint>

#include <string>

#include "engine/base/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of everything a camera draws: colour and alpha, sorting layer and order in layer, world bounds.
// It registers with the render service while enabled; derived renderers get OnRendererEnable/Disable
// instead of OnEnable/OnDisable. The object's z orders draws within one sorting order (lower z on top).
class Renderer : public Component {
public:
    ~Renderer() override;
    void OnEnable() final;
    void OnDisable() final;

    // Tint multiplied with every vertex.
    Color color() const { return tint; }
    void SetColor(Color value) { tint = value; }
    float alpha() const { return tint.a; }
    void SetAlpha(float value) { tint.a = value; }

    const std::string& sortingLayerName() const { return layerName; }
    void SetSortingLayerName(const std::string& name);
    int sortingOrder() const { return orderInLayer; }
    void SetSortingOrder(int value) { orderInLayer = value; }

    // Axis-aligned bounds in world space (z = the object's z).
    virtual Bounds WorldBounds() const = 0;
    // True when the bounds overlap the view of an enabled camera whose culling mask holds this object's
    // layer. Works with the null renderer too.
    bool IsVisibleToAnyCamera() const;
    // Adds this renderer's triangles for one camera.
    virtual void Draw(DrawContext& context) = 0;
    // The world moved by delta (Engine::ShiftOrigin): move what this renderer keeps in world space.
    virtual void ShiftOrigin(Vec2 /*delta*/) {}

    // The draw key for this renderer at its object's z.
    DrawKey KeyFor(const DrawContext& context) const;
    // The local-to-world map of this object's transform. Read from the transform once per change of
    // its world pose, and kept meanwhile.
    Affine2D LocalToWorld() const;

protected:
    Renderer() = default;
    Renderer(const Renderer& other);
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}
    // World bounds of local-space corners mapped through the transform; kept while neither the rect
    // nor the transform's world pose changes.
    Bounds BoundsOfLocalRect(Rect local) const;

private:
    Color tint;
    std::string layerName = "Default";
    int orderInLayer = 0;
    mutable int cachedLayerIndex = 0;
    mutable int cachedLayerVersion = 0;
    bool registered = false;
    // Brings the cached map and z up to the transform's current world pose.
    void ReadPose() const;
    // The transform's local-to-world map and world z as last read, valid while its pose stamp reads
    // poseReadAt (UINT64_MAX: never read).
    mutable Affine2D cachedMap;
    mutable float cachedZ = 0.0f;
    mutable uint64_t poseReadAt = UINT64_MAX;
    // The last BoundsOfLocalRect answer, for boundsRect at pose stamp boundsAt.
    mutable Rect boundsRect;
    mutable Bounds cachedBounds;
    mutable uint64_t boundsAt = UINT64_MAX;
    // Index in the render service's list while registered there.
    friend class RenderService;
    size_t renderSlot = SIZE_MAX;
};

} // namespace engine
