#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

// The nine points of a camera's view an anchor can stick to.
enum class ViewAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Keeps its object at one of the nine anchor points of a camera's view plus an offset in screen pixels
// (x right, y up), refitting in LateUpdate when the screen size, the camera's size or zoom, or its position
// changes. The object keeps its z.
class CameraAnchor : public Cloneable<CameraAnchor> {
public:
    Handle<Camera> camera;
    ViewAnchor anchor = ViewAnchor::UpperLeft;
    // Offset from the anchor point in screen pixels.
    Vec2 offset;

    void Start() override;
    void LateUpdate() override;
    // Refits at once.
    void UpdateNow();
    // World position the anchor puts its object at.
    Vec3 AnchorWorldPosition() const;

private:
    Camera* Target() const;

    Rect lastView;
    Rect lastPixels;
    Vec2 lastOffset;
    ViewAnchor lastAnchor = ViewAnchor::UpperLeft;
    bool fitted = false;
};

} // namespace engine
