#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Collision2D;
class Renderer;
} // namespace engine

// Gives a loose prop its hit sound, chosen by the prop's name, at most every half second (a chain's
// every second) while it is on screen, and removes the prop once it has been off screen for 7 s,
// unless the character rides it. Set on loose prop templates.
class PhysicsCleanup : public engine::Cloneable<PhysicsCleanup> {
public:
    // Seconds off screen before the prop goes.
    static constexpr float lifetime = 7.0f;
    // Seconds of silence after a hit sound, and after a chain's.
    static constexpr float HitSpacing = 0.5f;
    static constexpr float ChainHitSpacing = 1.0f;
    // General hit sounds "misc-hit-1" to "misc-hit-5".
    static constexpr int MiscHitSounds = 5;

    // Takes its renderer and draws the first general hit sound.
    void Start() override;
    // Counts down the sound spacing and the time off screen.
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Seconds the prop has been off screen.
    float lifeTimer = 0.0f;
    // Number of the next general hit sound, 1 to 5.
    int hitSFX = 1;
    // Seconds until the next hit sound may play.
    float hitSFXDelay = 0.0f;
    // Remove the prop once it has been off screen for `lifetime`.
    bool deleteOffScreen = true;

    // The hit sound and volume for a prop of this name ("" for none); a general hit advances `hitSFX`.
    struct HitSound {
        std::string name;
        float volume = 1.0f;
        float spacing = HitSpacing;
    };
    HitSound PickHitSound(const std::string& objectName);

private:
    bool Visible() const;

    engine::Handle<engine::Renderer> look;
};
