#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Groups the canvas elements under its object: their alpha is multiplied by the group's, and the groups up
// the parent chain decide whether the elements take input (interactable) and catch touches at all (blocks
// raycasts). A group that ignores parent groups starts the chain afresh.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha() const { return groupAlpha; }
    void SetAlpha(float value) { groupAlpha = Clamp01Value(value); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // True when every enabled group from the object up (to one that ignores its parents) is interactable.
    static bool AllowsInteraction(const GameObject& object);
    // True when every enabled group from the object up blocks raycasts.
    static bool AllowsRaycasts(const GameObject& object);
    // Product of the enabled groups' alphas from the object up.
    static float ChainAlpha(const GameObject& object);

private:
    static float Clamp01Value(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
    float groupAlpha = 1.0f;
};

} // namespace engine
