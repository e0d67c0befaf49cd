/*
 * Attaches the character to rides and holders, lets it go again, and applies the pushes and puffs
 * around that. AttachWobzel parents the character to the object and chooses by name between a
 * ride, which stops the body and seats it, and a holder, which may pin it with a joint.
 * DetachWobzel undoes this in order: physics, visibility, the ride's own ending, the parent, then
 * the state flags. The attached object, the riding flags and the stored seat pose link these steps
 * with FixedUpdate.
 */
#include <string>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/RunHud.h"
#include "gameplay/Wobzel.h"
#include "hill_objects/Bike.h"
#include "hill_objects/RescueFly.h"
#include "hill_objects/RescueHamster.h"
#include "hill_objects/RescueShark.h"
#include "hill_objects/RescueSlug.h"
#include "hill_objects/WhaleBird.h"
#include "meta/AchievementManager.h"
#include "presentation/SoundManager.h"
#include "presentation/TapMeterLogic.h"

namespace {

// Spin of a launch, degrees per second.
constexpr float LaunchSpin = -180.0f;
// Bean-timer hold after the first detach of the run.
constexpr float FirstDetachBeanTimer = 0.5f;
// The character's depth under the run object while it rides nothing.
constexpr float FreeDepth = -5.0f;
// The fly carries the character lying along it.
constexpr float FlySeatRotation = -90.0f;
// Vehicles arrive in a burst of puffs a little in front of the character.
constexpr int VehiclePuffs = 16;
constexpr float VehiclePuffScale = 1.2f;
// Swallowed: the character sits this far back in the bird's mouth.
constexpr float SwallowedX = -0.5f;
// Each puff drifts up to its own size away over this time.
constexpr float PuffSeconds = 0.5f;
// Extra puffs per "atomic" level.
constexpr int PuffsPerAtomic = 3;
// Achievement steps of the ride counters.
constexpr int RescueRideAchievement = 3;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Apart from "Hook", which must match exactly, a part of the name is enough, so "SpikeBall_2" is a
// holder while "Hook_2" is not.
bool IsHolder(const std::string& name)
{
    return Contains(name, "SpikeBall") || name == "Hook" || Contains(name, "WhaleBird") ||
           Contains(name, "MeteoriteSticky");
}

// The nine kinds of ride, each set up by its own row.
bool IsRide(const std::string& name)
{
    // Rides match by their full name, because SetUpRide compares the same way: "Bike_2" would not
    // be a ride.
    for (const char* ride : {"RescueFly", "RocketShip", "Bike", "RescueSlug", "MonsterTruck", "Flatchy",
                             "RescueHamster", "RescueShark", "BirdCannon"}) {
        if (name == ride) {
            return true;
        }
    }
    return false;
}

void TrackEvent(const char* name)
{
    EconomyLoader::TrackEvent(name);
}

} // namespace

void Wobzel::Earn(const char* id)
{
    if (AchievementManager* achievements = AchievementManager::instance.Get()) {
        achievements->EarnedAchievement(id);
    }
}

// The steps are cumulative and use "at least", so a count of 2 earns a and b, and any count from 3
// on earns all three again. Earn passes each one on without checking whether it was earned before.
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

// Ignored while already attached, so a second object cannot take the character over before
// DetachWobzel has run. An object that is neither ride nor holder still becomes the parent, but
// the body is left as it was.
void Wobzel::AttachWobzel(engine::GameObject* t)
{
    if (isAttached || t == nullptr) {
        return;
    }
    AttachedObject = t;
    isAttached = true;
    isSpike = false;
    // Keeps the world pose, so the character does not jump when it is caught. Rides with a seat
    // then replace this pose.
    transform()->SetParent(t->transform(), true);
    SoundManager::StopSound("long-scream");
    engine::Transform* seat = t->transform()->Find("Seat");
    const std::string& name = t->name();
    if (IsRide(name)) {
        SetUpRide(*t, seat);
        isSeated = true;
        // Read only after SetUpRide, which may have moved the character under the seat itself. The
        // stored pose is relative to whichever parent it ended up with, and FixedUpdate writes it
        // back.
        seatLocalPosition = transform()->localPosition();
        seatLocalRotation = transform()->localRotation();
    } else {
        SetUpHold(*t);
    }
}

