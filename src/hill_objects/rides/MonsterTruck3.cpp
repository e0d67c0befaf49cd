/*
 * Runs a truck that waits on the hill, takes the character aboard on contact and drives until its
 * gas or its road runs out. Propel(), Stop() and Brake() only set pedal flags and their visuals;
 * Update() turns those flags into wheel motor speed, drag and air spin, while FixedUpdate()
 * handles the follow wall, the push when stuck and the engine sound. Contact flags from the
 * collision and trigger callbacks and from the tires decide whether the truck counts as airborne.
 * AttachWobzel() sets hasWobzel and Explode() sets hasExploded, and the ride logic runs only
 * between the two.
 */
#include "hill_objects/rides/MonsterTruck3.h"

#include <algorithm>
#include <cmath>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/FollowWall.h"
#include "gameplay/Rider.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunHud.h"
#include "gameplay/RunLedger.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/rides/MonsterTruckTire.h"
#include "hill_objects/rides/RideProtocol.h"
#include "hill_objects/rides/VehicleExplosion.h"
#include "presentation/HitSFX.h"
#include "presentation/SoundManager.h"
#include "presentation/SpriteRendAnim.h"

namespace {

constexpr const char* IdleLoop = "truck-idle-loop";
constexpr const char* RevLoop = "truck-rev-loop";
// Ground is recognised by this object name in the trigger callbacks, so renaming the terrain
// objects would leave isGrounded unset.
constexpr const char* TerrainName = "Chunk";
// Exhaust puffs start this far at most from their point, at this scale.
constexpr float SmokeJitter = 0.25f;
constexpr float SmokeScale = 0.5f;
// Half ranges of the explosion sprites' offsets.
constexpr engine::Vec2 ExplosionSpread{3.0f, 2.0f};
// The follow wall stops the truck once it is this far ahead of the wall.
constexpr float FollowWallLead = 10.0f;
// Rates of the drag's and the idling motor's settling, per second.
constexpr float DragSettleRate = 0.5f;
// At a frame of 0.02 seconds the idling speed loses a fifth of its value: 500 becomes 400, then
// 320.
constexpr float IdleSpeedSettleRate = 10.0f;

void Show(engine::GameObject* object, bool show)
{
    if (object != nullptr) {
        object->SetActive(show);
    }
}

// Advances a bounce frame index and places the sprite at that frame's position.
void StepFrame(engine::ToolkitSprite* sprite, const std::vector<engine::Vec2>& positions, int& frame)
{
    // An empty list would make the modulo below divide by zero. The index wraps, so with three
    // positions frame 2 is followed by 0, and it advances even when the sprite is missing. The
    // sprite keeps its own z, and with it its depth order.
    if (positions.empty()) {
        return;
    }
    frame = (frame + 1) % static_cast<int>(positions.size());
    if (sprite == nullptr) {
        return;
    }
    engine::Transform* t = sprite->transform();
    const engine::Vec2 p = positions[static_cast<std::size_t>(frame)];
    t->SetLocalPosition({p.x, p.y, t->localPosition().z});
}

} // namespace

float MonsterTruck3::TiltOf(engine::Vec2 up)
{
    // Comparing down with the negated up vector gives the same angle as comparing world up with
    // the truck's up: upright yields 0, lying on its side 90 in size. A vector of almost no length
    // has no direction and counts as level.
    const engine::Vec2 down{0.0f, -1.0f};
    const engine::Vec2 negatedUp{-up.x, -up.y};
    if (down.Length() * negatedUp.Length() < 1e-15f) {
        return 0.0f;
    }
    return engine::SignedAngle(down, negatedUp);
}

