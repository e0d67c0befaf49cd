#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "gameplay/HillHazards.h"

namespace engine {
class ConstantForce2D;
class HingeJoint2D;
class SpringJoint2D;
class Renderer;
} // namespace engine

// The little self-driving car of hill 2: a constant force drives it up the hill (against the run) while
// it stands on its wheels; tipped over, it waits and then kicks itself upright with the motor of its
// head's hinge, every 1.5 s until it stands. The character landing on its head kicks it too, and each
// car counts once in the character's cars hit. Not a ride. On the root of the "CarDrive" template.
class CarDrive : public engine::Cloneable<CarDrive, CarDriveHazard> {
public:
    void Awake() override;
    // The drive force, the head motor's kick speed (motor off) and the spawn event.
    void Start() override;
    // Drive or count down to the next flip; the engine loop by visibility. Runs through the pause.
    void Update() override;
    // Stops the engine loop unless another car is still on screen.
    void OnDestroy() override;

    // The car counts as tipped from this rotation (degrees) on.
    static constexpr float zRotLimit = 80.0f;
    // Speed of the head motor's kick, degrees per second.
    static constexpr float flipForce = 650.0f;
    static constexpr float timeBetweenFlipAttempts = 1.5f;
    // Seconds the head motor runs per kick.
    static constexpr float flipDuration = 0.75f;

    // The hinge joining the head to the body; its motor flips the car.
    engine::Handle<engine::HingeJoint2D> headJoint;
    // The drive force in the car's own axes.
    engine::Vec2 driveForce{-58.0f, 0.0f};
    engine::Handle<engine::ConstantForce2D> cForce;
    // The spring that stands the head back up between kicks; off while the run holds the bodies.
    engine::Handle<engine::SpringJoint2D> headSpring;
    // Seconds left before the next flip attempt while tipped.
    float timeToNextFlip = 0.0f;
    // The character has hit this car.
    bool didHit = false;

    // True when a local z rotation (degrees, any turn) counts as upright.
    static bool IsUpright(float zDegrees);
    // Starts a 0.75 s kick of the head motor, restarting one that runs.
    void DoFlip();
    engine::Routine AttemptFlip();
    // The character hit the car: counted once per car.
    void TriggerHit() override;
    // True when the car is on screen.
    bool IsOnScreen() const;

private:
    // True when a live car other than this one is on screen.
    bool AnotherCarOnScreen() const;
    void UpdateSound();
    // The head spring only acts between moving bodies: it is switched off while the run is paused.
    void UpdateHeadSpring();

    // Every car alive; cars are few, so the engine loop's owner can ask the others.
    static std::vector<engine::Handle<CarDrive>> liveCars;
    engine::Handle<engine::Renderer> bodyRenderer;
};