// The character stays a direct child of the ride and takes the seat's local pose, which fits
// because "Seat" is a direct child of the ride too. Returns false, with the pose unchanged, when
// there is no seat.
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

// Unlike CopySeatPose, this makes the character a child of the seat, so it follows a seat that
// moves within the ride. The rotation is relative to the seat. Without a seat the ride stays the
// parent and the result is false.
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

// Some rides draw their own rider. If the seat has a hat renderer at this path, it gets the
// default hat picture and the real character is hidden. If the path or the renderer is absent, the
// character stays visible, so there is always something to see.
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

// Each row stops the body, leaves the death clock and seats the character, then sets one riding
// flag and its counters. Only the fly and the slug also turn gravity off. Bike, Flatchy and
// RescueShark leave the character's collider on; the other rides switch it off, and RestorePhysics
// turns it on again at detach.
void Wobzel::SetUpRide(engine::GameObject& t, engine::Transform* seat)
{
    const std::string& name = t.name();
    engine::PolygonCollider2D* collider = pCollider.Get();
    auto colliderOff = [collider] {
        if (collider != nullptr) {
            collider->SetEnabled(false);
        }
    };
    RunHud* hud = RunHud::Current();
    auto tutorial = [hud](const char* type, const char* icon, float delay, bool centred) {
        if (hud != nullptr) {
            hud->RunTutorial(type, icon, delay, centred);
        }
    };
    auto vehiclePuffs = [this] {
        // One unit lower in z is nearer to the camera, so the puffs cover the character.
        engine::Vec3 at = transform()->position();
        at.z -= 1.0f;
        CloudBurst(VehiclePuffScale, at, VehiclePuffs);
    };
    using A = StringConst::Achieve;
    if (name == "RescueFly") {
        StopPhysics(true);
        ExitDeathClock();
        colliderOff();
        if (SitOnSeat(t, seat, FlySeatRotation)) {
            HatOnSeat(seat, "HatSprite");
        }
        tutorial(StringConst::Prefs::Tutorial10, "tutorial-rescue-fly", 0.5f, true);
        isRidingAnimal = true;
        jellyHitOnFly = 0;
        if (++flyRides >= RescueRideAchievement) {
            Earn(A::fly_rides);
        }
    } else if (name == "RocketShip") {
        StopRoutine("ChangeAnimTuck");
        PlayAnim("Wobzel_MonsterTruck_Ride", false);
        StopPhysics(false);
        ExitDeathClock();
        colliderOff();
        SitOnSeat(t, seat, 0.0f);
        vehiclePuffs();
        isRidingVehicle = true;
        ++rocketRides;
        EarnSteps(rocketRides, A::rocket_rides_a, A::rocket_rides_b, A::rocket_rides_c);
    } else if (name == "Bike") {
        StopPhysics(false);
        ExitDeathClock();
        CopySeatPose(t, seat);
        // The bike the run starts on is not counted as a ride: it raises no counter, shows no
        // tutorial and leaves isRidingBike as it was.
        if (&t != StartAttachObject.Get()) {
            isRidingBike = true;
            ++bikeRides;
            tutorial(StringConst::Prefs::Tutorial3, "tilt-icon", 0.1f, false);
        }
    } else if (name == "RescueSlug") {
        StopPhysics(true);
        ExitDeathClock();
        colliderOff();
        if (SitOnSeat(t, seat, 0.0f)) {
            HatOnSeat(seat, "HatSprite");
        }
        tutorial(StringConst::Prefs::Tutorial12, "tutorial-rescue-slug", 0.5f, true);
        isRidingAnimal = true;
        if (++slugRides >= RescueRideAchievement) {
            Earn(A::slug_rides);
        }
    } else if (name == "MonsterTruck") {
        StopRoutine("ChangeAnimTuck");
        StopPhysics(false);
        ExitDeathClock();
        colliderOff();
        SitOnSeat(t, seat, 0.0f);
        vehiclePuffs();
        if (hud != nullptr) {
            hud->HideBottomUI(true);
            hud->ShowTruckPedals();
        }
        isRidingVehicle = true;
        ++truckRides;
        EarnSteps(truckRides, A::truck_rides_a, A::truck_rides_b, A::truck_rides_c);
    } else if (name == "Flatchy") {
        ++flatchyRides;
        PlayAnim("Wobzel_Flatchy_Idle", true);
        StopRoutine("ChangeAnimTuck");
        StopPhysics(false);
        ExitDeathClock();
        CopySeatPose(t, seat);
        tutorial(StringConst::Prefs::Tutorial4, "tap-icon", 0.1f, false);
        isRidingAnimal = true;
    } else if (name == "RescueHamster") {
        StopPhysics(false);
        ExitDeathClock();
        colliderOff();
        if (CopySeatPose(t, seat)) {
            HatOnSeat(seat, "Animation/HatSprite");
        }
        tutorial(StringConst::Prefs::Tutorial11, "tutorial-rescue-hamster", 0.5f, true);
        isRidingAnimal = true;
        if (++hamsterRides >= RescueRideAchievement) {
            Earn(A::hamster_rides);
        }
    } else if (name == "RescueShark") {
        PlayAnim("Wobzel_RescueShark_Idle", true);
        StopRoutine("ChangeAnimTuck");
        StopPhysics(false);
        ExitDeathClock();
        CopySeatPose(t, seat);
        tutorial(StringConst::Prefs::Tutorial7, "tutorial-rescue-shark", 0.5f, true);
        isRidingAnimal = true;
    } else if (name == "BirdCannon") {
        // Started from the beginning and stopped at once, so the character sits in the cannon
        // without animating.
        PlayAnim("Wobzel_4", true);
        if (engine::SpriteAnimator* animator = anim.Get()) {
            animator->Stop();
        }
        StopRoutine("ChangeAnimTuck");
        StopPhysics(false);
        ExitDeathClock();
        colliderOff();
        SitOnSeat(t, seat, 0.0f);
        isRidingAnimal = true;
    }
}

