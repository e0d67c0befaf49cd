#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

struct UiPointer;

// Turns the primary touch into pointer events on canvas elements: down, up and click on the topmost
// raycast target's handlers, drag begin, drag and end once the touch moved past the drag threshold. One
// per app: the first enabled one handles touches, the others stay idle until it goes. Each frame in its
// Update it reads the touch from the UiService, lays the canvases out and raycasts them top first.
// Canvas elements and toolkit items read the same touch independently.
class EventSystem : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The event system that handles touches, or nullptr.
    static EventSystem* current();

    // Movement in pixels before a press becomes a drag.
    float pixelDragThreshold = 10.0f;

    // Every raycast target under the screen point over all canvases, topmost first.
    std::vector<UiRaycastResult> RaycastAll(Vec2 screenPoint) const;
    // Handles one frame of the touch (Update calls it with the UiService's touch).
    void Process(const UiPointer& pointer);
    // The touch state since it went down (no press: all empty).
    const PointerEventData& pointerData() const { return data; }

private:
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);
    GameObject* TopmostHit(Vec2 position) const;

    PointerEventData data;
    bool pressed = false;
};

} // namespace engine
