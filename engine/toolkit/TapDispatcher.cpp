#include "engine/toolkit/TapDispatcher.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TapShape.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/UICamera.h"

namespace engine {

TappableItem* TapDispatcher::HitTest(Vec2 screen) const
{
    if (!inputEnabled || !Engine::HasCurrent()) {
        return nullptr;
    }
    Engine& engine = Engine::Current();
    std::vector<Camera*> cameras;
    bool anyMarked = false;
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

    const std::vector<GameObject*> objects = engine.AllObjects();
    for (Camera* camera : cameras) {
        if (!camera->PixelRect().Contains(screen)) {
            continue;
        }
        const Vec2 world = camera->ScreenToWorldPoint(Vec3(screen, 0)).xy();
        GameObject* nearest = nullptr;
        float nearestZ = 0;
        for (GameObject* object : objects) {
            if (!object->activeInHierarchy() || object->IsDestroying() || !camera->Sees(object->layer())) {
                continue;
            }
            for (TapShape* shape : object->GetComponents<TapShape>()) {
                if (!shape->TapEnabled() || !shape->ContainsWorldPoint(world)) {
                    continue;
                }
                const float z = object->transform()->position().z;
                if (nearest == nullptr || z < nearestZ) {
                    nearest = object;
                    nearestZ = z;
                }
            }
        }
        if (nearest != nullptr) {
            TappableItem* item = nearest->GetComponent<TappableItem>();
            return item != nullptr && item->isActiveAndEnabled() ? item : nullptr;
        }
    }
    return nullptr;
}

void TapDispatcher::TouchDown(int finger, Vec2 screen)
{
    TouchCancel(finger);
    TappableItem* item = HitTest(screen);
    if (item == nullptr) {
        return;
    }
    down[finger] = Handle<TappableItem>(item);
    item->held = true;
    item->pressed.Raise(*item);
}

void TapDispatcher::TouchUp(int finger, Vec2 screen)
{
    auto found = down.find(finger);
    if (found == down.end()) {
        return;
    }
    Handle<TappableItem> pressedItem = found->second;
    down.erase(found);
    TappableItem* item = pressedItem.Get();
    if (item == nullptr) {
        return;
    }
    item->held = false;
    if (!inputEnabled) {
        return;
    }
    const bool onItem = HitTest(screen) == item;
    item->released.Raise(*item);
    // A release handler may destroy or disable the item.
    if (onItem && pressedItem.Get() != nullptr && item->isActiveAndEnabled()) {
        item->clicked.Raise(*item);
    }
}

void TapDispatcher::TouchCancel(int finger)
{
    auto found = down.find(finger);
    if (found == down.end()) {
        return;
    }
    if (TappableItem* item = found->second.Get()) {
        item->held = false;
    }
    down.erase(found);
}

} // namespace engine
