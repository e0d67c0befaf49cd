#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "hill_objects/rescue/RescueCreature.h"

namespace engine {
class Collision2D;
class ConstantForce2D;
class GameObject;
class Rigidbody2D;
class Transform;
} // namespace engine

class SpriteRendAnim;

// The rescue hamster ball of the continue offer: a rolling ball with a running hamster inside that
// wears the character's hat. Holding the finger down rolls it forward (with an extra push while it is
// stuck) and drops pellets behind; at the pick-up it shoves what lies near away. It ends after a time
// (or a run-distance gain) by exploding into its shell halves and debris and handing its velocity to
// the character. On the root of the "RescueHamster" template, whose body is the ball (built by
// `RescueRideTemplates`).
class RescueHamster : public engine::Cloneable<RescueHamster, RescueCreature> {
public:
    // The camera's wall pushes a caught hamster ball ahead of itself.
    bool KeptAheadOfWall() const override { return true; }
    // Hamster voice lines ("hamster-vo-1" to "hamster-vo-3").
    static constexpr int numClips = 3;
    // Seconds off the hill that earn the air-time achievement.
    static constexpr float maxTimeOffGround = 5.0f;
    // A core farther than this from the ball's centre is put back.
    static constexpr float maxCoreOffset = 2.0f;
    // The runner runs on while the ball spins faster than this (degrees per second).
    static constexpr float runningSpin = 45.0f;

    // Becomes the instance; the economy's limits; the ball held still for the fly-in.
    void Awake() override;
    // Flies in to the character; the pick-up follows.
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

    // As a ride: an animal seat inside the ball; a held touch rolls it on.
    void Board(Rider& rider, engine::Transform* seat) override;
    bool Ridden(Rider& rider) override;
    void Hold(Rider& rider) override;
    void Release(Rider& rider) override;

    // The rescue hamster in play, or none.
    static engine::Handle<RescueHamster> instance;

    // The pick-up at the end of the fly-in: the ball let loose, the character seated, the shove.
    void Attach() override;
    // Starts the boost (every frame while the finger is held).
    void Propel();
    // Ends the boost (the finger was lifted).
    void Stop();
    // Bursts once: the rider is let go with the creature's velocity and spin, and the creature goes.
    // Later calls do nothing.
    void Explode() override;
    // Stops the voice lines and plays one drawn at random.
    void PlayHamsterVO();
    // Pushes away every body near the ball and sets off the eye stalks' eyes and trash cans among them.
    void ExplosionForce();
    // The pellets this hamster dropped that are still on the hill (what the hill's object count holds).
    int GetPelletsSpawned() const;

    // Template settings -------------------------------------------------------------------------

    engine::Handle<engine::GameObject> hamsterCore;
    // The rolling force sits on the core, which drives the ball from inside; else on the ball.
    bool innerDrive = false;
    // The shell halves and pieces, inactive inside the ball until it explodes.
    std::vector<engine::Handle<engine::Rigidbody2D>> ballParts;
    std::string explosionTemplate;
    std::string debrisTemplate;
    std::string pelletTemplate;
    // Sprite names of the pellets.
    std::vector<std::string> pelletSprites;
    // Where pellets appear (the hamster itself when unset).
    engine::Handle<engine::Transform> pelletSpawn;
    // The runner with the clip "run".
    engine::Handle<SpriteRendAnim> spriteAnim;
    // What carries the rider's hat.
    engine::Handle<engine::Transform> hatPos;
    float stuckBoostRate = 1.0f;
    float stuckBoostVelocityLimit = 2.0f;
    float pelletFrequency = 0.2f;
    int maxPellets = 40;
    int debrisCount = 4;
    float pushForce = 10.0f;
    float explosionForceRange = 3.0f;
    // The hat's pose per frame of the running clip.
    std::vector<engine::Vec2> hatAnimPos;
    std::vector<float> hatAnimRot;

    // State -------------------------------------------------------------------------------------

    // Rolling torque, always negative (rolling right).
    float torqueHamster = 0.0f;
    // The ride's overall cap and how long it has run, seconds.
    float maxTimer = 0.0f;
    float timeRunning = 0.0f;
    float timeToNextPellet = 0.0f;
    // Pellets dropped so far (the drops stop at `maxPellets`).
    int pelletsMade = 0;
    // The pellets dropped, as long as they last (what the hill's object count leaves out).
    std::vector<engine::Handle<engine::GameObject>> pelletsSpawned;
    engine::Handle<engine::Rigidbody2D> body;
    engine::Handle<engine::ConstantForce2D> cf;
    bool playingMoveSound = false;
    bool onGround = false;
    float timeOffGround = 0.0f;

private:
    // One frame's steps after the pause check.
    void RunnerPose();
    void DropPellets(float dt);
    void RideLimits(float dt);
    // Shows the hat pose of the runner's current frame.
    void PoseHat(int frame);
};
