#pragma once

#include <string>

#include "engine/base/Math.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Transform;
} // namespace engine

// The character as its rides see it: the few operations a ride or a hold uses to seat, hold, steer
// and let go of it, and the run counters it keeps for them. The character implements it; a ride never
// needs the character's own class.
class Rider {
public:
    virtual ~Rider() = default;

    // What the character counts as riding (the HUD, the camera and the hazards read it).
    enum class Riding {
        None,
        Bike,
        Animal,
        Vehicle
    };
    // The run counters rides add to (the achievements read them).
    enum class Counter {
        FlyRides,
        RocketRides,
        BikeRides,
        SlugRides,
        TruckRides,
        FlatchyRides,
        HamsterRides,
        BirdCannonLaunches,
        SpikeBallHit,
        HookHit,
        JellyHitOnFly
    };

    // True while the character rides or is held by something; what that is (nullptr when free).
    virtual bool IsAttached() const = 0;
    virtual engine::GameObject* AttachedTo() const = 0;
    // Gets on `ride` (ignored while attached): the character becomes its child and the ride boards it.
    virtual void AttachTo(engine::GameObject& ride) = 0;
    // Adds `force` to the body's velocity and `rotForce` (degrees per second) to its spin.
    virtual void AddVelocity(engine::Vec2 force, float rotForce) = 0;
    // Zeroes the vertical speed, then an impulse right and up.
    virtual void PropelWobzel(float horPower, float verPower) = 0;

    // The character's object and body (nullptr when it has none).
    virtual engine::GameObject& Self() = 0;
    virtual engine::Rigidbody2D* Body() = 0;
    // The character's speed measure, world units per frame.
    virtual float Speed() const = 0;
    // The starter bike the run began on (nullptr: none).
    virtual const engine::GameObject* StartRide() const = 0;
    // True while the portal trick carries the character.
    virtual bool Portaling() const = 0;

    // Stops the body (kinematic, still; gravity off when told) and ends the death clock.
    virtual void Settle(bool gravityOff) = 0;
    virtual void SetColliderEnabled(bool enabled) = 0;
    // Seats the character under `seat` turned by `zDegrees`; false (with a log line) without a seat.
    virtual bool SitOnSeat(engine::GameObject& ride, engine::Transform* seat, float zDegrees) = 0;
    // Takes the seat's local pose, staying under the ride; false (with a log line) without a seat.
    virtual bool CopySeatPose(engine::GameObject& ride, engine::Transform* seat) = 0;
    // Shows the worn hat on the seat's sprite at `hatPath` and hides the character's own pictures.
    virtual void HatOnSeat(engine::Transform* seat, const std::string& hatPath) = 0;
    // Hides every picture of the character.
    virtual void HideAll() = 0;
    // A vehicle's arrival: a burst of cloud puffs just in front of the character.
    virtual void VehiclePuffs() = 0;
    virtual void SetRiding(Riding riding) = 0;
    // Held by a hold (`isSpike`).
    virtual void SetHeld(bool held) = 0;
    // Lets go of a hold: its joints gone, the collider on, no longer held nor doomed.
    virtual void LetGoHold() = 0;
    // Leaves the ride it is on.
    virtual void Dismount() = 0;
    // Keeps the starter bike and the character still while the portal trick runs.
    virtual void PortalHold(engine::GameObject& bike) = 0;

    virtual void PlayAnim(const std::string& clip, bool forcePlay) = 0;
    // Stops the main animator on its frame.
    virtual void HoldAnimFrame() = 0;
    // Cancels the pending tuck clip.
    virtual void StopTuck() = 0;
    // Clip rate from a speed (world units per frame).
    virtual void SetFrameRate(float speed) = 0;

    // A tutorial popup of the run's HUD, when there is one.
    virtual void Tutorial(const char* type, const char* icon, float delay, bool centred) = 0;
    // The truck's pedals in place of the bottom bar, and back.
    virtual void ShowTruckControls() = 0;
    virtual void HideTruckControls() = 0;
    virtual void HideBikePedals() = 0;

    // A run counter of the character.
    virtual int& Count(Counter counter) = 0;
    // An achievement earned; the steps earn a, b and c at counts 1, 2 and 3 and up.
    virtual void EarnAchievement(const char* id) = 0;
    virtual void EarnAchievementSteps(int count, const char* a, const char* b, const char* c) = 0;
};
