/*
 * Turns finger events into pressed, dragged, released and clicked events on tappable items.
 * TouchDown looks for a target and records it under the finger with its enabled parents and the
 * camera that found it. TouchMove and TouchUp work from that record, so a finger keeps its items
 * wherever it slides; TouchUp searches again just to decide whether the touch was a click. A
 * finger without a record is ignored until its next TouchDown.
 */
#include "engine/toolkit/TapDispatcher.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ColliderTapShape.h"
#include "engine/toolkit/TapShape.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/UICamera.h"

namespace engine {

namespace {

// Parent chains longer than this are treated as a loop and cut.
constexpr int maxParentDepth = 32;

bool ShapeHit(const TapShape& shape, Vec2 world)
{
    return shape.TapEnabled() && shape.ContainsWorldPoint(world);
}

} // namespace

TappableItem* TapDispatcher::HitTest(Vec2 screen) const
{
    return FindHit(screen).item;
}

TapDispatcher::Hit TapDispatcher::FindHit(Vec2 screen) const
{
    if (!inputEnabled || !Engine::HasCurrent()) {
        return {};
    }
    Engine& engine = Engine::Current();
    std::vector<Camera*> cameras;
    bool anyMarked = false;
    // One active camera carrying a UICamera is enough to leave every unmarked camera out of the
    // search; with none marked, all active cameras take part.
    for (Camera* camera : engine.Service<RenderService>().Cameras()) {
        if (camera->isActiveAndEnabled() && camera->GetComponent<UICamera>() != nullptr) {
            anyMarked = true;
        }
    }
    for (Camera* camera : engine.Service<RenderService>().Cameras()) {
        if (camera->isActiveAndEnabled() && (!anyMarked || camera->GetComponent<UICamera>() != nullptr)) {
            cameras.push_back(camera);
        }
    }
    // The camera drawn last is on top, so it is asked first.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth() > b->depth(); });

    // Only objects with a tap shape or a collider can be hit; the type registries hold them.
    std::vector<GameObject*> objects;
    for (TapShape* shape : engine.FindObjectsOfType<TapShape>(true)) {
        if (const auto* component = dynamic_cast<const Component*>(shape)) {
            objects.push_back(component->gameObject());
        }
    }
    for (Collider2D* collider : engine.FindObjectsOfType<Collider2D>(true)) {
        objects.push_back(collider->gameObject());
    }
    // An object turns up once per shape and collider it has. Sorting puts the repeats side by
    // side, which unique needs to drop them. The resulting order is by address and means nothing,
    // so ties in depth are settled by scene order further down.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    std::vector<GameObject*> tied;
    for (Camera* camera : cameras) {
        if (!camera->PixelRect().Contains(screen)) {
            continue;
        }
        const Vec2 world = camera->ScreenToWorldPoint(Vec3(screen, 0)).xy();
        GameObject* nearest = nullptr;
        float nearestZ = 0;
        tied.clear();
        for (GameObject* object : objects) {
            if (!object->activeInHierarchy() || object->IsDestroying() || !camera->Sees(object->layer())) {
                continue;
            }
            bool hit = false;
            for (TapShape* shape : object->GetComponents<TapShape>()) {
                if (ShapeHit(*shape, world)) {
                    hit = true;
                    break;
                }
            }
            if (!hit) {
                // Colliders are tried only when none of the object's tap shapes was hit.
                for (Collider2D* collider : object->GetComponents<Collider2D>()) {
                    if (ShapeHit(ColliderTapShape(*collider), world)) {
                        hit = true;
                        break;
                    }
                }
            }
            if (!hit) {
                continue;
            }
            const float z = object->transform()->position().z;
            // The smallest z wins. With hits at z 5, 2 and 2, the first 2 replaces the 5 and
            // restarts the tied list, and the second 2 joins it, leaving two candidates.
            if (nearest == nullptr || z < nearestZ) {
                nearest = object;
                nearestZ = z;
                tied.assign(1, object);
            } else if (z == nearestZ) {
                tied.push_back(object);
            }
        }
        if (tied.size() > 1) {
            // Equally near: the first in scene order, as a walk over the scene meets them.
            for (GameObject* object : engine.AllObjects()) {
                if (std::find(tied.begin(), tied.end(), object) != tied.end()) {
                    nearest = object;
                    break;
                }
            }
        }
        if (nearest != nullptr) {
            // The nearest object settles the search even when it has no enabled item: the result
            // is then empty, and neither objects behind it nor cameras further down the list are
            // asked. This is how a bare shape blocks touches.
            TappableItem* item = nearest->GetComponent<TappableItem>();
            if (item != nullptr && item->isActiveAndEnabled()) {
                return {item, camera};
            }
            return {};
        }
    }
    return {};
}

void TapDispatcher::Place(TappableItem& item, const HeldTouch& touch)
{
    item.touchScreen = touch.screen;
    // When the camera is gone, the item keeps its previous world position and only the screen
    // position changes.
    if (Camera* camera = touch.camera.Get()) {
        item.touchWorld = camera->ScreenToWorldPoint(Vec3(touch.screen, 0)).xy();
    }
}

void TapDispatcher::TouchDown(int finger, Vec2 screen)
{
    // A touch still recorded for this finger is dropped first, so its items do not stay held once
    // the record is replaced.
    TouchCancel(finger);
    const Hit hit = FindHit(screen);
    if (hit.item == nullptr) {
        return;
    }
    HeldTouch touch;
    touch.camera = Handle<Camera>(hit.camera);
    touch.screen = screen;
    touch.items.emplace_back(hit.item);
    TappableItem* parent = hit.item->parentItem.Get();
    // The depth counts skipped parents too. These never enter the list, so the repeat check below
    // cannot notice a loop made only of disabled parents; the limit ends it after 32 steps.
    for (int depth = 0; parent != nullptr && depth < maxParentDepth; ++depth) {
        const bool seen = std::any_of(touch.items.begin(), touch.items.end(),
                                      [parent](const Handle<TappableItem>& h) { return h.Get() == parent; });
        if (seen) {
            break;
        }
        // A disabled or inactive parent is passed over; its own parent still gets the touch.
        if (parent->isActiveAndEnabled()) {
            touch.items.emplace_back(parent);
        }
        parent = parent->parentItem.Get();
    }
    // Recorded before any handler runs, so that a handler cancelling this finger finds the touch.
    down[finger] = touch;
    const std::vector<Handle<TappableItem>> items = touch.items;
    // Every item is placed and marked held before the first pressed event, so a handler on the
    // child already sees its parents up to date.
    for (const Handle<TappableItem>& handle : items) {
        if (TappableItem* item = handle.Get()) {
            Place(*item, touch);
            item->held = true;
        }
    }
    // Handlers may destroy items or end the touch, so each one is looked up again.
    for (const Handle<TappableItem>& handle : items) {
        if (TappableItem* item = handle.Get()) {
            item->pressed.Raise(*item);
        }
    }
}

void TapDispatcher::TouchMove(int finger, Vec2 screen)
{
    auto found = down.find(finger);
    if (found == down.end() || found->second.screen == screen) {
        return;
    }
    // The position is kept even while input is disabled, so the distance moved meanwhile raises no
    // drag by itself afterwards.
    found->second.screen = screen;
    // A copy, because a drag handler that ends the touch erases the map entry while this loop is
    // still running.
    const HeldTouch touch = found->second;
    if (!inputEnabled) {
        return;
    }
    for (const Handle<TappableItem>& handle : touch.items) {
        if (TappableItem* item = handle.Get()) {
            Place(*item, touch);
        }
    }
    for (const Handle<TappableItem>& handle : touch.items) {
        TappableItem* item = handle.Get();
        // Held is read again for each item: if the child's handler cancels the touch, its parents
        // get no drag event.
        if (item != nullptr && item->held) {
            item->dragged.Raise(*item);
        }
    }
}

void TapDispatcher::TouchUp(int finger, Vec2 screen)
{
    auto found = down.find(finger);
    if (found == down.end()) {
        return;
    }
    HeldTouch touch = found->second;
    // Erased before the events, so a touch that a handler starts with the same finger is not
    // removed here.
    down.erase(found);
    touch.screen = screen;
    for (const Handle<TappableItem>& handle : touch.items) {
        if (TappableItem* item = handle.Get()) {
            Place(*item, touch);
            // Cleared ahead of the input check, so disabling input in mid-touch leaves no item
            // held after the finger lifts.
            item->held = false;
        }
    }
    if (!inputEnabled || touch.items.empty()) {
        return;
    }
    const Handle<TappableItem> touched = touch.items.front();
    TappableItem* item = touched.Get();
    if (item != nullptr) {
        // Tested before the released event, whose handlers could move or hide what lies under the
        // finger. Only the item first touched counts: lifting over one of its parents gives no
        // click.
        const bool onItem = HitTest(screen) == item;
        item->released.Raise(*item);
        // A release handler may destroy or disable the item.
        if (onItem && touched.Get() != nullptr && item->isActiveAndEnabled()) {
            item->clicked.Raise(*item);
        }
    }
    // Starts at 1 because the touched item was dealt with above; parents are told of the release
    // but never clicked.
    for (std::size_t i = 1; i < touch.items.size(); ++i) {
        if (TappableItem* parent = touch.items[i].Get()) {
            parent->released.Raise(*parent);
        }
    }
}

void TapDispatcher::TouchCancel(int finger)
{
    auto found = down.find(finger);
    if (found == down.end()) {
        return;
    }
    for (const Handle<TappableItem>& handle : found->second.items) {
        if (TappableItem* item = handle.Get()) {
            // A cancelled touch ends silently, with neither a released nor a clicked event.
            item->held = false;
        }
    }
    down.erase(found);
}

} // namespace engine