// Holders leave the body's type alone, so FixedUpdate does not reseat the character here. The
// riding flags are cleared because being caught ends any ride state, and isSpike stays set until
// EndRide clears it.
void Wobzel::SetUpHold(engine::GameObject& t)
{
    const std::string& name = t.name();
    if (!IsHolder(name)) {
        // Any other object only carries the character along.
        return;
    }
    isSpike = true;
    isRidingBike = false;
    isRidingAnimal = false;
    isRidingVehicle = false;
    engine::Rigidbody2D* rb = body.Get();
    if (Contains(name, "WhaleBird")) {
        if (rb != nullptr) {
            rb->SetVelocity({});
            rb->SetAngularVelocity(0.0f);
            rb->SetRotation(0.0f);
        }
        if (engine::PolygonCollider2D* collider = pCollider.Get()) {
            collider->SetEnabled(false);
        }
        SetAllInvisible();
        // Swallowed: the character is moved into the mouth before the joint below is added. Its
        // depth is kept, and only x, y and the rotation change.
        engine::Vec3 local = transform()->localPosition();
        transform()->SetLocalPosition({SwallowedX, 0.0f, local.z});
        transform()->SetLocalRotation(engine::Quat::Identity());
        SoundManager::PlaySound("whale-swallow");
    }
    // Spike balls and the whale bird pin the character with a joint to their own body. The hook
    // and the sticky meteorite add none and hold it through the parent link alone.
    if (name != "Hook" && !Contains(name, "MeteoriteSticky")) {
        auto* joint = gameObject()->AddComponent<engine::FixedJoint2D>();
        joint->SetEnableCollision(false);
        joint->SetConnectedBody(t.GetComponent<engine::Rigidbody2D>());
        if (Contains(name, "SpikeBall")) {
            ++spikeBallHit;
        }
    } else if (name == "Hook") {
        ++hookHit;
    }
}

