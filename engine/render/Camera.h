#pragma once

#include <cstdint>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderDevice;

// What a camera does before drawing in its viewport.
enum class CameraClear {
    SolidColor,
    Nothing
};

// An orthographic camera looking down -z at its object's x, y. It shows orthographicSize() world units
// above and below its centre, where orthographicSize() = base size / zoom, in a normalised viewport
// (0..1, origin bottom-left) of the screen. Cameras draw in ascending depth; the culling mask picks the
// object layers it shows. Screen points are pixels with the origin bottom-left; z is the distance along
// the view axis (world z minus the camera's z).
class Camera : public Cloneable<Camera> {
public:
    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

    // Half the view height in world units, zoom applied.
    float orthographicSize() const { return baseSize / zoom; }
    // Half the view height before zoom.
    float baseOrthographicSize() const { return baseSize; }
    void SetOrthographicSize(float size);
    float zoomFactor() const { return zoom; }
    // Zooms in (> 1) or out (< 1); values <= 0 are ignored.
    void SetZoomFactor(float value);

    Rect viewport() const { return viewRect; }
    void SetViewport(Rect normalised) { viewRect = normalised; }
    Color backgroundColor() const { return background; }
    void SetBackgroundColor(Color value) { background = value; }
    CameraClear clear() const { return clearMode; }
    void SetClear(CameraClear value) { clearMode = value; }
    float depth() const { return drawDepth; }
    void SetDepth(float value) { drawDepth = value; }
    std::uint32_t cullingMask() const { return mask; }
    void SetCullingMask(std::uint32_t value) { mask = value; }
    // True when objects on the layer (0-31) are drawn by this camera.
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }
    // The camera the game converts touches with when several exist.
    bool isMain() const { return mainCamera; }
    void SetMain(bool value) { mainCamera = value; }

    // Viewport in screen pixels (origin bottom-left).
    Rect PixelRect() const;
    // Width / height of the pixel viewport.
    float aspect() const;
    // The world rectangle this camera shows.
    Rect ViewRect() const;
    // ViewRect as bounds at the camera's z, for visibility tests.
    Bounds ViewBounds() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Screen pixel (z = distance in front of the camera) to world.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewportPoint) const;
    // A world point seen by this camera, mapped to where another camera shows the same screen pixel.
    Vec3 ToOtherCamera(Vec3 world, const Camera& other) const;

    // Raised in the render phase just before this camera clears and draws its viewport, with no clip
    // set, so a subscriber may paint the whole screen first (the bars around a narrowed viewport). Not
    // copied with the camera.
    Event<RenderDevice&> preDraw;

private:
    float baseSize = 3.6f;
    float zoom = 1.0f;
    Rect viewRect{0, 0, 1, 1};
    Color background{0.35f, 0.72f, 0.94f, 1.0f};
    CameraClear clearMode = CameraClear::SolidColor;
    float drawDepth = 0;
    std::uint32_t mask = 0xffffffffu;
    bool mainCamera = false;
    bool registered = false;
};

} // namespace engine
