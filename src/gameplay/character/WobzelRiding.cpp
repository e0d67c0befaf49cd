/*
 * Moves the character between flying free and being carried, and pushes, stops or releases its
 * body. AttachWobzel parents it to an object and hands it to that object's Ride, if there is one;
 * FixedUpdate then holds the recorded seat pose, and DetachWobzel undoes the attachment.
 * StopPhysics and RestorePhysics switch the body between Kinematic and Dynamic for the other
 * methods, and Freeze and Unfreeze extend this to the ride. The sprite, body, collider and ride
 * are reached through handles that can be empty, so their users test for null first.
 */
#include <string>

#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/GameManager.h"
#include "gameplay/Ride.h"
#include "gameplay/RunAwards.h"
#include "gameplay/RunHud.h"
#include "gameplay/character/Wobzel.h"
#include "presentation/SoundManager.h"
#include "presentation/TapMeterLogic.h"

namespace {

// Spin of a launch, degrees per second.
constexpr float LaunchSpin = -180.0f;
// Bean-timer hold after the first detach of the run.
constexpr float FirstDetachBeanTimer = 0.5f;
// The character's depth under the run object while it rides nothing.
constexpr float FreeDepth = -5.0f;
// Vehicles arrive in a burst of puffs a little in front of the character.
constexpr int VehiclePuffCount = 16;
// CloudBurst uses the scale for drift as well as size, so these puffs end within 1.2 units of
// their start on x and on y.
constexpr float VehiclePuffScale = 1.2f;
// Each puff drifts up to its own size away over this time.
constexpr float PuffSeconds = 0.5f;
// Extra puffs per "atomic" level.
constexpr int PuffsPerAtomic = 3;

} // namespace

void Wobzel::Earn(const char* id)
{
    RunAwards::Earn(id);
}

// The steps add up: a count of 2 earns a and b but not c, and a count of 3 earns a and b again
// along with c. A count of zero or less earns nothing.
void Wobzel::EarnSteps(int count, const char* a, const char* b, const char* c)
{
    if (count >= 1) {
        Earn(a);
    }
    if (count >= 2) {
        Earn(b);
    }
    if (count >= 3) {
        Earn(c);
    }
}

// An attached character ignores further calls until DetachWobzel has run. The attachment fields
// are set before Board, so code that Board calls already sees the character as attached.
void Wobzel::AttachWobzel(engine::GameObject* t)
{
    if (isAttached || t == nullptr) {
        return;
    }
    AttachedObject = t;
    isAttached = true;
    isSpike = false;
    transform()->SetParent(t->transform(), true);
    SoundManager::StopSound("long-scream");
    Ride* ride = t->GetComponent<Ride>();
    if (ride == nullptr) {
        // Any other object only carries the character along.
        return;
    }
    ride->Board(*this, t->transform()->Find("Seat"));
    if (ride->Seats()) {
        isSeated = true;
        // Recorded after Board, because boarding may move the character onto its seat. FixedUpdate
        // writes this pose back, so a later change of the seated pose has to be stored here too or
        // it is lost at the next step.
        seatLocalPosition = transform()->localPosition();
        seatLocalRotation = transform()->localRotation();
    }
}

// Copies the seat's local pose without changing the parent. The result matches the seat only while
// both share a parent, as they do when AttachWobzel has parented the character to the ride and
// "Seat" is its direct child. Returns false, with nothing moved, when there is no seat.
bool Wobzel::CopySeatPose(engine::GameObject& t, engine::Transform* seat)
{
    if (seat == nullptr) {
        engine::Log::Warning("Wobzel: the ride " + t.name() +
                             " has no Seat; the character stays where it is");
        return false;
    }
    transform()->SetLocalPosition(seat->localPosition());
    transform()->SetLocalRotation(seat->localRotation());
    return true;
}

// Parents the character to the seat itself, so it follows a seat that moves within the ride, which
// CopySeatPose does not do. The local position becomes zero and zDegrees is the turn relative to
// the seat.
bool Wobzel::SitOnSeat(engine::GameObject& t, engine::Transform* seat, float zDegrees)
{
    if (seat == nullptr) {
        engine::Log::Warning("Wobzel: the ride " + t.name() +
                             " has no Seat; the character stays where it is");
        return false;
    }
    transform()->SetParent(seat, false);
    transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform()->SetLocalRotation(engine::Quat::AngleZ(zDegrees));
    return true;
}

// For rides that carry their own hat picture: that one gets the worn hat and the character is
// hidden. If the path leads to no sprite renderer, the character stays visible.
void Wobzel::HatOnSeat(engine::Transform* seat, const std::string& hatPath)
{
    engine::Transform* hat = seat != nullptr ? seat->Find(hatPath) : nullptr;
    engine::SpriteRenderer* display =
        hat != nullptr ? hat->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (display == nullptr) {
        return;
    }
    display->SetSprite(DefaultHatSprite);
    SetAllInvisible();
}

