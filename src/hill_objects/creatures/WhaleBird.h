#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "gameplay/HillRides.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
} // namespace engine

// The whale bird of the second hill: it hangs in the background watching the character come, pounces
// once when the character is near, and swallows it when its mouth catches it (the character's own
// trigger meets the mouth child "WhaleBirdMouth" and holds on to the mouth's parent, the bird). The
// character gets out by a bean boost, or the bird lets go at the follow wall or once it has come to rest
// with the character inside; either way the bird barfs a spray of junk. Its right direction is the way it
// faces. On the root of the "WhaleBird" template; built by `CreatureTemplates`.
class WhaleBird : public engine::Cloneable<WhaleBird, WhaleBirdHold>, public Ride {
public:
    // As a ride: a hold; the swallowed character hides in its mouth until a swipe or the end lets it out.
    bool Seats() const override { return false; }
    void Board(Rider& rider, engine::Transform* seat) override;
    void Leave(Rider& rider) override;
    bool AllowsSwipe() const override { return true; }
    // Hangs without gravity and colliders at the background's depth; finds the character and the wall.
    void Start() override;
    // Watching and the pounce; the depth rule while it does not hold the character.
    void Update() override;
    // The hold: the depth, the character kept still, the wall's and the rest's release; the time since
    // the barf.
    void FixedUpdate() override;

    // Constants ---------------------------------------------------------------------------------

    // Added to the angle the bird looks along, degrees.
    static constexpr float rotOffset = 20.0f;
    // Horizontal distance of the pounce for a slow character, and the distance it watches within.
    static constexpr float pounceDist = 10.0f;
    static constexpr float maxTrackDist = 35.0f;
    // The pounce's impulse is drawn between these.
    static constexpr float pounceForceMin = 175.0f;
    static constexpr float pounceForceMax = 275.0f;
    // A hold that stays within `restRadius` (world units) of one point for `restTime` seconds has come
    // to rest, and the bird lets the character go: a bird lying on the slope would otherwise hold it
    // for ever, since the run's end rule leaves a held character alone.
    static constexpr float restRadius = 0.25f;
    static constexpr float restTime = 1.5f;

    // Template settings -------------------------------------------------------------------------

    // The mouth sensor (optional), a direct child named "WhaleBirdMouth".
    engine::Handle<engine::Collider2D> mouthTrigger;
    // What the bird barfs: template names.
    std::vector<std::string> junk;
    // Extra draws that fall on the last entry of `junk`.
    int lastObjectBonusChance = 0;

    // State -------------------------------------------------------------------------------------

    engine::Handle<engine::Collider2D> selfCollision;
    engine::Handle<engine::Rigidbody2D> selfRB;
    engine::Handle<engine::Collider2D> wobzelCollision;
    engine::Handle<engine::Rigidbody2D> wobzelRB;
    // The bird has pounced; it pounces once.
    bool isPouncing = false;
    // The depth it keeps while in the background.
    float bgPosZ = 0.0f;
    // The fish death was checked.
    bool checkedDeath = false;
    // The horizontal distance that triggers the pounce.
    float adjustedPounceDist = pounceDist;
    engine::Handle<engine::Transform> followWallPos;
    // Where the bird looks, length 1 (or zero).
    engine::Vec3 direction;
    // Seconds since the last barf; negative until the first.
    float timeAfterBarf = -0.25f;
    // Times it was asked to barf.
    int barfs = 0;
    // Where the hold last made distance, and the seconds it has stayed near there since.
    engine::Vec2 restPoint;
    float restTimer = 0.0f;

    // Operations --------------------------------------------------------------------------------

    // Switches the bird's own collider and its mouth sensor on or off.
    void SetAllColliders(bool state);
    // Spits 4 to 8 pieces of junk out of its mouth, the last template more often.
    void Barf();
    // Once per bird, while it holds the character: the character dies the fish death and the bird stops.
    void DeathCheck() override;
    // Turns toward the character (or along its own motion) and pounces when it is near enough.
    void TrackWobzel();
    // The pounce distance for the character's speed.
    void CalcPounceDist();
    // Jumps along `pounceDir` (length 1), falling from then on with its colliders on.
    void Pounce(engine::Vec3 pounceDir);
    // True while the character is held by this bird.
    bool HoldsWobzel() const;
};
