#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "gameplay/HillRides.h"
#include "hill_objects/common/LoopMuter.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class Collision2D;
class GameObject;
class PolygonCollider2D;
class Rigidbody2D;
class Transform;
} // namespace engine

class MeteoriteSky;
class RocketStabilizer;
class SpriteRendAnim;

// The rocket ship the character boards by touching it. Once ridden it flies along its nose at a speed
// that grows to a maximum; holding the finger burns fuel and lifts the nose, letting go (or running out
// of fuel) lets the nose fall, and the ship explodes where its tip meets the ground, throwing the
// character off. The character's hold input calls `Propel`, its release `Stop`. On the root of the
// "RocketShip" template (its body); built by `VehicleTemplates`.
class RocketShip : public engine::Cloneable<RocketShip, RocketRide>, public Ride {
public:
    // As a ride: a vehicle seat; a held touch propels, its release stops the burn.
    void Board(Rider& rider, engine::Transform* seat) override;
    void Hold(Rider& rider) override;
    void Release(Rider& rider) override;
    void Awake() override;
    // Fuel from the economy and the saved level; the seat sensor on, the tip sensor off.
    void Start() override;
    // Mutes the loops while paused; the shaking, smoke and fuel while ridden.
    void Update() override;
    // The flight: nose turn and speed.
    void FixedUpdate() override;
    // Stops the cloud, the loops and the voice.
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Constants ---------------------------------------------------------------------------------

    static constexpr float smokeTime = 0.0001f;
    // Voice lines, and boost starts between two of them.
    static constexpr int numClips = 3;
    static constexpr int minVODelay = 5;
    static constexpr int maxVODelay = 7;
    // Seconds after boarding before the voice may speak.
    static constexpr float startupVODelay = 2.25f;
    // Boost loops.
    static constexpr int numBoosts = 3;
    static constexpr float maxRange = 7.0f;
    static constexpr float powerMultiplier = 10.0f;

    // Template settings -------------------------------------------------------------------------

    // The cloud the ship waits on; it stays behind at boarding and goes with the ship.
    engine::Handle<engine::GameObject> spawnCloud;
    std::string smokeTemplate;
    engine::Handle<engine::Transform> smokePos;
    // Flight speed limit (units/s) and its growth per second.
    float maxSpeed = 0.0f;
    float acceleration = 0.0f;
    // Nose angle (degrees) and turn rate while not boosting; a rate of 0 or less holds the nose.
    float maxFallRotation = -90.0f;
    float fallRotationSpeed = -1.0f;
    float fallLerpDuration = 1.0f;
    // Nose angle and turn rate while boosting.
    float maxBoostRotation = 5.0f;
    float boostRotationSpeed = 60.0f;
    float boostLerpDuration = 1.0f;
    // Fuel left, seconds of boost.
    float boostDuration = 5.0f;
    // The fuel burns all the time and its end explodes the ship.
    bool useBoostDurationForTotalTime = false;
    // The handle the character grips, played at boarding.
    engine::Handle<SpriteRendAnim> handleAnim;
    // Nose and booster art with their shaking: local x, local y and z rotation per step.
    engine::Handle<engine::Transform> noseSprite;
    engine::Handle<engine::Transform> boosterSprite;
    std::vector<engine::Vec3> noseMotion;
    std::vector<engine::Vec3> boosterMotion;
    // The main flame, shown from boarding on.
    engine::Handle<SpriteRendAnim> rocketBoosterFire;
    engine::Handle<engine::GameObject> rocketStabilizer;
    float motionFPS = 24.0f;
    std::string explosionTemplate;
    std::vector<engine::Handle<engine::GameObject>> explosionParts;
    float timeBeforeActive = 1.0f;

    // State -------------------------------------------------------------------------------------

    float speed = 0.0f;
    bool buttonPushed = false;
    bool hasExploded = false;
    bool hasWobzel = false;
    engine::Handle<engine::Rigidbody2D> rigidBody;
    engine::Handle<RocketStabilizer> rocketStabilizerScript;
    bool isBoosting = false;
    int curNoseFrame = 0;
    int curBoosterFrame = 0;
    float curFrameTime = 0.0f;
    float maxFrameTime = 0.0f;
    // Nose sensor (on `timeBeforeActive` s after boarding) and boarding sensor (on until boarding).
    engine::Handle<engine::PolygonCollider2D> tipCollider;
    engine::Handle<engine::CircleCollider2D> seatCollider;
    // Multiplies the flight velocity; grows back to 1.
    float flipFactor = 1.0f;
    float smokeTimer = 0.0f;
    // Boost starts left until the next voice line.
    int nextVOPlayCountdown = 0;
    bool startupPastVO = false;
    // When and for how long the nose last switched between boost and fall; nothing reads them.
    float startTime = 0.0f;
    float lerpDuration = 0.0f;

    // Operations --------------------------------------------------------------------------------

    // The finger is held (every frame): the boost sound starts once per hold.
    void Propel();
    // The finger is up (and every paused frame).
    void Stop();
    void PlayRocketVO();
    void StopRocketVO();
    // The follow wall caught the ship: it flies forward again.
    void BounceOffLeft() override;
    // Boards the character when it rides nothing.
    void AttachWobzel();
    // Ends the ship: the rider let go (only when it still rides this ship), the blast, the object gone.
    void Explode();
    void CreateSmoke();
    // Physics-step flight: the nose turn, then the velocity along the nose.
    void Rotate(float h);
    void Move(float h);
    void ActivateCollision();
    engine::Routine WaitToActivate();
    engine::Routine WaitToAllowVO();
    // (2 - k) × k; only its test calls it.
    static float Ease(float k);
    // A sky meteorite the ship flies into breaks up.
    static void SmashMeteor(MeteoriteSky& meteor);

private:
    void UpdateShaking(float dt);

    LoopMuter loops{"rocket-idle", "rocket-boost-1", "rocket-boost-2", "rocket-boost-3"};
};
