#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "hill_objects/rescue/RescueCreature.h"

namespace engine {
class Collider2D;
class ConstantForce2D;
class Renderer;
class Rigidbody2D;
class Transform;
} // namespace engine

class Fly;

// The rescue fly: it comes from behind, picks the character up and glides on above the hill with a
// wavering course; holding the finger boosts it. It ends when its cruise or boost seconds run out (or
// after a run-distance gain, when the economy says so), bursts into worms and trash and hands its
// velocity to the character. The flight itself is the `Fly` controller beside it; without one a
// plain velocity rule and a constant force move the fly. On the root of the "RescueFly" template.
class RescueFly : public engine::Cloneable<RescueFly, RescueCreature> {
public:
    // The camera's wall pushes a caught fly ahead of itself.
    bool KeptAheadOfWall() const override { return true; }
    // Seconds between two boost smoke puffs, and the puffs' jitter and scale.
    static constexpr float smokeTime = 0.035f;
    static constexpr float smokeJitter = 0.25f;
    static constexpr float smokeScale = 0.5f;
    // Without a controller: the height over the hill above which the fly sinks, and the sink rates.
    static constexpr float sinkHeight = 5.0f;
    static constexpr float boostSink = -0.6f;
    static constexpr float idleSink = -0.8f;
    static constexpr float climbShare = 0.5f;
    // The seat is pushed forward when it rises this far over the head, with this force.
    static constexpr float seatOverHead = 0.5f;
    static constexpr float seatPush = 100.0f;
    // The fly rises this much when the rider is seated.
    static constexpr float seatedLift = 1.0f;

    // The rider lies along the fly, turned this far (degrees).
    static constexpr float RiderRotation = -90.0f;

    // As a ride: an animal seat the rider lies along; a held touch flies it up.
    void Board(Rider& rider, engine::Transform* seat) override;
    bool Ridden(Rider& rider) override;
    void Hold(Rider& rider) override;
    void Release(Rider& rider) override;
    // Economy values, kinematic bodies, the optional parts, the controller's tuning, the rider hidden.
    void Awake() override;
    // The fly-in from behind with the buzz loop.
    void Start() override;
    // Loops by the pause; the fallback flight, boost smoke, the ride's seconds and its limit.
    void Update() override;
    // Keeps the head steady and the seat from riding over it.
    void FixedUpdate() override;
    // A whale bird's mouth reached by the fly.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The pick-up: the bodies free, the flight on, the burst, the rider seated and shown.
    void Attach() override;
    // The end (its limit, or the character's detach): once.
    void Explode() override;
    // The finger is held (every frame while riding).
    void Propel();
    // The finger is lifted.
    void Stop();
    // Shows or hides the fly's drawing of its rider.
    void SetWobzelVisible(bool state);

    // Template settings -------------------------------------------------------------------------

    std::string explosionTemplate;
    std::string wormTemplate;
    std::string debrisTemplate;
    std::string smokeTemplate;
    std::vector<engine::Handle<engine::Renderer>> wobzelObjects;
    engine::Handle<engine::Transform> smokePos;
    int debrisCount = 3;
    int wormCount = 25;

    // Economy values ----------------------------------------------------------------------------

    // Forward force (without a controller) or speed of the cruise and the boost.
    float idleForward = 3.0f;
    float boostForward = 10.0f;

    // State -------------------------------------------------------------------------------------

    engine::Handle<engine::Rigidbody2D> body;
    std::vector<engine::Handle<engine::Rigidbody2D>> allBody;
    engine::Handle<engine::ConstantForce2D> cf;
    engine::Handle<Fly> flyControl;
    float smokeTimer = 0.0f;
    engine::Handle<engine::Rigidbody2D> flyHeadRB;
    engine::Handle<engine::Rigidbody2D> seatRB;

private:
    void SetForward(float force);
    void FallbackFlight();
    void MakeSmoke();
    void Burst();
};
