#pragma once

#include "engine/scene/Component.h"
#include "gameplay/Ride.h"

// The rides and holds of the hill as the run's own classes see them. The hill's clean-up and body
// limit, the camera, its wall and the character ask these of the object the character rides or the
// hill keeps, so they need none of the hill objects' own classes. Each is the component base of the
// hill objects of one kind; a typed lookup of it costs what a lookup of the object's own class does.

// A body the hill's clean-up deletes once it is out of the hill's window behind the character: the
// bikes, the monster trucks, the rocket ships and the asteroids.
class LeftBehindBody : public engine::Component {};

// An asteroid of the hill: the clean-up keeps one that fell below the ground while it is near the
// character.
class HillAsteroid : public LeftBehindBody {};

// A bike (the starter bike, or a golden bike found on the hill) as the hill, the character and the
// object smasher use it.
class BikeControl : public LeftBehindBody {
public:
    // Plays the golden frame clip (the starter bike's own frame clip on the starter bike).
    virtual void MakeGold() = 0;
    // Moves the bike onto the character in 1 s, then puffs clouds at it (the death wheel's bike prize).
    virtual void StartFallTween() = 0;
    // Makes the bike's and its wheels' bodies kinematic (true) or dynamic (false).
    virtual void PhysLockBike(bool state) = 0;
    // Stops the booster's smoke and animation.
    virtual void StopRocket() = 0;
    // True for the bike the run starts on.
    virtual bool IsStarterBike() const = 0;
    // Whether the bike may still pick the character up.
    virtual void SetCanAttach(bool can) = 0;
};

// A rocket ship as the camera's wall sees it.
class RocketRide : public LeftBehindBody {
public:
    // Turns a ship flying leftward to fly rightward; one flying rightward is unchanged.
    virtual void BounceOffLeft() = 0;
};

// A rescue creature (the shark, the fly, the hamster ball, the slug) as the hill and the camera's wall
// see it: a ride, with the rules of the run that differ between the creatures.
class RescueRide : public engine::Component, public Ride {
public:
    // True for a rescue the camera's wall pushes ahead of itself, faster, when it catches the character
    // riding it (the hamster ball and the fly); the others are left to the wall's own rule.
    virtual bool KeptAheadOfWall() const { return false; }
    // True for a rescue under which the character may sink below the ground without being lifted back
    // (the slug).
    virtual bool HoldsBelowGround() const { return false; }

    // The live bodies of the rescue in play that the hill's body limit leaves out (the hamster ball's
    // pellets, the slug's allowance; 0 without a rescue). The rescues install it when they register.
    static inline int (*liveBodyAllowance)() = nullptr;
};

// The whale bird as the character and the hill see it while it holds the character in its mouth.
class WhaleBirdHold : public engine::Component {
public:
    // The character, held by this bird 8 or more below the ground, dies swallowed (once per bird).
    virtual void DeathCheck() = 0;
};

// The spike ball: while it holds the character the camera holds still.
class SpikeBallHold : public engine::Component {};

// One half of a broken hamster ball.
class HamsterShellHalf : public engine::Component {
public:
    // True while the character lies inside this half.
    virtual bool HoldsCharacter() const = 0;
};

// The magnet on a ride's seat that pulls the held body (the rescue slug's), as its magnet override
// weakens it. Its object carries a circle collider whose radius is the magnet's reach.
class BodyMagnet : public engine::Component {
public:
    // The strength with which it pulls the held body.
    virtual float MagnetForce() const = 0;
    virtual void SetMagnetForce(float force) = 0;
};