void MonsterTruck3::Awake()
{
    for (auto* tire : {leftTireTouch.Get(), rightTireTouch.Get()}) {
        if (tire != nullptr) {
            tire->parentTruck = this;
        }
    }
    // Gas is measured in seconds of boosting, so the saved upgrade value adds directly to the time
    // the tank lasts.
    maxBoost += static_cast<float>(SaveManager::trucktime.Value());
    // A rate of 20 gives 0.05 seconds a frame. A rate of zero or less gives 0, which
    // UpdateBounce() takes as no bounce at all.
    maxFrameTime = motionFPS > 0.0f ? 1.0f / motionFPS : 0.0f;
    maxDistance = EconomyLoader::MonsterTruckDist;
    // While the truck waits, the enter circle is on and the ground box off; AttachWobzel() swaps
    // them.
    if (engine::BoxCollider2D* ground = groundCollider.Get()) {
        ground->SetEnabled(false);
    }
    if (engine::CircleCollider2D* enter = enterCollider.Get()) {
        enter->SetEnabled(true);
    }
    // A waiting truck sounds only when it hits the character, and never with the character's voice.
    hitsfxValues.clear();
    // One value is stored for each list entry, 0 for a missing one, so the indices still match
    // when AttachWobzel() puts the chances back.
    for (const auto& handle : hitSFXList) {
        HitSFX* sfx = handle.Get();
        hitsfxValues.push_back(sfx != nullptr ? sfx->chanceToPlayWobzelSFX : 0.0f);
        if (sfx != nullptr) {
            sfx->chanceToPlayWobzelSFX = 0.0f;
            sfx->specificLayer = "Wobzel";
        }
    }
}

void MonsterTruck3::Start()
{
    // Must be read before UpdateCenterOfMass() first moves the centre, since this is the value it
    // returns to when the tires leave the ground.
    if (engine::Rigidbody2D* body = carBody.Get()) {
        origCenterOfMass = body->centerOfMass();
    }
    followWall = engine::Engine::Current().FindObjectOfType<FollowWall>();
}

void MonsterTruck3::OnDestroy()
{
    loops.StopAll();
}

bool MonsterTruck3::AnyContact() const
{
    const MonsterTruckTire* left = leftTireTouch.Get();
    const MonsterTruckTire* right = rightTireTouch.Get();
    return isGrounded || isTouchingGround || (left != nullptr && left->isTouching) ||
           (right != nullptr && right->isTouching);
}

void MonsterTruck3::Update()
{
    // The steps up to the drive run for a waiting truck too. When loops.Update() returns true the
    // frame ends there, so no gas is burnt and the ride cannot end in that frame.
    const float dt = engine::Time::deltaTime();
    SelfRight();
    UpdateCenterOfMass();
    UpdateDrag(dt);
    UpdateDrive(dt);
    if (loops.Update()) {
        return;
    }
    // A truck that has lost a tire cannot go on: with a rider aboard it explodes, which also
    // releases the rider, otherwise it is simply removed.
    if (!leftTire || !rightTire) {
        if (hasWobzel) {
            Explode();
        } else {
            engine::Engine::Current().Destroy(gameObject());
        }
        return;
    }
    if (!hasWobzel || hasExploded) {
        return;
    }
    UpdateBounce(dt);
    // Only the gas pedal uses up the tank; coasting and braking alone cost nothing, and the
    // exhaust puffs appear only then.
    if (isBoosting) {
        curBoost += dt;
    } else {
        smokeTimer -= dt;
        if (smokeTimer <= 0.0f) {
            smokeTimer = smokeTime;
            CreateSmoke();
        }
    }
    const bool outOfGas = curBoost >= maxBoost;
    bool outOfRoad = false;
    // A limit of 0 turns the distance check off. Boarding at 120 with a limit of 500 ends the ride
    // once the ledger reads 620.
    if (maxDistance > 0) {
        const int distance = RunLedger::CurrentDistance();
        outOfRoad = distance >= startDistance + maxDistance;
    }
    if (outOfGas || outOfRoad) {
        Explode();
    }
}

void MonsterTruck3::SelfRight()
{
    engine::Rigidbody2D* body = carBody.Get();
    // A held body (paused, locked) is not turned: it would spin on while the world is frozen.
    if (body == nullptr || !AnyContact() || body->bodyType() != engine::RigidbodyType2D::Dynamic) {
        return;
    }
    // The tilt itself becomes the turning speed, with its sign reversed: a tilt of 60 sets -60, so
    // the turn slows as the truck comes level. Below selfRightAngle the spin is left to the
    // physics.
    const float tilt = TiltOf(transform()->up().xy());
    if (std::fabs(tilt) >= selfRightAngle) {
        body->SetAngularVelocity(-tilt);
    }
}