// Does nothing when not attached or when the attached object no longer exists. The attachment
// flags are cleared at the very end, so a rescue creature that calls back from its Explode still
// finds the character attached and gets through the check above.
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
    // Must come before EndRide: stopping the body cleared its velocity, and EndRide may hand it
    // the ride's velocity, which should act on a dynamic body.
    RestorePhysics();
    SetSelfVisible(true);
    EndRide(*ride);
    // currAnim must be a valid index into animCycle; the cast performs no range check, and a
    // negative value would become a huge index.
    PlayAnim(animCycle[static_cast<std::size_t>(currAnim)], true);
    if (GameManager* run = GameManager::instance.Get()) {
        transform()->SetParent(run->transform(), true);
        engine::Vec3 local = transform()->localPosition();
        transform()->SetLocalPosition({local.x, local.y, FreeDepth});
    }
    // A bursting rescue creature lets the character go itself, which comes back here once more.
    const std::string name = ride->name();
    if (name == "RescueShark") {
        if (auto* shark = ride->GetComponent<RescueShark>()) {
            shark->Explode();
        }
    } else if (name == "RescueHamster") {
        if (auto* hamster = ride->GetComponent<RescueHamster>()) {
            hamster->Explode();
        }
    } else if (name == "RescueFly") {
        if (auto* fly = ride->GetComponent<RescueFly>()) {
            fly->Explode();
        }
    } else if (name == "RescueSlug") {
        if (auto* slug = ride->GetComponent<RescueSlug>()) {
            slug->Explode();
        }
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
    // Holders and plain carriers never set isSeated. During a detach the body turns dynamic before
    // the flags are cleared, so the type check already stops the reseating then.
    if (!isSeated || !isAttached || rb == nullptr || rb->bodyType() != engine::RigidbodyType2D::Kinematic) {
        return;
    }
    transform()->SetLocalPosition(seatLocalPosition);
    transform()->SetLocalRotation(seatLocalRotation);
}

// Undoes what the particular ride or holder changed beyond physics. Names without a branch, such
// as "RocketShip", need nothing here because RestorePhysics has already covered them.
void Wobzel::EndRide(engine::GameObject& ride)
{
    const std::string& name = ride.name();
    engine::Rigidbody2D* rb = body.Get();
    RunHud* hud = RunHud::Current();
    // The character leaves with the ride's speed instead of dropping from a standstill. Skipped if
    // either side has no body.
    auto takeVelocity = [&ride, rb] {
        auto* rideBody = ride.GetComponent<engine::Rigidbody2D>();
        if (rb != nullptr && rideBody != nullptr) {
            rb->SetVelocity(rideBody->velocity());
        }
    };
    using A = StringConst::Achieve;
    if (name == "Bike") {
        if (Bike* bike = ride.GetComponent<Bike>()) {
            bike->HideAnims();
            bike->StopAnims();
        }
        takeVelocity();
        for (TapMeterLogic* meter : engine::Engine::Current().FindObjectsOfType<TapMeterLogic>()) {
            meter->HideTapMeter();
        }
        if (hud != nullptr) {
            hud->HidePedals();
        }
    } else if (name == "Flatchy") {
        takeVelocity();
    } else if (name == "BirdCannon") {
        ++birdCannonLaunches;
        EarnSteps(birdCannonLaunches, A::birdcannon_launch_a, A::birdcannon_launch_b, A::birdcannon_launch_c);
    } else if (name == "MonsterTruck") {
        if (hud != nullptr) {
            hud->HideTruckPedals();
            hud->ShowBottomUI(false);
        }
    } else if (IsHolder(name)) {
        engine::Engine& eng = engine::Engine::Current();
        // Removed immediately, so the joint cannot hold the freed body through another physics
        // step.
        if (auto* fixed = GetComponent<engine::FixedJoint2D>()) {
            eng.DestroyImmediate(fixed);
        }
        if (auto* hinge = GetComponent<engine::HingeJoint2D>()) {
            eng.DestroyImmediate(hinge);
        }
        if (engine::PolygonCollider2D* collider = pCollider.Get()) {
            collider->SetEnabled(true);
        }
        if (name == "Hook") {
            if (engine::Transform* split = ride.transform()->Find("Hook_Split")) {
                split->gameObject()->SetActive(false);
            }
            if (auto* renderer = ride.GetComponent<engine::Renderer>()) {
                renderer->SetEnabled(true);
            }
        }
        if (WhaleBird* bird = ride.GetComponent<WhaleBird>()) {
            // The argument includes inactive children, so renderers on switched-off layers are
            // enabled as well, though their objects stay inactive.
            for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
                renderer->SetEnabled(true);
            }
            bird->SetAllColliders(false);
            bird->Barf();
            SaveManager::lifetimeW2_WhaleBirdEscape.SetValue(SaveManager::lifetimeW2_WhaleBirdEscape.Value() +
                                                             1);
            TrackEvent("whalebirdEscape");
        }
        isSpike = false;
        forceDeath = false;
    }
}

