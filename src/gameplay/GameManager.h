#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "gameplay/RunLedger.h"

namespace engine {
class GameObject;
class SpriteAnimator;
} // namespace engine

// One frozen body of a paused world: what the resume puts back.
struct PhysicsState {
    engine::Handle<engine::Rigidbody2D> body;
    // Linear velocity (x, y) in world units per second; z is always 0.
    engine::Vec3 vel;
    // Angular velocity in degrees per second.
    float angVel = 0.0f;
    // The body was kinematic when the world was frozen.
    bool kinematic = false;
    engine::RigidbodyType2D bodyType = engine::RigidbodyType2D::Dynamic;
};

// One stopped sprite animator of a paused world.
struct AnimationState {
    engine::Handle<engine::SpriteAnimator> animator;
    // It was playing a clip when the world was frozen; only those start again.
    bool playing = false;
};

// The run object of the "Game" scene. It owns the pause of the whole world (every 2D body made
// kinematic and asleep, every sprite animator stopped, both restored at the resume), holds the run's
// ledger (its distance, counted each frame of the HUD, and its stars) and the current hill's lifetime
// distance, picks and starts the
// gameplay music, checks the travel achievements four times a second, keeps the last ten frame times
// for a frames-per-second average and lets power lines be passed for a while after a rescue or a
// death-wheel prize. Its object is the parent of the character whenever the character rides nothing.
// One per run scene, reached through `instance`.
class GameManager : public engine::Component {
public:
    // Becomes the instance; the frame ring starts empty.
    void Awake() override;
    // Intro music, the gameplay track's draw, distance 0 and the saved lifetime distance.
    void Start() override;
    // The frame ring (also while paused), then the achievement timer while running.
    void Update() override;
    void OnDestroy() override;

    // Seconds between two travel-achievement checks.
    static constexpr float delayBetweenAchievementChecks = 0.25f;
    // Frames kept for the frames-per-second average.
    static constexpr int fpsSampleCount = 10;

    // The run object of the loaded run scene; none elsewhere.
    static engine::Handle<GameManager> instance;
    // True when a run object exists and its world is frozen.
    static bool IsPaused();
    // True when a run object exists and its world is frozen or was resumed since its last frame step.
    static bool IsRecentlyPaused();

    // Freezes every active 2D body (kinematic, asleep) and stops every active sprite animator,
    // remembering their state. Ignored while the world is already frozen, so a second pause can never
    // overwrite the snapshot with the frozen state.
    void PauseWorld();
    // Unfreezes the world: surviving bodies get their type and velocities back, animators that were
    // playing start their clip again from its first frame.
    void ResumeWorld();
    // Writes the current hill's lifetime distance (local copy of the saved value; no cloud save).
    void SaveGame();
    // Cross-fades to the gameplay track drawn for this run.
    void PlayGameMusic();
    // Draws the gameplay track again: 1 or 2 with equal chance.
    void ChooseMusic();
    // Frames per second over the last ten frames; 0 before any frame time was taken.
    float GetFPSAverage();
    // Power lines lose their collision for `time` seconds of game time; each call has its own wait.
    void TempDisablePowerLineCollision(float time);
    // Switches the collision of every power line of the scene on (true) or off (false): the power lines
    // install it when the hill objects register; without them there is nothing to switch.
    static inline void (*setAllLineCollision)(bool state) = nullptr;
    // Sets a scene object active or inactive (for scene events). Kept: scene events may call it.
    void UpdateSceneObject(engine::GameObject* sceneObject, bool enabled);
    // The travel achievements of the current hill and the first-episode achievement of hill 1.
    void CheckAchievements();

    bool isPaused = false;
    // A pause asked for by the player; the HUD sets and clears it.
    bool userPaused = false;
    // Set by the resume, cleared at the end of the next unpaused frame step.
    bool justUnpaused = false;
    std::vector<PhysicsState> StoredPhysicsState;
    std::vector<AnimationState> StoredAnimationState;
    // Lifetime distance of the current hill as saved when the run started, in feet.
    int totalDistanceTraveled = 0;
    // This run's distance, stars and settlement.
    RunLedger ledger;
    // This run's distance in feet (the ledger's).
    int distanceTraveled() const { return ledger.distanceTraveled(); }
    // The run distance at the last re-centring of the world (the ledger's).
    int distanceTraveledOffset() const { return ledger.distanceTraveledOffset(); }
    // The gameplay track of this run, 1 or 2.
    int chosenMusic = 1;
    // Seconds until the next achievement check.
    float nextAchievementCheck = 0.0f;
    // Durations of the last frames in seconds (unwritten slots are 0).
    std::array<float, fpsSampleCount> fpsSamples{};
    int nextSampleIndex = 0;
    // savedFPS holds this frame's average.
    bool fpsAverageCalcThisFrame = false;
    float savedFPS = 0.0f;

private:
    engine::Routine EnablePowerLinesAfter(float time);
};
