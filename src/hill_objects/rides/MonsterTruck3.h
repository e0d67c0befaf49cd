#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "gameplay/HillRides.h"
#include "hill_objects/common/LoopMuter.h"

namespace engine {
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class Collision2D;
class ConstantForce2D;
class GameObject;
class Rigidbody2D;
class ToolkitSprite;
class Transform;
class WheelJoint2D;
} // namespace engine

class FollowWall;
class HitSFX;
class MonsterTruckTire;
class SpriteRendAnim;

// The monster truck the character boards by touching it and drives with the HUD's gas and brake
// pedals, which turn the motors of its two tires. It rights itself when it lands on a tire tilted 45
// degrees or more, turns in the air while a pedal is held and gets a growing push when it sticks. The
// ride ends in an explosion after its gas seconds, after a distance since boarding, or when a tire is
// lost. On the root of the "MonsterTruck" template (the car body); built by `VehicleTemplates`.
class MonsterTruck3 : public engine::Cloneable<MonsterTruck3, LeftBehindBody>, public Ride {
public:
    // As a ride: a vehicle seat with its pedals on the HUD in place of the bottom bar.
    void Board(Rider& rider, engine::Transform* seat) override;
    void Leave(Rider& rider) override;
    // Records the centre of mass, reads the tuning, arms the boarding sensor and quiets the hit sounds.
    void Awake() override;
    void Start() override;
    // Self-righting, centre of mass, drag and the drive (also while paused), then the ride's look and
    // limits.
    void Update() override;
    // Locked bodies, the follow wall, the stuck push and the engine loops.
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Constants ---------------------------------------------------------------------------------

    // Seconds between exhaust puffs.
    static constexpr float smokeTime = 0.035f;
    // Blast radius and strength of the explosion.
    static constexpr float maxRange = 7.0f;
    static constexpr float powerMultiplier = 10.0f;
    // Rate at which the motor speed reaches its target, per second.
    static constexpr float boostLerpFactor = 3.0f;
    // The air turn stops pushing beyond this spin (degrees per second), and its strength.
    static constexpr float boostTorqueLimit = 100.0f;
    static constexpr float boostTorqueFactor = 0.2f;
    // The truck is righted from this tilt on (degrees).
    static constexpr float selfRightAngle = 45.0f;
    // Drag of a truck standing on the ground, and of the tires while a pedal is held.
    static constexpr float restingDrag = 1.1f;
    static constexpr float drivingTireDrag = 0.05f;

    // Template settings -------------------------------------------------------------------------

    std::string explosionTemplate;
    // Wreck pieces inside the template, inactive until the explosion.
    std::vector<engine::Handle<engine::GameObject>> explosionParts;
    // The character's arms on the steering wheel, shown only while ridden.
    engine::Handle<engine::GameObject> wobzelLeftArm;
    engine::Handle<engine::GameObject> wobzelRightArm;
    std::string smokeTemplate;
    std::vector<engine::Handle<engine::Transform>> smokePos;
    // Ground sensor (enabled once boarded) and boarding sensor (enabled until boarded).
    engine::Handle<engine::BoxCollider2D> groundCollider;
    engine::Handle<engine::CircleCollider2D> enterCollider;
    std::vector<engine::Handle<HitSFX>> hitSFXList;
    // Steps per second of the body bounce.
    float motionFPS = 24.0f;
    engine::Handle<engine::ToolkitSprite> truckSprite;
    std::vector<engine::Vec2> truckPositions;
    engine::Handle<engine::ToolkitSprite> seatSprite;
    std::vector<engine::Vec2> seatPositions;
    engine::Handle<engine::ToolkitSprite> armSprite;
    std::vector<engine::Vec2> armPositions;
    // The exhaust flame, shown while a pedal is held.
    engine::Handle<SpriteRendAnim> boostSprite;
    engine::Handle<engine::Rigidbody2D> carBody;
    engine::Handle<engine::Rigidbody2D> leftTire;
    engine::Handle<engine::Rigidbody2D> rightTire;
    engine::Handle<engine::WheelJoint2D> leftWheel;
    engine::Handle<engine::WheelJoint2D> rightWheel;
    engine::Handle<engine::ConstantForce2D> stuckForce;
    std::vector<engine::Handle<engine::ConstantForce2D>> stuckForceWheels;
    // Growth of the stuck push per second of physics time, and the speed (units/s) under which it grows.
    float stuckBoostRate = 1.0f;
    float stuckBoostVelocityLimit = 2.0f;
    // The tires' angular drag while the truck waits or has exploded.
    float stoppedTireDrag = 0.0f;
    // The car body's centre of mass while a tire touches something.
    engine::Handle<engine::Transform> groundCenterOfMass;
    engine::Handle<MonsterTruckTire> leftTireTouch;
    engine::Handle<MonsterTruckTire> rightTireTouch;
    // Motor speeds (degrees per second) for gas and for brake.
    float maxSpeed = 1300.0f;
    float maxSpeedReverse = 1000.0f;
    // Gas seconds before the truck explodes (plus the truck-time level).
    float maxBoost = 5.0f;
    // Run distance (feet) from boarding to the explosion; 0 or less: no limit.
    int maxDistance = 3000;

