/*
 * Registers the camera with the render service while enabled and converts points between world,
 * viewport and screen pixels. The conversions rest on PixelRect and ViewRect, which are computed
 * afresh on each call, so a moved camera, new zoom or resized screen takes effect at once. Screen
 * conversions go through normalised viewport coordinates in both directions.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

void Camera::OnEnable()
{
    Engine::Current().Service<RenderService>().Register(this);
    registered = true;
}

void Camera::OnDisable()
{
    if (auto* service = Engine::Current().FindService<RenderService>()) {
        service->Unregister(this);
    }
    registered = false;
}

Camera::~Camera()
{
    // Covers destruction while still registered, which would leave the service a dangling pointer;
    // the engine itself may already be gone.
    if (registered && Engine::HasCurrent()) {
        if (auto* service = Engine::Current().FindService<RenderService>()) {
            service->Unregister(this);
        }
    }
}

void Camera::SetOrthographicSize(float size)
{
    // A zero size would make WorldToViewportPoint divide by zero, so the previous size stays; NaN
    // fails the test too.
    if (size > 0) {
        baseSize = size;
    }
}

void Camera::SetZoomFactor(float value)
{
    if (value > 0) {
        zoom = value;
    }
}

Rect Camera::PixelRect() const
{
    // Screen size assumed when no engine is running.
    float w = 1280;
    float h = 720;
    if (Engine::HasCurrent()) {
        RenderService& service = Engine::Current().Service<RenderService>();
        w = static_cast<float>(service.ScreenWidth());
        h = static_cast<float>(service.ScreenHeight());
    }
    return Rect{viewRect.x * w, viewRect.y * h, viewRect.width * w, viewRect.height * h};
}

float Camera::aspect() const
{
    const Rect pixels = PixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Rect Camera::ViewRect() const
{
    const Vec3 centre = transform()->position();
    const float halfH = orthographicSize();
    // With size 3.6 on a full 1280x720 screen the aspect is 1.78, so the view is 12.8 by 7.2
    // units.
    const float halfW = halfH * aspect();
    return Rect{centre.x - halfW, centre.y - halfH, halfW * 2, halfH * 2};
}

Bounds Camera::ViewBounds() const
{
    const Rect view = ViewRect();
    return Bounds{Vec3(view.center(), transform()->position().z),
                  Vec3(view.width * 0.5f, view.height * 0.5f, 0)};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const
{
    const Rect view = ViewRect();
    return Vec3((world.x - view.x) / view.width, (world.y - view.y) / view.height,
                world.z - transform()->position().z);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const
{
    const Rect view = ViewRect();
    return Vec3(view.x + point.x * view.width, view.y + point.y * view.height,
                transform()->position().z + point.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const
{
    const Vec3 v = WorldToViewportPoint(world);
    const Rect pixels = PixelRect();
    return Vec3(pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height, v.z);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const
{
    const Rect pixels = PixelRect();
    // A viewport without width or height maps to its left or bottom edge instead of dividing by
    // zero.
    const float vx = pixels.width > 0 ? (screen.x - pixels.x) / pixels.width : 0.0f;
    const float vy = pixels.height > 0 ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return ViewportToWorldPoint(Vec3(vx, vy, screen.z));
}

Vec3 Camera::ToOtherCamera(Vec3 world, const Camera& other) const
{
    const Vec3 screen = WorldToScreenPoint(world);
    // The z passed is the distance from the other camera, which adds its own z back, so the point
    // keeps its world z.
    return other.ScreenToWorldPoint(Vec3(screen.x, screen.y, world.z - other.transform()->position().z));
}

} // namespace engine
