#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class TextMesh;
} // namespace engine

// The parts of a count badge (the title's and the end buttons' store and theatre badges), handed over by
// the badge's builder and held on the badge. A copy of a badge holds its own parts (the engine points
// them into the copy). Any part may be none: what uses it then does nothing.
class CountBadge : public engine::Cloneable<CountBadge> {
public:
    // The count ("Text").
    engine::Handle<engine::TextMesh> text;
    // The gift icon the end screen's home badge shows when a daily gift is due ("Icon"); none elsewhere.
    engine::Handle<engine::GameObject> giftIcon;
};
