#pragma once

#include <cstddef>

namespace engine {
class GameObject;
} // namespace engine

// The hill as the objects on it see it: the slope's start, the ground's height under them, the
// window they live in, the container their spawned bodies go under and the list of hill objects the
// hill keeps and cleans up. The hill implements it; a hill object never needs the hill's own class.
class RunHill {
public:
    virtual ~RunHill() = default;

    // Scene x where the slope begins.
    virtual float SlopeStart() const = 0;
    // How high the character stands above the ground under it (negative below); 0 without a character.
    virtual float GetGroundHeightRelativeWobzel() const = 0;
    // How high `obj` stands above the ground under it (negative below).
    virtual float GetGroundHeightToObject(const engine::GameObject& obj) const = 0;
    // Whether the object's scene x lies within the hill's live window.
    virtual bool IsInBounds(const engine::GameObject& objTrans) const = 0;
    // The object spawned bodies go under ("Physics"); nullptr when the hill has none.
    virtual engine::GameObject* PhysicsContainer() const = 0;

    // The hill objects the hill keeps, by index (an entry may be gone: nullptr); the count grows when
    // an object is added, so a pass that spawns reads it again each step.
    virtual std::size_t ObjectCount() const = 0;
    virtual engine::GameObject* ObjectAt(std::size_t index) const = 0;
    // Hands an object to the hill: it is cleaned up with the others.
    virtual void AddObject(engine::GameObject& object) = 0;
};
