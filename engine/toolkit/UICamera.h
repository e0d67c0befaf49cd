#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Marks a camera whose view takes part in toolkit touch tests. When no camera carries one, every
// enabled camera does.
class UICamera : public Cloneable<UICamera> {};

} // namespace engine
