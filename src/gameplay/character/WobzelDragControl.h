#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class TappableItem;
} // namespace engine

// A tester's drag handle on the interface layer of a test scene: it sits over the character, and while
// a finger holds it the character hangs at the finger, out of the physics, unable to die and without
// beans; on release it drops with 500 beans and the follow camera takes over again. Sits on a child of
// the interface camera with a tappable item.
class WobzelDragControl : public engine::Cloneable<WobzelDragControl> {
public:
    // Beans the character gets when it is let go.
    static constexpr int ReleaseBeans = 500;

    // Subscribes to its item and takes the ratio of the two cameras' scales.
    void Start() override;
    // Turns with the character; while dragged, places the character under the handle.
    void Update() override;
    // While not dragged, places the handle over the character.
    void LateUpdate() override;
    void OnDestroy() override;

    // A finger took the handle: the character leaves the camera's follow and the physics.
    void Press();
    // The finger let go: the character falls again with a full bean stock.
    void Release();

    // The cameras of the game view and of the interface.
    engine::Handle<engine::Camera> gameCamera;
    engine::Handle<engine::Camera> UICamera;
    // Its tappable item.
    engine::Handle<engine::TappableItem> selfUIItem;
    // The interface camera's pixels per unit over the game camera's (before its zoom).
    float UItoGameRatio = 1.0f;
    bool isBeingDragged = false;

private:
    void OnPressed(engine::TappableItem& item);
    void OnReleased(engine::TappableItem& item);
    void OnDragged(engine::TappableItem& item);
    // Game units per interface unit at the game camera's zoom.
    float Scale() const;

    int pressedId = 0;
    int releasedId = 0;
    int draggedId = 0;
};
