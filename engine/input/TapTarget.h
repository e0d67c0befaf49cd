#pragma once

#include <optional>

#include "engine/base/Math.h"

namespace engine {

class GameObject;

// Where a tap on an object lands, in screen pixels from the bottom-left corner, when the object is shown:
// active in the hierarchy, on the screen, not faded out or made non-interactable by a canvas group, and,
// when touches can hit it (a canvas raycast target in its subtree, a tap shape or a collider), the topmost
// thing a touch there reaches (so an overlay, switched-off input or a button that cannot be pressed hides
// it). A canvas element is tapped at the centre of its
// rectangle, a toolkit object at the centre of its tap shape seen through the camera drawn last that shows
// it, anything else at its position. None when it is not shown.
std::optional<Vec2> ShownTapPoint(const GameObject& object);

} // namespace engine
