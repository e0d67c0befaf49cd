#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class TextMesh;
} // namespace engine

// A small three-state hat tile of the sprite toolkit: unlocked, locked, or previewed with its buy
// background in place of the hat. Scene data decides which objects carry it and when it changes state.
class HatItem : public engine::Cloneable<HatItem> {
public:
    // Kept: an operation callers may use, though nothing calls it yet.
    void SetStateUnlocked();
    void SetStateLocked();
    void SetStatePreview();

    engine::Vec3 HomePos;
    engine::Handle<engine::GameObject> unlockedBG;
    engine::Handle<engine::GameObject> lockedBG;
    engine::Handle<engine::GameObject> buyBG;
    engine::Handle<engine::GameObject> hatIcon;
    engine::Handle<engine::TextMesh> costText;
    bool isLocked = false;
    bool isPreviewState = false;

private:
    void Show(bool unlocked, bool locked, bool buy, bool hat);
};