void Wobzel::Settle(bool gravityOff)
{
    StopPhysics(gravityOff);
    ExitDeathClock();
}

void Wobzel::SetColliderEnabled(bool enabled)
{
    if (engine::PolygonCollider2D* collider = pCollider.Get()) {
        collider->SetEnabled(enabled);
    }
}

void Wobzel::VehiclePuffs()
{
    engine::Vec3 at = transform()->position();
    // Lower z is nearer the viewer here, so the burst covers the character.
    at.z -= 1.0f;
    CloudBurst(VehiclePuffScale, at, VehiclePuffCount);
}

// Writes all three flags, so at most one is true afterwards, and a value that matches none of them
// clears them all.
void Wobzel::SetRiding(Riding riding)
{
    isRidingBike = riding == Riding::Bike;
    isRidingAnimal = riding == Riding::Animal;
    isRidingVehicle = riding == Riding::Vehicle;
}

// Removes the joints that hold the character before its collider comes back on, and clears the
// spike and forced-death marks that go with a hold.
void Wobzel::LetGoHold()
{
    engine::Engine& eng = engine::Engine::Current();
    if (auto* fixed = GetComponent<engine::FixedJoint2D>()) {
        eng.DestroyImmediate(fixed);
    }
    if (auto* hinge = GetComponent<engine::HingeJoint2D>()) {
        eng.DestroyImmediate(hinge);
    }
    SetColliderEnabled(true);
    isSpike = false;
    forceDeath = false;
}

void Wobzel::HoldAnimFrame()
{
    if (engine::SpriteAnimator* animator = anim.Get()) {
        animator->Stop();
    }
}

void Wobzel::StopTuck()
{
    StopRoutine("ChangeAnimTuck");
}

void Wobzel::Tutorial(const char* type, const char* icon, float delay, bool centred)
{
    if (RunHud* hud = RunHud::Current()) {
        hud->RunTutorial(type, icon, delay, centred);
    }
}

// The bottom controls go before the pedals appear, and HideTruckControls works in the opposite
// order, so the two sets are not asked to show together.
void Wobzel::ShowTruckControls()
{
    if (RunHud* hud = RunHud::Current()) {
        hud->HideBottomUI(true);
        hud->ShowTruckPedals();
    }
}

void Wobzel::HideTruckControls()
{
    if (RunHud* hud = RunHud::Current()) {
        hud->HideTruckPedals();
        hud->ShowBottomUI(false);
    }
}

void Wobzel::HideBikePedals()
{
    if (RunHud* hud = RunHud::Current()) {
        hud->HidePedals();
    }
}

// Returns a reference, so the caller changes the run's counter directly, as in
// ++Count(Counter::BikeRides). The return after the switch is there for values without a case: a
// new enumerator has to get its own case, or it would count as jellyHitOnFly.
int& Wobzel::Count(Counter counter)
{
    switch (counter) {
    case Counter::FlyRides:
        return flyRides;
    case Counter::RocketRides:
        return rocketRides;
    case Counter::BikeRides:
        return bikeRides;
    case Counter::SlugRides:
        return slugRides;
    case Counter::TruckRides:
        return truckRides;
    case Counter::FlatchyRides:
        return flatchyRides;
    case Counter::HamsterRides:
        return hamsterRides;
    case Counter::BirdCannonLaunches:
        return birdCannonLaunches;
    case Counter::SpikeBallHit:
        return spikeBallHit;
    case Counter::HookHit:
        return hookHit;
    case Counter::JellyHitOnFly:
        return jellyHitOnFly;
    }
    return jellyHitOnFly;
}

// The enum type picks this overload. Values without a case end up on droolLand.
int& Wobzel::Count(HitCounter counter)
{
    switch (counter) {
    case HitCounter::FootKick:
        return footKick;
    case HitCounter::BearDecapitate:
        return bearDecapitate;
    case HitCounter::CloudPunches:
        return cloudPunches;
    case HitCounter::CarHit:
        return carHit;
    case HitCounter::BombHit:
        return bombHit;
    case HitCounter::TrampolineHit:
        return trampolineHit;
    case HitCounter::CartHitOnSlug:
        return cartHitOnSlug;
    case HitCounter::DroolLand:
        return droolLand;
    }
    return droolLand;
}