    // State -------------------------------------------------------------------------------------

    engine::Vec2 origCenterOfMass;
    // The car body touches any collider.
    bool isTouchingGround = false;
    float currSpeed = 0.0f;
    // A trigger of the truck overlaps the terrain.
    bool isGrounded = false;
    bool hasWobzel = false;
    bool hasExploded = false;
    bool isBoosting = false;
    bool playingMoveSound = false;
    // Gas seconds used.
    float curBoost = 0.0f;
    bool isPhysLocked = false;
    // The lock routine's id while it runs (0: none).
    int physLocker = 0;
    bool isBraking = false;
    bool blockedFollowWall = false;
    int startDistance = 0;
    float currDrag = 0.0f;
    float setDrag = 0.0f;
    int curTruckFrame = 0;
    int curSeatFrame = 0;
    int curArmFrame = 0;
    float curFrameTime = 0.0f;
    float maxFrameTime = 0.0f;
    // Each hit sound's chance of the character's voice, kept while the truck waits.
    std::vector<float> hitsfxValues;
    float smokeTimer = 0.0f;

    // Operations --------------------------------------------------------------------------------

    // Gas pedal down: the flame and the ride clip.
    void Propel();
    // Gas pedal up.
    void Stop();
    // Brake pedal down (true) or up (false); the brake drives backwards and wins over the gas.
    void Brake(bool state);
    // Boards the character when it rides nothing.
    void AttachWobzel();
    // Ends the truck: the rider let go (only when it still rides this truck), the blast, the object gone.
    void Explode();
    // One exhaust puff at a random exhaust point.
    void CreateSmoke();
    // Motor on at `speed` (degrees per second), its torque kept.
    static void SetWheelMotorSpeed(engine::WheelJoint2D* wheel, float speed);
    static void RemoveVelocity(engine::Rigidbody2D* rb);
    // Car body and tires kinematic and still (true), or dynamic again (false).
    void PhysLock(bool state);
    static void SetObjPhysLock(engine::Rigidbody2D* rb, bool state);
    // While ridden, a touch of a power line makes the character's power-line sound.
    void CheckPowerLineHitSFX(const engine::GameObject& other);

    // True while a tire, the car body or a trigger touches something.
    bool AnyContact() const;
    // The tilt the self-righting reads: the signed angle (degrees) from straight down to the truck's
    // negated up vector (0 upright, positive tilted counter-clockwise).
    static float TiltOf(engine::Vec2 up);

private:
    void SelfRight();
    void UpdateCenterOfMass();
    void UpdateDrag(float dt);
    void UpdateDrive(float dt);
    void UpdateBounce(float dt);
    void UpdateStuckBoost(float h);
    void UpdateEngineSound();
    void UpdateFollowWall();
    void SetTireAngularDrag(float drag);
    void ShowBoost(bool show);
    static void PlayRiderClip(const char* clip, bool force);

    LoopMuter loops{"truck-idle-loop", "truck-rev-loop"};
    engine::Handle<FollowWall> followWall;
    // Which centre of mass is set now (1 ground, 0 own, -1 not yet).
    int centerOfMassState = -1;
};
