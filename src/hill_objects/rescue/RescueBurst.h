#pragma once

namespace engine {
class GameObject;
}

// The end of a rescue ride that bursts: the creature lets the character go, hands it its own velocity
// and spin and is destroyed. Shared by the rescue fly, hamster ball and slug.
class RescueBurst {
public:
    static void Release(engine::GameObject& creature);
};