// Gives direct access to one flag. Setting a riding flag through it leaves the other two alone,
// unlike SetRiding. Values without a case end up on trashHillHit.
bool& Wobzel::RunFlag(Flag flag)
{
    switch (flag) {
    case Flag::RidingBike:
        return isRidingBike;
    case Flag::RidingAnimal:
        return isRidingAnimal;
    case Flag::RidingVehicle:
        return isRidingVehicle;
    case Flag::RidingCart:
        return isRidingCart;
    case Flag::Launched:
        return isLaunched;
    case Flag::RampLaunched:
        return isRampLaunched;
    case Flag::AsteroidCream:
        return asteroidCreamIsActive;
    case Flag::DroolEscape:
        return droolEscape;
    case Flag::SharkRideCar:
        return sharkRideCar;
    case Flag::SharkRideCart:
        return sharkRideCart;
    case Flag::TrashHillHit:
        return trashHillHit;
    }
    return trashHillHit;
}

// This getter and the two after it return what the handle holds at this moment, which may be null,
// so callers must test the result and not keep it.
FollowTarget* Wobzel::CameraFollower() const
{
    return Follower.Get();
}

engine::SpriteRenderer* Wobzel::Hat() const
{
    return HatSprite.Get();
}

engine::PolygonCollider2D* Wobzel::Collider() const
{
    return pCollider.Get();
}

// Gives an empty string when there is no animator or no current clip, so callers can compare names
// without a null test.
std::string Wobzel::CurrentClip() const
{
    const engine::SpriteAnimator* animator = anim.Get();
    const engine::SpriteAnimationClip* clip = animator != nullptr ? animator->CurrentClip() : nullptr;
    return clip != nullptr ? clip->name : std::string();
}

// Physics and visibility come back before Leave, so the ride can already push a Dynamic body. The
// riding and attachment fields are cleared last, which lets Leave and Left still read them.
void Wobzel::DetachWobzel()
{
    engine::GameObject* ride = isAttached ? AttachedObject.Get() : nullptr;
    if (ride == nullptr) {
        return;
    }
    if (!isLaunched) {
        // The first detach of the run is its launch.
        BeanTimer = FirstDetachBeanTimer;
        isLaunched = true;
    }
    RestorePhysics();
    SetSelfVisible(true);
    if (Ride* ridden = ride->GetComponent<Ride>()) {
        ridden->Leave(*this);
    }
    // currAnim must be a valid index into animCycle; it is not checked here.
    PlayAnim(animCycle[static_cast<std::size_t>(currAnim)], true);
    if (GameManager* run = GameManager::instance.Get()) {
        transform()->SetParent(run->transform(), true);
        engine::Vec3 local = transform()->localPosition();
        transform()->SetLocalPosition({local.x, local.y, FreeDepth});
    }
    // A bursting rescue creature lets the character go itself, which comes back here once more.
    if (Ride* ridden = ride->GetComponent<Ride>()) {
        // isAttached is still true here, so a nested detach runs the whole method again.
        // isLaunched is set by then, so the launch branch is not repeated, and clearing the fields
        // twice does no harm.
        ridden->Left();
    }
    isRidingBike = false;
    isRidingAnimal = false;
    isRidingVehicle = false;
    isAttached = false;
    isSeated = false;
    AttachedObject = nullptr;
}

void Wobzel::FixedUpdate()
{
    // A stopped body is put back on its seat before each step, so it moves with a ride that physics
    // drives (the written pose carries the body along).
    engine::Rigidbody2D* rb = body.Get();
    // A Dynamic body is left to physics; only one stopped by StopPhysics, and so Kinematic, is
    // held on the seat.
    if (!isSeated || !isAttached || rb == nullptr || rb->bodyType() != engine::RigidbodyType2D::Kinematic) {
        return;
    }
    transform()->SetLocalPosition(seatLocalPosition);
    transform()->SetLocalRotation(seatLocalRotation);
}

// The impulse adds to the speed the body already has, while the spin replaces the old one with
// half a turn a second.
void Wobzel::LaunchWobzel(float horPower, float verPower)
{
    BeanTimer = 1.0f;
    isLaunched = true;
    PlayAnim(animCycle[static_cast<std::size_t>(currAnim)], false);
    if (engine::Rigidbody2D* rb = body.Get()) {
        rb->AddForce({horPower, verPower}, engine::ForceMode2D::Impulse);
        rb->SetAngularVelocity(LaunchSpin);
    }
}

void Wobzel::PropelWobzel(float horPower, float verPower)
{
    if (engine::Rigidbody2D* rb = body.Get()) {
        // Vertical speed is cleared first, so the push does not depend on how fast the character
        // was falling. With a mass of 1 and verPower 20, a fall at -30 turns into 20 upwards
        // instead of -10.
        rb->SetVelocity({rb->velocity().x, 0.0f});
        rb->AddForce({horPower, verPower}, engine::ForceMode2D::Impulse);
    }
}

