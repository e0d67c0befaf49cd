#pragma once

#include <array>
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "gameplay/HillHazards.h"

namespace engine {
class Collider2D;
class Collision2D;
class Renderer;
class Rigidbody2D;
} // namespace engine

// A rock of the sky band that hangs still, slowly spinning. While the character wears the asteroid
// cream it bumps the rock loose (one charge per rock) and the rock drifts off spinning; without the
// cream the rock stays fixed (kinematic, frozen) and only thuds. The band re-arms a rock when it moves
// it back to its right bound; the rocket ship smashes one it flies into. Its object carries its
// renderer, collider and a 2D body without gravity.
class MeteoriteSky : public engine::Cloneable<MeteoriteSky, SkyMeteor> {
public:
    // Finds its parts, takes its spin and fixes the body while the cream is off.
    void Awake() override;
    // Holds the rock still until it is bumped; caps its spin (also while the run is paused).
    void FixedUpdate() override;
    // Counts down the bump sound's gap, spins a resting rock and fixes a loose one when the cream is off.
    void Update() override;
    // The thud of the character against a fixed rock.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Spin range of a resting rock and the largest angular speed of any rock, degrees per second.
    static constexpr float minRot = 10.0f;
    static constexpr float maxRot = 35.0f;
    static constexpr float maxRotCap = 90.0f;
    // Shortest gap between two bump or thud sounds of one rock, seconds.
    static constexpr float HitSoundGap = 0.5f;
    static const std::array<const char*, 3> hitSoundList;

    // The explosion of a smashed rock.
    std::string ExplosionTemplate;
    // Linear drag of a loose (bumped) rock and of a locked one.
    float movingLinearDrag = 0.5f;
    float staticLinearDrag = 10.0f;
    // Spin of the rock, degrees per second (sign included).
    float rotateSpeed = 0.0f;
    // Seconds until the next bump or thud sound may play; 0 or less: now.
    float hitSFXDelay = 0.0f;
    engine::Handle<engine::Renderer> selfRend;
    engine::Handle<engine::Collider2D> selfCol;
    engine::Handle<engine::Rigidbody2D> selfRB;
    // `isBumped` (the rock was bumped loose and drifts freely) is kept by `SkyMeteor`.

    // The character (its body `source`) bumps the rock: the first bump uses one cream charge; the rock
    // comes loose, spins faster and plays a bump sound at most every 0.5 s.
    void Fling(engine::Rigidbody2D& source) override;
    // The rocket ship flies through the rock: an explosion, and the rock hides until the band re-arms it.
    void Smash();
    // Draws a new spin (10 to 35 degrees per second, either sign) and stops the body.
    void ResetSpeed() override;
    // Collider on, locked, not bumped.
    void ResetCollider() override;
    // Locked: the body sleeps with the static drag; unlocked: it wakes with the moving drag.
    void SetPhysLock(bool state);
    // Whether the rock was bumped loose.
    bool HasBeenBumped() const { return isBumped; }
    // Knocks `other` loose as a bump would, without sound or charge.
    void BounceMeteor(MeteoriteSky& other);

private:
    // The cream is on for the character of this run.
    static bool CreamIsActive();
    // Fixes the body in place: kinematic and frozen in position and rotation.
    void FixBody();
};
