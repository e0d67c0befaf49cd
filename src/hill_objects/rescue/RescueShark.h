#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "hill_objects/rescue/RescueCreature.h"

namespace engine {
class GameObject;
class Rigidbody2D;
} // namespace engine

// The default rescue creature: a shark that flies in, picks the character up and carries it on in
// flops. Each tap jumps it up and forward; a later tap needs one of its parts to have touched
// something after the flop time. The last flop explodes it into debris and launches the character.
// On the root of the "RescueShark" template (its body); the character's tap calls `Flop`.
class RescueShark : public engine::Cloneable<RescueShark, RescueCreature> {
public:
    // The run distance gain of one ride that earns the flop-distance feat.
    static constexpr int goalDistance = 600;
    // Debris pieces of the end.
    static constexpr int debrisCount = 12;
    // The flop's jump and its pull back down 0.6 s later (impulses on the root body).
    static constexpr engine::Vec2 flopImpulse{25.0f, 60.0f};
    static constexpr engine::Vec2 inverseFlopImpulse{0.0f, -20.0f};
    static constexpr float inverseFlopDelay = 0.6f;
    // The last flop's launch of the character.
    static constexpr float launchRight = 5.0f;
    static constexpr float launchUp = 10.0f;
    // Movement per frame below which the shark counts as still.
    static constexpr float stillDistance = 0.05f;

    // As a ride: an animal seat; a tap makes it flop.
    void Board(Rider& rider, engine::Transform* seat) override;
    void Tap(Rider& rider) override;
    // Hides the legs, freezes the rotation of every body and flies in with "shark-fly-in".
    void Start() override;
    // The ride's clips and feat, the rotation ease and the flop clock (nothing while paused).
    void Update() override;

    // The pick-up: the rider seated, the bodies free to turn, the legs out.
    void Attach() override;
    // The end (through the character's detach): sound, explosion, debris, the shark gone. Once.
    void Explode() override;
    // A tap: one flop when armed; the last one ends the ride.
    void Flop();
    // Re-arms the flop once `RescueSharkFloptime` seconds have passed since the last flop.
    void SetFlop();
    // The rider's power-line hit sound when a part of the riding shark touched a power line.
    void CheckPowerLineHitSFX(const engine::GameObject& other);

    // Template settings -------------------------------------------------------------------------

    std::string ExplosionTemplate;
    std::string SharkDebrisTemplate;
    // The debris pictures, one drawn per piece.
    std::vector<DebrisSprite> debrisSprites;

    // State -------------------------------------------------------------------------------------

    // Seconds since the last flop.
    float flopTimer = 0.0f;
    bool canFlop = true;
    int flops = 0;
    // Eases every body back upright each frame.
    bool preventRot = false;
    engine::Vec2 lastPos;
    // Seconds without movement, and how long before the idle clips play.
    float rideTimer = 0.0f;
    float rideDelay = 0.5f;
    // Number of the next flop sound, 1..4.
    int tapSFX = 1;
    // Every body of the shark, its own included, and the legs (found at the start).
    std::vector<engine::Handle<engine::Rigidbody2D>> rbList;
    engine::Handle<engine::GameObject> frontLeg;
    engine::Handle<engine::GameObject> backLeg;

private:
    void SetLegsActive(bool active);
    void UpdateRideClip(float dt);
    engine::Routine InverseFlop();
};