// Changes the velocities directly, so the body's mass plays no part, unlike the impulses above.
void Wobzel::AddVelocity(engine::Vec2 force, float rotForce)
{
    if (engine::Rigidbody2D* rb = body.Get()) {
        rb->SetVelocity(rb->velocity() + force);
        rb->SetAngularVelocity(rb->angularVelocity() + rotForce);
    }
}

// Does nothing without a usable template or when num is zero or less.
void Wobzel::CloudBurst(float scale, engine::Vec3 pos, int num)
{
    engine::Engine& eng = engine::Engine::Current();
    if (FartTemplate.empty() || !eng.HasTemplate(FartTemplate)) {
        return;
    }
    for (int i = 0; i < num; ++i) {
        engine::GameObject* puff = eng.Instantiate(FartTemplate, pos, engine::Quat::Identity());
        if (puff == nullptr) {
            continue;
        }
        puff->SetName("Fart");
        puff->transform()->SetLocalScale({scale, scale, scale});
        if (auto* sprite = puff->GetComponent<engine::ToolkitSprite>()) {
            sprite->SetSprite("Skid_0" + std::to_string(engine::Random::RangeInt(1, 6)));
        }
        engine::Vec3 by{engine::Random::Range(-1.0f, 1.0f) * scale,
                        engine::Random::Range(-1.0f, 1.0f) * scale, 0.0f};
        // The tween outlives this call, so it keeps a handle and skips the destroy if the puff has
        // already gone.
        engine::Handle<engine::GameObject> handle = puff;
        engine::Tweens::MoveLocal(puff->transform(), by, PuffSeconds)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .OnComplete([handle] {
                if (engine::GameObject* done = handle.Get()) {
                    engine::Engine::Current().Destroy(done);
                }
            });
    }
}

void Wobzel::FartClouds(float scale, float offset, int farts)
{
    engine::Transform* spawn = transform()->Find("FartSpawn");
    engine::Vec3 p = spawn != nullptr ? spawn->position() : transform()->position();
    // A positive offset moves the puffs to a higher z, behind the character.
    p += engine::Vec3(0.0f, 0.0f, 1.0f) * offset;
    // Four farts at atomic level 2 make 4 + 3 * 2 = 10 puffs.
    CloudBurst(scale, p, farts + PuffsPerAtomic * SaveManager::atomic.Value());
}

// Stops the character and, if attached, the ride's body as well; otherwise the ride would move on
// without its rider. Gravity scales are left as they are.
void Wobzel::Freeze()
{
    StopPhysics(false);
    engine::GameObject* ride = AttachedObject.Get();
    if (auto* rideBody = ride != nullptr ? ride->GetComponent<engine::Rigidbody2D>() : nullptr) {
        rideBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
        rideBody->SetVelocity({});
        rideBody->SetAngularVelocity(0.0f);
        rideBody->Sleep();
    }
}

// Both bodies come out Dynamic, whatever type they had before Freeze.
void Wobzel::Unfreeze()
{
    RestorePhysics();
    engine::GameObject* ride = AttachedObject.Get();
    if (auto* rideBody = ride != nullptr ? ride->GetComponent<engine::Rigidbody2D>() : nullptr) {
        rideBody->SetBodyType(engine::RigidbodyType2D::Dynamic);
        rideBody->WakeUp();
    }
}

void Wobzel::TempNoCollide(float time)
{
    if (engine::PolygonCollider2D* collider = pCollider.Get()) {
        collider->SetEnabled(false);
    }
    StartRoutine(CollideAfter(time));
}

// The collider is looked up again after the wait, since it may have been destroyed meanwhile. The
// seconds are taken by value, so they stay valid while the routine is suspended.
engine::Routine Wobzel::CollideAfter(float seconds)
{
    co_await engine::WaitGame{seconds};
    if (engine::PolygonCollider2D* collider = pCollider.Get()) {
        collider->SetEnabled(true);
    }
}

// Leaves the collider alone. With gravityOff the scale stays at zero until something sets it
// again, as RestorePhysics does.
void Wobzel::StopPhysics(bool gravityOff)
{
    engine::Rigidbody2D* rb = body.Get();
    if (rb == nullptr) {
        return;
    }
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    rb->SetVelocity({});
    rb->SetAngularVelocity(0.0f);
    rb->Sleep();
    if (gravityOff) {
        rb->SetGravityScale(0.0f);
    }
}

// Sets fixed values instead of earlier ones: gravity scale 1 and collider on, which also ends a
// TempNoCollide early. Without a body it returns before touching the collider.
void Wobzel::RestorePhysics()
{
    engine::Rigidbody2D* rb = body.Get();
    if (rb == nullptr) {
        return;
    }
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rb->SetGravityScale(1.0f);
    if (engine::PolygonCollider2D* collider = pCollider.Get()) {
        collider->SetEnabled(true);
    }
    rb->WakeUp();
}
