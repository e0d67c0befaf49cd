/*
 * Finds the one screen pixel where a tap would reach a given object, or nothing when it is hidden
 * or covered there. ShownTapPoint picks between two routes: a RectTransform under a canvas is
 * tested with the UI event system, and other objects are projected through a camera and tested
 * with the tap dispatcher. Both routes fix the point first and then ask what is hit there, so an
 * object covered at that point yields nothing even if the rest of it is free.
 */
#include "engine/input/TapTarget.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Parent chains longer than this are treated as a loop and cut.
constexpr int MaxParentDepth = 64;

// True when `object` is `root` or lies under it.
bool InSubtree(const GameObject* object, const GameObject& root)
{
    // The object itself is tested at depth 0, so at most 64 objects are looked at: it and 63
    // ancestors. A root further up counts as not containing it.
    for (int depth = 0; object != nullptr && depth < MaxParentDepth; ++depth, object = object->parent()) {
        if (object == &root) {
            return true;
        }
    }
    return false;
}

bool OnScreen(Vec2 point)
{
    RenderService& render = Engine::Current().Service<RenderService>();
    return Rect{0, 0, static_cast<float>(render.ScreenWidth()), static_cast<float>(render.ScreenHeight())}
        .Contains(point);
}

std::optional<Vec2> CanvasPoint(const GameObject& object, const RectTransform& rect)
{
    // Must come before the rectangle is read, so that layout changes still pending are in the
    // centre.
    Canvas::ForceUpdateCanvases();
    const Vec2 point = rect.WorldRect().center();
    if (!OnScreen(point)) {
        return std::nullopt;
    }
    // Faded out, or a button that would not take the press.
    if (CanvasGroup::ChainAlpha(object) <= 0.0f || !CanvasGroup::AllowsInteraction(object)) {
        return std::nullopt;
    }
    // Looks at a button on this very object; one on a parent or child does not decide here.
    if (const Button* button = object.GetComponent<Button>(); button != nullptr && !button->interactable()) {
        return std::nullopt;
    }
    const std::vector<Graphic*> graphics = object.GetComponentsInChildren<Graphic>();
    const bool hittable =
        std::any_of(graphics.begin(), graphics.end(), [](const Graphic* g) { return g->raycastTarget; });
    // With no raycast target in the subtree, the hit test below could not name this object, so the
    // point is returned without asking what covers it.
    if (!hittable) {
        return point;
    }
    const EventSystem* events = EventSystem::current();
    if (events == nullptr) {
        return std::nullopt;
    }
    const std::vector<UiRaycastResult> hits = events->RaycastAll(point);
    // The front hit decides. A child graphic, such as a button's label, counts as the object
    // itself.
    if (hits.empty() || !InSubtree(hits.front().graphic->gameObject(), object)) {
        return std::nullopt;
    }
    return point;
}

// The world centre of the object's tap shape or collider, when it has one.
std::optional<Vec3> ShapeCentre(const GameObject& object)
{
    if (const TapCollider* shape = object.GetComponent<TapCollider>(); shape != nullptr && shape->enabled()) {
        // A size such as (2, 0) has no area, so the renderer's bounds stand in; without a renderer
        // the collider below is tried.
        if (shape->size.x > 0 && shape->size.y > 0) {
            return object.transform()->TransformPoint(Vec3(shape->center, 0));
        }
        if (const Renderer* renderer = object.GetComponent<Renderer>()) {
            return renderer->WorldBounds().center;
        }
    }
    if (const Collider2D* collider = object.GetComponent<Collider2D>();
        collider != nullptr && collider->enabled()) {
        return collider->bounds().center;
    }
    return std::nullopt;
}

// The screen point of a world point through the camera drawn last that shows the object's layer there.
std::optional<Vec2> ThroughCamera(const GameObject& object, Vec3 world)
{
    std::vector<Camera*> cameras;
    for (Camera* camera : Engine::Current().Service<RenderService>().Cameras()) {
        if (camera->isActiveAndEnabled() && camera->Sees(object.layer())) {
            cameras.push_back(camera);
        }
    }
    // Highest depth first, with ties kept in the service's order: depths 0, 5, 5 are tried as
    // first 5, second 5, then 0.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() > b->depth(); });
    for (const Camera* camera : cameras) {
        const Vec2 point = camera->WorldToScreenPoint(world).xy();
        // A camera whose view misses the point does not end the search; the next lower one is
        // tried.
        if (camera->PixelRect().Contains(point) && OnScreen(point)) {
            return point;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Vec2> ShownTapPoint(const GameObject& object)
{
    // The engine check guards the helpers, which fetch services from the current engine.
    if (!object.activeInHierarchy() || object.IsDestroying() || !Engine::HasCurrent()) {
        return std::nullopt;
    }
    if (const RectTransform* rect = object.GetComponent<RectTransform>();
        rect != nullptr && object.GetComponentInParent<Canvas>() != nullptr) {
        return CanvasPoint(object, *rect);
    }
    const std::optional<Vec3> shape = ShapeCentre(object);
    const std::optional<Vec2> point = ThroughCamera(object, shape ? *shape : object.transform()->position());
    // An object placed by its bare position has nothing to hit, so its point skips the dispatcher
    // test.
    if (!point || !shape) {
        return point;
    }
    const TappableItem* hit = Engine::Current().Service<TapDispatcher>().HitTest(*point);
    if (hit == nullptr || !InSubtree(hit->gameObject(), object)) {
        return std::nullopt;
    }
    return point;
}

} // namespace engine