void MonsterTruck3::UpdateCenterOfMass()
{
    engine::Rigidbody2D* body = carBody.Get();
    if (body == nullptr) {
        return;
    }
    const MonsterTruckTire* left = leftTireTouch.Get();
    const MonsterTruckTire* right = rightTireTouch.Get();
    const bool tireDown = (left != nullptr && left->isTouching) || (right != nullptr && right->isTouching);
    engine::Transform* low = groundCenterOfMass.Get();
    // Only the tires count here, not the body's own contacts: a tire on the ground selects the low
    // centre, which makes the truck harder to tip. The body is written to only when the state
    // changes.
    const int state = tireDown && low != nullptr ? 1 : 0;
    if (state == centerOfMassState) {
        return;
    }
    centerOfMassState = state;
    body->SetCenterOfMass(state == 1 ? low->localPosition().xy() : origCenterOfMass);
}

void MonsterTruck3::UpdateDrag(float dt)
{
    // Drag creeps towards setDrag instead of jumping. UpdateDrive() runs after this, so a new
    // target reaches the bodies in the next Update().
    currDrag = engine::Lerp(currDrag, setDrag, dt * DragSettleRate);
    for (engine::Rigidbody2D* body : {carBody.Get(), leftTire.Get(), rightTire.Get()}) {
        if (body != nullptr) {
            body->SetDrag(currDrag);
        }
    }
}

void MonsterTruck3::UpdateDrive(float dt)
{
    engine::Rigidbody2D* body = carBody.Get();
    const bool inAir = !AnyContact();
    // Shared by both pedals: direction -1 is gas and 1 is the brake. currSpeed carries over
    // between them, so changing pedals flips the motor's direction at the speed already reached.
    // Drag is cleared at once so that it does not hold the truck back.
    auto drive = [&](float target, float direction) {
        currDrag = 0.0f;
        setDrag = 0.0f;
        currSpeed = engine::Lerp(currSpeed, target, dt * boostLerpFactor);
        SetWheelMotorSpeed(leftWheel.Get(), direction * currSpeed);
        SetWheelMotorSpeed(rightWheel.Get(), direction * currSpeed);
        if (body == nullptr || !inAir) {
            return;
        }
        // In the air the pedals turn the truck: gas lifts the nose, the brake drops it.
        const float spin = body->angularVelocity();
        // The limit stops further spin from being added but does not clamp what is there. With a
        // limit of 100 and a spin of 120, gas adds nothing while the brake can still turn the
        // truck back.
        if (direction < 0.0f ? spin < boostTorqueLimit : spin > -boostTorqueLimit) {
            // The impulse is given once a frame, so the factor dt keeps the total over a second
            // independent of the frame rate; the mass keeps the effect similar for a heavier body.
            const float torque = currSpeed * dt * boostTorqueFactor * body->mass();
            body->AddTorque(direction < 0.0f ? torque : -torque, engine::ForceMode2D::Impulse);
        }
    };
    // The brake wins when both pedals are held.
    if (isBraking) {
        drive(maxSpeedReverse, 1.0f);
    } else if (isBoosting) {
        drive(maxSpeed, -1.0f);
    } else {
        // The resting drag is set only on contact. If the gas is released in mid-air the target
        // stays 0, so the jump is not slowed.
        if (!inAir) {
            setDrag = restingDrag;
        }
        // With the motor off the wheels roll freely instead of being held at a set speed.
        for (engine::WheelJoint2D* wheel : {leftWheel.Get(), rightWheel.Get()}) {
            if (wheel != nullptr) {
                wheel->SetUseMotor(false);
            }
        }
        currSpeed = engine::Lerp(currSpeed, 0.0f, dt * IdleSpeedSettleRate);
    }
}

void MonsterTruck3::UpdateBounce(float dt)
{
    curFrameTime += dt;
    if (maxFrameTime <= 0.0f || curFrameTime < maxFrameTime) {
        return;
    }
    // Subtracting keeps the remainder, so the rhythm does not drift: with 0.05 a frame and updates
    // of 0.03, the second update reaches 0.06, steps once and carries 0.01 over. No call steps
    // more than once.
    curFrameTime -= maxFrameTime;
    StepFrame(truckSprite.Get(), truckPositions, curTruckFrame);
    StepFrame(seatSprite.Get(), seatPositions, curSeatFrame);
    StepFrame(armSprite.Get(), armPositions, curArmFrame);
}

