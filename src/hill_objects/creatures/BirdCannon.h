#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "gameplay/Ride.h"

namespace engine {
class BoxCollider2D;
class Collision2D;
class Rigidbody2D;
class ToolkitSprite;
class Transform;
} // namespace engine

class BirdCannonLeg;
class SpriteRendAnim;

// The bird cannon: a bird bobbing in the air that swallows the character flying into it, swings back
// and forth and fires it out along its facing when the finger is lifted. The release arms the shot,
// which fires on the third physics step after it unless a pause comes in between. An empty bird hit by
// any other body falls out of the sky. On the root of the "BirdCannon" template (a kinematic body with a
// box collider); built by `CreatureTemplates`.
class BirdCannon : public engine::Cloneable<BirdCannon>, public Ride {
public:
    // As a ride: the rider crouches in it, frozen on one frame; the touch's release fires it.
    void Board(Rider& rider, engine::Transform* seat) override;
    bool Ridden(Rider& rider) override;
    void Release(Rider& rider) override;
    void Leave(Rider& rider) override;
    // Start position, own body and sprite, launch power from the economy, the backup mouth.
    void Start() override;
    // The bob, the swing while loaded and the loop's volume; the pause silences the loop.
    void Update() override;
    // The launch countdown.
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Values of `aboutToLaunch`: physics steps before the shot, the shot now, no shot.
    static constexpr int launchFrameDelay = 2;
    static constexpr int launchFrameActive = 0;
    static constexpr int launchFrameInactive = -1;

    // Template settings -------------------------------------------------------------------------

    // The bob: radians per second of game time, and its height in world units.
    float hoverSpeed = 1.0f;
    float hoverHeight = 1.0f;
    // Launch speed in units per second; the economy's "birdcannon-powerbase" at start.
    float launchPower = 1000.0f;
    // The swing: its angle (degrees), the still time at the start of each cycle and each segment's time
    // (seconds).
    float rotationAngle = 45.0f;
    float rotationDelay = 1.0f;
    float rotationSegmentDuration = 0.5f;
    // Where the launch clouds puff from; none: at the character.
    engine::Handle<engine::Transform> cloudPos;
    // The bird's frame clips, stopped when it dies.
    std::vector<engine::Handle<SpriteRendAnim>> animations;
    std::vector<engine::Handle<BirdCannonLeg>> legs;
    // The lower mouth drawn over the character.
    engine::Handle<engine::ToolkitSprite> mouthSprite;

    // State -------------------------------------------------------------------------------------

    engine::Vec3 startPosition;
    bool wobzelAttached = false;
    engine::Sequence sequence;
    // Physics steps left before the shot (`launchFrameInactive`: none armed).
    int aboutToLaunch = launchFrameInactive;
    // A shot is armed: true from the release to the shot or its cancelling pause.
    bool shotArmed = false;
    bool isDead = false;
    engine::Handle<engine::ToolkitSprite> selfRend;
    engine::Handle<engine::Rigidbody2D> selfRB;
    // An inactive copy of the mouth that takes its place should the mouth go away.
    engine::Handle<engine::ToolkitSprite> backupMouthSprite;

    // Operations --------------------------------------------------------------------------------

    // The character's release (touch up, and every paused frame): arms the shot unless the run is
    // paused or resumed in this frame.
    void LaunchWobzel();
    // Fires: the character leaves along the bird's right direction at `launchPower`, added to its
    // velocity. Only the bird's own rider is let go; a bird whose rider something else took fires empty.
    void LaunchWobzelFinal();
    // (Re)starts the endless swing: 0, +angle, 0, -angle, 0 degrees, creaking after the first four.
    void StartTween();
    // Scale punches of the swallow and of the shot, and the swing's end.
    void Punch();
    void Shake();
    void StopTween();

private:
    void Swallow();
    void Die();
};
