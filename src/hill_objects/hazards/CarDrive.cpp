/*
 * Checks the car's tilt each frame: upright it applies the drive force, tipped it removes the
 * force and counts down to a kick of the head motor, which a routine switches off again. The
 * engine loop is one sound shared by all cars, so each car consults the static liveCars list
 * before stopping it. Awake must have registered the car and found its renderer before visibility
 * means anything.
 */
#include "hill_objects/hazards/CarDrive.h"

#include <algorithm>

#include "core/EconomyLoader.h"
#include "engine/base/Time.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunCharacter.h"
#include "hill_objects/rides/RideProtocol.h"
#include "presentation/SoundManager.h"

std::vector<engine::Handle<CarDrive>> CarDrive::liveCars;

namespace {

constexpr const char* EngineLoop = "mini-car-loop";

} // namespace

bool CarDrive::IsUpright(float zDegrees)
{
    // Wraps the angle into one turn first, so -30 becomes 330 and counts as upright, while 100
    // doesn't. Exactly 80 and 280 count as tipped.
    const float z = engine::Repeat(zDegrees, 360.0f);
    return z < zRotLimit || z > 360.0f - zRotLimit;
}

void CarDrive::Awake()
{
    bodyRenderer = GetComponent<engine::Renderer>();
    // Handles of destroyed cars are dropped here and nowhere else, so the list may hold empty ones
    // between spawns and its readers must skip them.
    liveCars.erase(std::remove_if(liveCars.begin(), liveCars.end(),
                                  [](const engine::Handle<CarDrive>& car) { return !car; }),
                   liveCars.end());
    liveCars.emplace_back(this);
}

void CarDrive::Start()
{
    cForce = GetComponent<engine::ConstantForce2D>();
    timeToNextFlip = timeBetweenFlipAttempts;
    if (engine::HingeJoint2D* joint = headJoint.Get()) {
        engine::JointMotor2D motor = joint->motor();
        // Changes the speed alone and writes the motor back, keeping the torque the joint was
        // built with.
        motor.motorSpeed = flipForce;
        joint->SetMotor(motor);
        joint->SetUseMotor(false);
    }
    EconomyLoader::TrackEvent("carDriveSpawned");
}

void CarDrive::Update()
{
    engine::ConstantForce2D* force = cForce.Get();
    if (IsUpright(transform()->localEulerAngles().z)) {
        if (force != nullptr) {
            force->relativeForce = driveForce;
        }
        // Refilled on every upright frame, so a car that tips over always waits the full 1.5 s
        // before its first kick.
        timeToNextFlip = timeBetweenFlipAttempts;
    } else {
        if (force != nullptr) {
            force->relativeForce = {};
        }
        timeToNextFlip -= engine::Time::deltaTime();
        if (timeToNextFlip <= 0.0f) {
            DoFlip();
            timeToNextFlip = timeBetweenFlipAttempts;
        }
    }
    UpdateHeadSpring();
    UpdateSound();
}

void CarDrive::UpdateHeadSpring()
{
    engine::SpringJoint2D* spring = headSpring.Get();
    const engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
    if (spring == nullptr || body == nullptr) {
        return;
    }
    const bool moving = body->bodyType() == engine::RigidbodyType2D::Dynamic;
    if (spring->enabled() != moving) {
        spring->SetEnabled(moving);
    }
}

bool CarDrive::IsOnScreen() const
{
    const engine::Renderer* renderer = bodyRenderer.Get();
    return renderer != nullptr && renderer->IsVisibleToAnyCamera();
}

bool CarDrive::AnotherCarOnScreen() const
{
    for (const auto& handle : liveCars) {
        const CarDrive* car = handle.Get();
        // A car already being destroyed can still have a live handle and a visible renderer;
        // counting it would keep the loop playing for a car about to vanish.
        if (car != nullptr && car != this && !car->gameObject()->IsDestroying() && car->IsOnScreen()) {
            return true;
        }
    }
    return false;
}

void CarDrive::UpdateSound()
{
    // The loop is shared by name: a car off screen leaves it to a car that is still seen.
    if (!IsOnScreen()) {
        if (!AnotherCarOnScreen()) {
            SoundManager::StopSound(EngineLoop);
        }
    } else if (!SoundManager::isPlayingSound(EngineLoop)) {
        SoundManager::PlaySound(EngineLoop, false, true);
    }
}

void CarDrive::OnDestroy()
{
    if (!AnotherCarOnScreen()) {
        SoundManager::StopSound(EngineLoop);
    }
}

void CarDrive::DoFlip()
{
    // The running kick is stopped first; otherwise its end would switch the motor off in the
    // middle of the new one.
    StopRoutine("AttemptFlip");
    StartRoutine("AttemptFlip", AttemptFlip());
}

engine::Routine CarDrive::AttemptFlip()
{
    // While the run is paused the bodies are held (kinematic): a motor between held bodies has
    // nothing to turn and upsets the solver, so that kick runs its time without it.
    const engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
    engine::HingeJoint2D* kick = headJoint.Get();
    if (kick != nullptr && (body == nullptr || body->bodyType() == engine::RigidbodyType2D::Dynamic)) {
        kick->SetUseMotor(true);
    }
    co_await engine::WaitGame{flipDuration};
    // The joint is looked up again because it may have been destroyed during the wait.
    if (engine::HingeJoint2D* joint = headJoint.Get()) {
        joint->SetUseMotor(false);
    }
}

void CarDrive::TriggerHit()
{
    if (didHit) {
        return;
    }
    didHit = true;
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        ++wobzel->Count(RunCharacter::HitCounter::CarHit);
    }
}