void MonsterTruck3::FixedUpdate()
{
    // Before boarding and after the explosion the tires are held by stoppedTireDrag, set again on
    // each physics step; Propel() and Stop() put the driving value back. A locked truck also has
    // its velocities cleared, so nothing can make it drift.
    if (!hasWobzel || hasExploded) {
        if (isPhysLocked) {
            RemoveVelocity(carBody.Get());
            RemoveVelocity(leftTire.Get());
            RemoveVelocity(rightTire.Get());
        }
        SetTireAngularDrag(stoppedTireDrag);
        return;
    }
    UpdateFollowWall();
    UpdateStuckBoost(engine::Time::fixedDeltaTime());
    UpdateEngineSound();
}

void MonsterTruck3::UpdateFollowWall()
{
    const FollowWall* wall = followWall.Get();
    // The layer change happens once and is not undone here. With the wall at x 50, the truck must
    // get past 60 before its bodies move to the layer that meets the wall.
    if (blockedFollowWall || wall == nullptr ||
        transform()->position().x - wall->transform()->position().x <= FollowWallLead) {
        return;
    }
    for (engine::Rigidbody2D* body : {carBody.Get(), leftTire.Get(), rightTire.Get()}) {
        if (body != nullptr) {
            body->gameObject()->SetLayer(RunPhysics::HitFollowWallLayer);
        }
    }
    blockedFollowWall = true;
}

void MonsterTruck3::UpdateStuckBoost(float h)
{
    const engine::Rigidbody2D* body = carBody.Get();
    // Only the horizontal speed counts, so a truck bouncing on the spot, or rolling backwards, is
    // stuck as well.
    const bool stuck = isBoosting && body != nullptr && body->velocity().x <= stuckBoostVelocityLimit;
    // The push builds up for as long as the truck stays stuck: a rate of 10 at steps of 0.02 adds
    // 0.2 each time, equally along x and y. It drops to zero as soon as the truck moves fast
    // enough or the gas is released.
    const float grow = stuckBoostRate * h;
    if (engine::ConstantForce2D* force = stuckForce.Get()) {
        if (stuck) {
            force->force += engine::Vec2{grow, grow};
            force->torque += grow;
        } else {
            force->force = {};
            force->torque = 0.0f;
        }
    }
    for (const auto& handle : stuckForceWheels) {
        engine::ConstantForce2D* force = handle.Get();
        if (force == nullptr) {
            continue;
        }
        if (stuck) {
            force->force += engine::Vec2{grow, grow};
            // The wheels are twisted the opposite way to the body.
            force->torque -= grow;
        } else {
            force->force = {};
            force->torque = 0.0f;
        }
    }
}

void MonsterTruck3::UpdateEngineSound()
{
    const bool pedal = isBoosting || isBraking;
    // playingMoveSound remembers which loop is on, so the sounds are swapped only when the pedals
    // change and not restarted on every physics step.
    if (pedal && !playingMoveSound) {
        SoundManager::StopSound(IdleLoop);
        SoundManager::PlaySound(RevLoop, false, true);
        playingMoveSound = true;
    } else if (!pedal && playingMoveSound) {
        SoundManager::StopSound(RevLoop);
        SoundManager::PlaySound(IdleLoop, false, true);
        playingMoveSound = false;
    }
}

void MonsterTruck3::SetTireAngularDrag(float drag)
{
    for (engine::Rigidbody2D* tire : {leftTire.Get(), rightTire.Get()}) {
        if (tire != nullptr) {
            tire->SetAngularDrag(drag);
        }
    }
}

void MonsterTruck3::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    // Set before the null check, so a contact without an object still counts as touching.
    isTouchingGround = true;
    if (collision.gameObject == nullptr) {
        return;
    }
    if (!hasWobzel && RideProtocol::IsCharacter(*collision.gameObject)) {
        AttachWobzel();
    }
    CheckPowerLineHitSFX(*collision.gameObject);
}

