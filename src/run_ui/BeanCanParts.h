#pragma once

#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
} // namespace engine

// The parts of the HUD's bean can that the run screen animates, handed over by the can's builder and
// held on the can ("Beans"). A copy of the HUD holds its own can with its own parts (the engine points
// them into the copy). Any part may be none: what uses it then does nothing.
class BeanCanParts : public engine::Cloneable<BeanCanParts> {
public:
    // The can's sprite, and the group of its count, which shake and tease.
    engine::Handle<engine::Transform> base;
    engine::Handle<engine::Transform> text;
    // The hidden beans the flying beans copy ("Spawn1" to "Spawn3", in that order), where ejected beans
    // start, and where beans going in end; all under the can's sprite.
    std::vector<engine::Handle<engine::Transform>> spawns;
    engine::Handle<engine::Transform> ejectSpawn;
    engine::Handle<engine::Transform> end;
    // The mark shown while the player has no beans.
    engine::Handle<engine::Transform> noBean;

    // The spawn numbered `number` (1 for "Spawn1"); none outside the handed ones.
    engine::Transform* Spawn(int number) const
    {
        return number >= 1 && number <= static_cast<int>(spawns.size())
                   ? spawns[static_cast<std::size_t>(number - 1)].Get()
                   : nullptr;
    }
};