// The impulse adds to the current velocity and is divided by the body's mass: a horPower of 10 on
// a mass of 2 adds 5 units per second. The spin replaces the old one; -180 degrees per second is a
// full clockwise turn every two seconds.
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

// Vertical speed is cleared first so a fall does not eat up the push. With a mass of 1, falling at
// -8 and a verPower of 10, the character leaves at 10, not 2. Horizontal speed is kept and added
// to.
void Wobzel::PropelWobzel(float horPower, float verPower)
{
    if (engine::Rigidbody2D* rb = body.Get()) {
        rb->SetVelocity({rb->velocity().x, 0.0f});
        rb->AddForce({horPower, verPower}, engine::ForceMode2D::Impulse);
    }
}

// Adds straight to the velocities, so unlike the impulses above the result does not depend on
// mass.
void Wobzel::AddVelocity(engine::Vec2 force, float rotForce)
{
    if (engine::Rigidbody2D* rb = body.Get()) {
        rb->SetVelocity(rb->velocity() + force);
        rb->SetAngularVelocity(rb->angularVelocity() + rotForce);
    }
}

// Without a known puff template this quietly does nothing, and a count of zero or less makes no
// puffs.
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
        // The offset grows with the puff: at scale 1.2 it drifts up to 1.2 units along x and y.
        // The move is relative, so this is a distance and not a target.
        engine::Vec3 by{engine::Random::Range(-1.0f, 1.0f) * scale,
                        engine::Random::Range(-1.0f, 1.0f) * scale, 0.0f};
        // The puff may be destroyed before its tween ends, for instance with its scene. A handle
        // then gives null, where a raw pointer would dangle.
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
    p += engine::Vec3(0.0f, 0.0f, 1.0f) * offset;
    // With farts = 5 and an "atomic" level of 2 this makes 5 + 3 * 2 = 11 puffs.
    CloudBurst(scale, p, farts + PuffsPerAtomic * SaveManager::atomic.Value());
}

// Stops the character and, if it rides something with a body, the ride too; otherwise the ride
// would drive on with the character on it. The velocities are cleared, not stored, so Unfreeze
// starts the ride from rest.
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

engine::Routine Wobzel::CollideAfter(float seconds)
{
    co_await engine::WaitGame{seconds};
    // The collider is looked up again after the wait, since it may have gone in the meantime.
    if (engine::PolygonCollider2D* collider = pCollider.Get()) {
        collider->SetEnabled(true);
    }
}

// Kinematic keeps forces and gravity from moving the body, and it is also the state FixedUpdate
// requires to hold the seat pose. The collider is not touched here; callers that want it off do
// that themselves.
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

// Counterpart of StopPhysics. It sets fixed values, not remembered ones: gravity scale 1 and the
// collider on, whatever they were before.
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
