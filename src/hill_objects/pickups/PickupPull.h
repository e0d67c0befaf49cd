#pragma once

#include <functional>
#include <optional>

#include "engine/base/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class Component;
class GameObject;
class Transform;
} // namespace engine

// What stars and tickets share in being picked up: what they see of the character each frame, the
// test for the character's collider, and the magnet's pull, which closes a share of the gap that grows
// by 5 a second, so the pickup arrives once 0.2 s of frames have passed.
class PickupPull {
public:
    PickupPull() = delete;

    // Growth of the pulled share per second.
    static constexpr float Rate = 5.0f;

    // Which of the character's magnets pulls a kind of pickup.
    enum class Magnet {
        Star,
        Ticket
    };

    // What a pickup sees of the character in one frame: the distance in the plane and the range of
    // the magnet that pulls its kind (0: no such magnet).
    struct Sight {
        float distance = 0.0f;
        float magnetRange = 0.0f;
        // The character's magnet reaches the pickup.
        bool InMagnet() const { return magnetRange > 0.0f && distance <= magnetRange; }
    };

    // What `pickup` sees this frame; nothing while the run is paused or has no character.
    static std::optional<Sight> Look(const engine::Transform& pickup, Magnet magnet);
    // Distance between two points in x and y.
    static float PlaneDistance(engine::Vec3 a, engine::Vec3 b);
    // The object is the character's (named "Wobzel").
    static bool IsWobzel(const engine::GameObject* object);
    // One frame of the pull on `pickup`: `progress` grows by the frame time times `Rate` and the pickup
    // moves that share (at most all) of the way to the character, keeping its depth. Returns the target
    // (the character's position at the pickup's depth); nothing moves without a character.
    static engine::Vec3 Step(engine::Transform& pickup, float& progress);
    // The whole pull as a routine of `pickup`'s: when `colliderOff` is set the pickup's collider is
    // switched off as the pull begins; then one `Step` a frame, each step's target kept in `target`,
    // and `arrived` the frame after the pickup reaches the character.
    static engine::Routine Pull(engine::Component& pickup, bool colliderOff, engine::Vec3& target,
                                std::function<void()> arrived);
};
