#pragma once

#include <string>

#include "engine/base/Math.h"
#include "gameplay/Rider.h"

namespace engine {
class PolygonCollider2D;
class SpriteRenderer;
} // namespace engine

class FollowTarget;

// The character as every object on the hill sees it: what a ride needs (`Rider`), plus what the
// hazards, pickups and ramps read of it and do to it. The character implements it; a hill object
// never needs the character's own class, so it can be tried against a small world's stand-in.
class RunCharacter : public Rider {
public:
    // The character's run flags that hill objects read or set.
    enum class Flag {
        RidingBike,
        RidingAnimal,
        RidingVehicle,
        RidingCart,
        Launched,
        RampLaunched,
        AsteroidCream,
        DroolEscape,
        SharkRideCar,
        SharkRideCart,
        TrashHillHit
    };
    // The run counters hazards add to (the achievements read them), beside the rides' `Counter`s.
    enum class HitCounter {
        FootKick,
        BearDecapitate,
        CloudPunches,
        CarHit,
        BombHit,
        TrampolineHit,
        CartHitOnSlug,
        DroolLand
    };

    virtual bool& RunFlag(Flag flag) = 0;
    virtual int& Count(HitCounter counter) = 0;
    using Rider::Count;

    // What the character was last attached to, kept after it lets go (nullptr: never, or gone).
    virtual engine::GameObject* LastAttached() const = 0;
    // The pull ranges of the magnet and the ticket magnet (0: off).
    virtual float MagnetRange() const = 0;
    virtual float TicketMagnetRange() const = 0;
    // The camera's follower, the worn hat's sprite, the body's collider and the clip now playing.
    virtual FollowTarget* CameraFollower() const = 0;
    virtual engine::SpriteRenderer* Hat() const = 0;
    virtual engine::PolygonCollider2D* Collider() const = 0;
    virtual std::string CurrentClip() const = 0;

    virtual void AttachWobzel(engine::GameObject* t) = 0;
    virtual void DetachWobzel() = 0;
    virtual void LaunchWobzel(float horPower, float verPower) = 0;
    virtual void CheckLaunch(const std::string& objName) = 0;
    virtual void CheckTNT(float multiplierFactor) = 0;
    virtual void CloudBurst(float scale, engine::Vec3 pos, int num) = 0;
    virtual void FartClouds(float scale, float offset, int farts) = 0;
    virtual void DoPortalTrick() = 0;
    virtual void CollectStar() = 0;
    virtual void CollectTicket() = 0;
    virtual void UseAsteroidCream() = 0;
    virtual void StopWobzelHitSFX() = 0;
    virtual void HitSFXPowerLine() = 0;
    // Swallowed for good: the run ends after the fish-death delay.
    virtual void FishDeath() = 0;

    // The character's hit sounds are numbered from HIT_SFX_START, HIT_SFX_TOTAL of them.
    static constexpr int HIT_SFX_START = 1;
    static constexpr int HIT_SFX_TOTAL = 20;
    // Seconds of a portal ramp's entry; the portal trick waits as long before it travels.
    static constexpr float PortalStretchTime = 0.4f;
};