void MonsterTruck3::OnCollisionStay2D(const engine::Collision2D& /*collision*/)
{
    // Exit clears the flag even if another collider still touches; setting it again on each stay
    // restores it. The trigger callbacks do the same for isGrounded.
    isTouchingGround = true;
}

void MonsterTruck3::OnCollisionExit2D(const engine::Collision2D& /*collision*/)
{
    isTouchingGround = false;
}

void MonsterTruck3::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (other.gameObject()->name() == TerrainName) {
        isGrounded = true;
    } else if (!hasWobzel && RideProtocol::IsCharacter(other)) {
        AttachWobzel();
    }
}

void MonsterTruck3::OnTriggerStay2D(engine::Collider2D& other)
{
    if (other.gameObject()->name() == TerrainName) {
        isGrounded = true;
    }
}

void MonsterTruck3::OnTriggerExit2D(engine::Collider2D& other)
{
    if (other.gameObject()->name() == TerrainName) {
        isGrounded = false;
    }
}

void MonsterTruck3::ShowBoost(bool show)
{
    SpriteRendAnim* flame = boostSprite.Get();
    if (flame == nullptr) {
        return;
    }
    flame->gameObject()->SetActive(show);
    if (show) {
        flame->Play();
    } else {
        flame->Stop();
    }
}

void MonsterTruck3::PlayRiderClip(const char* clip, bool force)
{
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        wobzel->PlayAnim(clip, force);
    }
}

void MonsterTruck3::Propel()
{
    SetTireAngularDrag(drivingTireDrag);
    isBoosting = true;
    ShowBoost(true);
    PlayRiderClip("Wobzel_MonsterTruck_Ride", false);
}

void MonsterTruck3::Stop()
{
    SetTireAngularDrag(drivingTireDrag);
    isBoosting = false;
    // The pedals share the flame and the rider's clip, so releasing one switches them off only if
    // the other is up too; Brake() checks isBoosting in the same way.
    if (!isBraking) {
        ShowBoost(false);
        PlayRiderClip("Wobzel_MonsterTruck_Idle", true);
    }
}

void MonsterTruck3::Brake(bool state)
{
    isBraking = state;
    if (state) {
        ShowBoost(true);
        PlayRiderClip("Wobzel_MonsterTruck_Ride", false);
    } else if (!isBoosting) {
        ShowBoost(false);
        PlayRiderClip("Wobzel_MonsterTruck_Idle", true);
    }
}

void MonsterTruck3::AttachWobzel()
{
    // A refusal changes nothing, so the truck keeps waiting and a later contact can try again.
    if (!RideProtocol::CanBoard()) {
        return;
    }
    // Stopped before the bodies are released, so the routine cannot carry on into the ride.
    if (physLocker != 0) {
        StopRoutine(physLocker);
        physLocker = 0;
    }
    PhysLock(false);
    // The road limit counts from here and not from the start of the run.
    startDistance = RunLedger::CurrentDistance();
    if (engine::BoxCollider2D* ground = groundCollider.Get()) {
        ground->SetEnabled(true);
    }
    if (engine::CircleCollider2D* enter = enterCollider.Get()) {
        enter->SetEnabled(false);
    }
    // Undoes the silencing from Awake(): each effect gets its own voice chance back, and the
    // cleared layer name lifts the restriction to the character.
    for (std::size_t i = 0; i < hitSFXList.size(); ++i) {
        if (HitSFX* sfx = hitSFXList[i].Get()) {
            sfx->chanceToPlayWobzelSFX = i < hitsfxValues.size() ? hitsfxValues[i] : 0.0f;
            sfx->specificLayer.clear();
        }
    }
    RideProtocol::Board(*gameObject());
    Show(wobzelLeftArm.Get(), true);
    Show(wobzelRightArm.Get(), true);
    if (engine::ToolkitSprite* arm = armSprite.Get()) {
        arm->gameObject()->SetActive(true);
    }
    PlayRiderClip("Wobzel_MonsterTruck_Idle", true);
    if (RunHud* hud = RunHud::Current()) {
        hud->RunTutorial(StringConst::Prefs::Tutorial13, "tutorial-monster-truck", 0.0f, true);
    }
    SoundManager::PlaySound("truck-start");
    SoundManager::PlaySound(IdleLoop, false, true);
    // This opens the ride branches of Update() and FixedUpdate() and keeps further contacts from
    // boarding again.
    hasWobzel = true;
}

