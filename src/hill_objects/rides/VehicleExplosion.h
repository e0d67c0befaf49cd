#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"

namespace engine {
class GameObject;
} // namespace engine

// The end of a vehicle (the monster truck, the rocket ship): a burst of explosion sprites around it, its
// sound, a camera shake, its wreck pieces let loose, a blast that throws everything near away, and the
// vehicle gone. Also the vehicles' exhaust puffs. The vehicle lets the character go itself first.
class VehicleExplosion {
public:
    VehicleExplosion() = delete;

    // Explosion sprites per blast, and their scale range.
    static constexpr int explosionCount = 12;
    static constexpr float minScale = 1.2f;
    static constexpr float maxScale = 1.7f;
    // The camera shakes this long and hard.
    static constexpr float shakeTime = 0.55f;
    static constexpr float shakeIntensity = 0.2f;
    // Puffs without a pool go after this long.
    static constexpr float puffLifetime = 1.0f;

    // What one vehicle's blast looks and sounds like.
    struct Look {
        // Template of one explosion sprite.
        std::string explosionTemplate;
        // Half ranges of the sprites' random offsets from the vehicle, world units.
        engine::Vec2 spread;
        // Sound played once.
        std::string sound;
        // Blast radius (world units) and strength.
        float maxRange = 7.0f;
        float powerMultiplier = 10.0f;
    };

    // Blows `vehicle` up: sprites under its parent, sound, shake, `parts` moved under its parent
    // (keeping their place) and switched on, the radial push from its position, and its object
    // destroyed at the end of the frame.
    static void Explode(engine::GameObject& vehicle, const Look& look,
                        const std::vector<engine::Handle<engine::GameObject>>& parts);
    // One exhaust puff at `at` (world) with a uniform scale; it goes by itself.
    static engine::GameObject* Puff(const std::string& smokeTemplate, engine::Vec3 at, float scale);
    // A point `jitter` at most away from `at` on x and on y.
    static engine::Vec3 Jittered(engine::Vec3 at, float jitter);
};
