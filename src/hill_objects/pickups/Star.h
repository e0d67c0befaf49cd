#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "gameplay/HillPickups.h"

namespace engine {
class Renderer;
class Rigidbody2D;
class SpriteAnimator;
struct SpriteAnimationClip;
} // namespace engine

// A star to pick up: the currency of the run. The character collects it by coming within `maxRange`
// or by touching it, after which it tells the character (`CollectStar`), bursts ("StarExplode")
// and goes: destroyed, or only hidden for the hill's and the sky band's pools when `autoCleanup` is
// clear. The character's star magnet pulls it in first. Placed stars have no body; stars flung out
// by objects ("StarFall", see `StarFling`) carry one and wait `magnetDelay` before the magnet may pull.
class Star : public engine::Cloneable<Star, StarPickup> {
public:
    // Starts the idle clip and takes the body and renderer.
    void Start() override;
    // Collection by range, then the magnet (nothing while paused or collected).
    void Update() override;
    // The character's collider touching the star collects it.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // A collected star is destroyed; when clear it is only switched off (pooled stars).
    bool autoCleanup = true;
    // Collection radius around the star, world units.
    float maxRange = 1.5f;
    // `isMagnetized` (the magnet is pulling this star) and `isTriggered` (collected or switched off: the
    // star ignores everything until switched on again) are kept by `StarPickup`.
    // The star's own body (flung stars); none for placed stars.
    engine::Handle<engine::Rigidbody2D> body;
    // Target of the current pull step.
    engine::Vec3 WobzelPos;
    engine::Handle<engine::Renderer> rend;
    // The renderer's state kept while all stars are hidden.
    bool prevRendEnabled = true;
    // Seconds before the magnet may pull this star (0: at once).
    float magnetDelay = 0.0f;

    // Collects the star once: the character's count, then the burst (or at once when it was pulled).
    void Collected();
    // The magnet's pull: a routine that closes a growing share of the gap each frame (5 per second),
    // collecting the star the step after it arrives.
    engine::Routine Attract();
    // Destroys the star when `autoCleanup` is set, else switches it off.
    void Kill();
    // The burst's completion listener: "StarExplode" ending kills the star.
    void AnimComplete(engine::SpriteAnimator& animator, const engine::SpriteAnimationClip& clip);
    // Collected, unpulled and hidden.
    void TurnOff();
    // Makes the star collectable again: clears `isTriggered`, shows its renderer and plays "StarIdle"
    // from the first frame when it has an animator.
    void TurnOn() override;
    // Hides every star of the scene (true), remembering each renderer's state, or gives each renderer
    // back the state it had (false).
    static void SetHidden(bool state);
    void SetMagnetDelay(float delay) { magnetDelay = delay; }

private:
    // The burst listener is added once per star.
    bool listening = false;
};
