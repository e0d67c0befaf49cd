#pragma once

namespace engine {
class RectTransform;
}

// Setters of one component of a UI rectangle's placement, keeping the others. These are the operations
// other code may call as ManagerUtilities' SetRectX ... SetRectHeight and QuarvelUtilities'
// SetAnchorPosX and SetAnchorPosY (the same two setters under both names); no screen of ours calls them
// at present. A null rectangle is ignored. Static only.
class RectSetters {
public:
    // One component of the anchored position.
    static void SetRectX(engine::RectTransform* rt, float x);
    static void SetRectY(engine::RectTransform* rt, float y);
    static void SetAnchorPosX(engine::RectTransform* t, float value) { SetRectX(t, value); }
    static void SetAnchorPosY(engine::RectTransform* t, float value) { SetRectY(t, value); }
    // One component of the size.
    static void SetRectWidth(engine::RectTransform* rt, float w);
    static void SetRectHeight(engine::RectTransform* rt, float h);
};
