/*
 * Places an object at a point of a camera's pixel rectangle, turned into world space. Start fits
 * it once; LateUpdate then compares the camera's rectangles, the offset and the anchor with the
 * values UpdateNow saved, and fits again on a difference.
 */
#include "engine/toolkit/CameraAnchor.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

Camera* CameraAnchor::Target() const
{
    if (Camera* chosen = camera.Get()) {
        return chosen;
    }
    return Engine::HasCurrent() ? Engine::Current().Service<RenderService>().MainCamera() : nullptr;
}

void CameraAnchor::Start()
{
    UpdateNow();
}

void CameraAnchor::LateUpdate()
{
    Camera* target = Target();
    if (target == nullptr) {
        return;
    }
    if (!fitted || target->ViewRect() != lastView || target->PixelRect() != lastPixels ||
        offset != lastOffset || anchor != lastAnchor) {
        UpdateNow();
    }
}

Vec3 CameraAnchor::AnchorWorldPosition() const
{
    const Vec3 current = transform()->position();
    Camera* target = Target();
    if (target == nullptr) {
        return current;
    }
    const Rect pixels = target->PixelRect();
    // The enum must stay in rows of three from the upper left: MiddleRight is 5, so column 2 and
    // row 1 give the right edge at half height.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const float sx = pixels.x + pixels.width * (column * 0.5f) + offset.x;
    const float sy = pixels.y + pixels.height * (1.0f - row * 0.5f) + offset.y;
    const Vec3 world = target->ScreenToWorldPoint(Vec3(sx, sy, 0));
    return Vec3(world.x, world.y, current.z);
}

void CameraAnchor::UpdateNow()
{
    Camera* target = Target();
    if (target == nullptr) {
        return;
    }
    transform()->SetPosition(AnchorWorldPosition());
    lastView = target->ViewRect();
    lastPixels = target->PixelRect();
    lastOffset = offset;
    lastAnchor = anchor;
    // Reached only with a camera, so an object started without one is fitted by the first
    // LateUpdate that finds one.
    fitted = true;
}

} // namespace engine