void MonsterTruck3::Explode()
{
    // Update() can reach this more than once, for example while a tire is still missing, but the
    // release and the blast must happen a single time.
    if (hasExploded) {
        return;
    }
    hasExploded = true;
    Show(wobzelLeftArm.Get(), false);
    Show(wobzelRightArm.Get(), false);
    // Only the truck's own rider is let go: an abandoned truck must not knock the character off the
    // ride it has since taken.
    RideProtocol::Release(*gameObject());
    VehicleExplosion::Explode(
        *gameObject(), {explosionTemplate, ExplosionSpread, "truck-explode", maxRange, powerMultiplier},
        explosionParts);
}

void MonsterTruck3::CreateSmoke()
{
    if (smokePos.empty()) {
        return;
    }
    // The upper bound is the list's size and is itself not drawn: three points give an index from
    // 0 to 2.
    const int index = engine::Random::RangeInt(0, static_cast<int>(smokePos.size()));
    engine::Transform* at = smokePos[static_cast<std::size_t>(index)].Get();
    if (at == nullptr) {
        return;
    }
    VehicleExplosion::Puff(smokeTemplate, VehicleExplosion::Jittered(at->position(), SmokeJitter),
                           SmokeScale);
}

void MonsterTruck3::SetWheelMotorSpeed(engine::WheelJoint2D* wheel, float speed)
{
    if (wheel == nullptr) {
        return;
    }
    // The motor is copied, given the new speed and written back, so its other settings, such as
    // its torque limit, stay as they were.
    engine::JointMotor2D motor = wheel->motor();
    motor.motorSpeed = speed;
    wheel->SetUseMotor(true);
    wheel->SetMotor(motor);
}

void MonsterTruck3::RemoveVelocity(engine::Rigidbody2D* rb)
{
    if (rb != nullptr) {
        rb->SetVelocity({});
        rb->SetAngularVelocity(0.0f);
    }
}

void MonsterTruck3::PhysLock(bool state)
{
    SetObjPhysLock(carBody.Get(), state);
    SetObjPhysLock(leftTire.Get(), state);
    SetObjPhysLock(rightTire.Get(), state);
    isPhysLocked = state;
}

void MonsterTruck3::SetObjPhysLock(engine::Rigidbody2D* rb, bool state)
{
    if (rb == nullptr) {
        return;
    }
    // A kinematic body ignores forces but still moves with any velocity it has, so locking must
    // clear the velocity too. Unlocking leaves the velocity alone.
    rb->SetBodyType(state ? engine::RigidbodyType2D::Kinematic : engine::RigidbodyType2D::Dynamic);
    if (state) {
        RemoveVelocity(rb);
    }
}

void MonsterTruck3::CheckPowerLineHitSFX(const engine::GameObject& other)
{
    // Power lines matter only while the truck is ridden, since the sound belongs to the character.
    // OnCollisionEnter2D() calls this after trying to board, so hasWobzel is already up to date.
    if (!hasWobzel || other.layer() != RunPhysics::PowerLineLayer) {
        return;
    }
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        wobzel->HitSFXPowerLine();
    }
}

void MonsterTruck3::Board(Rider& rider, engine::Transform* seat)
{
    using A = StringConst::Achieve;
    rider.StopTuck();
    rider.Settle(false);
    // The collider goes off before the rider is placed on the seat, so rider and truck do not push
    // each other apart.
    rider.SetColliderEnabled(false);
    rider.SitOnSeat(*gameObject(), seat, 0.0f);
    rider.VehiclePuffs();
    rider.ShowTruckControls();
    rider.SetRiding(Rider::Riding::Vehicle);
    // The count is raised first, so this ride is included: the fifth boarding passes 5 to the
    // achievements.
    const int rides = ++rider.Count(Rider::Counter::TruckRides);
    rider.EarnAchievementSteps(rides, A::truck_rides_a, A::truck_rides_b, A::truck_rides_c);
}

void MonsterTruck3::Leave(Rider& rider)
{
    // Takes back only the controls shown by Board(); the seat, the collider and the riding state
    // are not touched here.
    rider.HideTruckControls();
}
