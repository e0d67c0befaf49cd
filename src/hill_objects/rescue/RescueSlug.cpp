/*
 * Runs the slug from fly-in to burst. Awake holds its bodies still behind a single picture, Start
 * flies it in, and Attach lets the bodies go, seats the character and opens the riding frames of
 * Update. During the ride Hold and Release switch the boost, which trades the seat's magnet for a
 * constant push and the mover. Detectors on the front report props to be smashed, and the ride
 * limit leads to Explode. The flags `isRiding`, `isBoosting` and `exploded` decide which of these
 * steps act.
 */
#include "hill_objects/rescue/RescueSlug.h"

#include <algorithm>
#include <cmath>

#include "core/EconomyLoader.h"
#include "core/StringConst.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/Rider.h"
#include "gameplay/RunCharacter.h"
#include "hill_objects/rescue/RescueSlugSmashDetector.h"
#include "hill_objects/rescue/Slug.h"
#include "hill_objects/rescue/StickToGround.h"
#include "hill_objects/rides/RideProtocol.h"
#include "presentation/SoundManager.h"
#include "presentation/SpriteRendAnim.h"

namespace {

constexpr const char* MoveLoop = "rescue-slug-move-loop";
constexpr const char* SmashSound = "explosion-tiny";
constexpr const char* EndSound = "shark-explode";
constexpr const char* CartName = "ShoppingCart";
// The smash puff: 1 toward the viewer, at this scale.
constexpr float SmashPuffDepth = 1.0f;
constexpr float SmashPuffScale = 0.8f;

bool HasRenderer(const engine::GameObject& object)
{
    return object.GetComponent<engine::Renderer>() != nullptr;
}

} // namespace

engine::Handle<RescueSlug> RescueSlug::instance;

void RescueSlug::Awake()
{
    instance = this;
    loops = LoopMuter{MoveLoop};
    cartRB.clear();
    maxDistance = EconomyLoader::RescueSlugDist;
    if (!body) {
        // Without a main body set, the root's own body (when it has one) is the slug's body.
        body = GetComponent<engine::Rigidbody2D>();
    }
    // A list already filled is kept; it must be complete, because Attach frees just the bodies
    // listed here.
    if (allBodies.empty()) {
        allBodies = CollectBodies();
    }
    for (const engine::Handle<engine::Rigidbody2D>& held : allBodies) {
        engine::Rigidbody2D* rb = held.Get();
        if (rb == nullptr) {
            continue;
        }
        // Kinematic bodies ignore gravity and forces, so the parts keep their places during the
        // fly-in. Attach reverses this together with the ground sticking and the detectors below.
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        if (auto* stick = rb->gameObject()->GetComponent<StickToGround>()) {
            stick->SetEnabled(false);
        }
        if (auto* detector = rb->gameObject()->GetComponent<RescueSlugSmashDetector>()) {
            // A detector passes nothing on without this link, so it is set here, well before
            // Attach turns detection on.
            detector->pControl = this;
            detector->activeDetect = false;
        }
    }
    // Springs between held bodies are built again, with the bodies' masses, once the slug lets go.
    SetSpringsEnabled(false);
    if (!seatBodyCol) {
        if (engine::Rigidbody2D* seat = seatBody.Get()) {
            seatBodyCol = seat->gameObject()->GetComponentInChildren<engine::PolygonCollider2D>(true);
        }
    }
    if (engine::ConstantForce2D* push = force.Get()) {
        push->SetEnabled(false);
    }
    if (!slugControl) {
        slugControl = gameObject()->GetComponentInChildren<Slug>(true);
    }
    // These values replace whatever the template gave the mover.
    if (Slug* mover = slugControl.Get()) {
        mover->maxSpeed = EconomyLoader::RescueSlugSpeed;
        mover->acceleration = EconomyLoader::RescueSlugAcc;
        mover->deceleration = EconomyLoader::RescueSlugDec;
        mover->pControl = this;
    }
    maxIdleTime = EconomyLoader::RescueSlugIdleTime;
    maxBoostTime = EconomyLoader::RescueSlugBoostTime;
    // Only the still picture is drawn during the fly-in; Attach swaps it for the jointed body, the
    // rider and the resting legs.
    SetWobzelVisible(false);
    SetPhysSlugVisible(false);
    SetStaticSlugVisible(true);
    SetStaticLegsVisible(false);
    SetDynamicLegsVisible(false);
}

void RescueSlug::Start()
{
    FlyIn({spawnAhead, "shark-fly-in", false, true});
}

void RescueSlug::Attach()
{
    RecordStartDistance();
    for (const engine::Handle<engine::Rigidbody2D>& held : allBodies) {
        engine::Rigidbody2D* rb = held.Get();
        if (rb == nullptr) {
            continue;
        }
        rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
        if (auto* stick = rb->gameObject()->GetComponent<StickToGround>()) {
            stick->SetEnabled(true);
        }
        if (auto* detector = rb->gameObject()->GetComponent<RescueSlugSmashDetector>()) {
            detector->activeDetect = true;
        }
    }
    SetSpringsEnabled(true);
    isRiding = true;
    AttachBurst(explosionTemplate, SmashSound);
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        wobzel->StopWobzelHitSFX();
    }
    if (Slug* mover = slugControl.Get()) {
        mover->PlaySlugVO();
    }
    if (SpriteRendAnim* anim = spriteAnim.Get()) {
        anim->SetAnim("idle");
        anim->SetPaused(false);
    }
    BoardCharacter();
    SetWobzelVisible(true);
    SetStaticLegsVisible(true);
    SetDynamicLegsVisible(false);
    SetPhysSlugVisible(true);
    SetStaticSlugVisible(false);
}

// Safe to repeat on each held frame, since it only sets states that stay set until Stop.
void RescueSlug::Propel()
{
    if (engine::ConstantForce2D* push = force.Get()) {
        push->SetEnabled(true);
    }
    if (Slug* mover = slugControl.Get()) {
        mover->StartMoving();
    }
    // Also silences SeatMagnet, which would otherwise overwrite the seat's velocity each frame and
    // cancel the push.
    isBoosting = true;
}

void RescueSlug::Stop()
{
    if (engine::ConstantForce2D* push = force.Get()) {
        push->SetEnabled(false);
    }
    if (Slug* mover = slugControl.Get()) {
        mover->StopMoving();
    }
    isBoosting = false;
}

void RescueSlug::Update()
{
    if (MuteLoopsWhilePaused()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Counts down before the riding test and may run below zero; SmallExplosion only asks whether
    // it is zero or less.
    explosionSFXDelay -= dt;
    if (exploded || !isRiding) {
        return;
    }
    Ride(dt);
}

// The order matters: the magnet sets the seat's velocity before the rest test reads it, and the
// limit comes last because it may end the ride.
void RescueSlug::Ride(float dt)
{
    SeatMagnet(dt);
    engine::Rigidbody2D* seat = seatBody.Get();
    engine::Rigidbody2D* main = body.Get();
    if (engine::PolygonCollider2D* col = seatBodyCol.Get();
        col != nullptr && seat != nullptr && main != nullptr) {
        const bool near = (main->position() - seat->position()).Length() <= seatColliderReach;
        // The collider is switched only when the answer changes, not on each frame.
        if (col->enabled() != near) {
            col->SetEnabled(near);
        }
    }
    SwitchRestOrMotion(dt);
    if (seat != nullptr) {
        const float spin = seat->angularVelocity();
        const float clamped = std::clamp(spin, -seatAngularLimit, seatAngularLimit);
        // A spin of 60 is cut to 45 and one of -50 to -45, while 30 is left alone without a write
        // to the body.
        if (clamped != spin) {
            seat->SetAngularVelocity(clamped);
        }
    }
    CountRideTime(dt);
    if (RideLimitReached()) {
        Explode();
    }
}

// Sets the seat's velocity in proportion to its distance from the goal, replacing what physics
// gave it. With a force of 1000 and a frame of 0.02 s, an offset of 0.1 gives 2 units/s, and the
// speed fades as the seat arrives.
void RescueSlug::SeatMagnet(float dt)
{
    engine::Rigidbody2D* seat = seatBody.Get();
    const engine::Transform* goal = seatGoal.Get();
    if (isBoosting || seat == nullptr || goal == nullptr) {
        return;
    }
    const engine::Vec2 to = goal->position().xy() - (seat->position() + seat->centerOfMass());
    seat->SetVelocity(to * (dt * magnetForce));
}

// Picks the clip and legs from the seat's speed. After a switch the next one waits
// `legSwitchDelay`, so a speed wavering around the limit, say 3.9 then 4.1, cannot make the legs
// flicker.
void RescueSlug::SwitchRestOrMotion(float dt)
{
    animSwitchTimer -= dt;
    if (animSwitchTimer > 0.0f) {
        return;
    }
    const engine::Rigidbody2D* seat = seatBody.Get();
    // A missing seat counts as resting.
    const bool atRest = seat == nullptr || seat->velocity().Length() < slowSpeedLimit;
    // Leaving without touching the timer lets the next real change take effect at once.
    if (atRest == legSwitchStatic) {
        return;
    }
    if (SpriteRendAnim* anim = spriteAnim.Get()) {
        anim->SetAnim(atRest ? "idle" : "slug");
    }
    SetStaticLegsVisible(atRest);
    SetDynamicLegsVisible(!atRest);
    legSwitchStatic = atRest;
    animSwitchTimer = legSwitchDelay;
}

void RescueSlug::Explode()
{
    if (!BeginExplode()) {
        return;
    }
    const engine::Rigidbody2D* main = body.Get();
    // The rider is let go first, while the main body still exists to hand on its motion.
    LetGoWithSound(EndSound, main);
    if (main != nullptr) {
        // The parts travel on their own bodies, so the root is brought to the main body before the
        // burst, keeping its own depth.
        transform()->SetPosition({main->position(), transform()->position().z});
    }
    BurstAndGo(explosionTemplate, debrisTemplate, debrisCount);
}

// Works out which object a front contact stands for and destroys it with a puff. Protected names
// must match exactly, and the slug's root, main body and seat are refused as well.
void RescueSlug::DestroyObjectInFront(engine::GameObject* object)
{
    if (object == nullptr) {
        return;
    }
    const std::string& name = object->name();
    if (name == "Star" || name == "Ticket" || name == "Wobzel" || name == "Chunk") {
        return;
    }
    const engine::Rigidbody2D* main = body.Get();
    const engine::Rigidbody2D* seat = seatBody.Get();
    if (object == gameObject() || (main != nullptr && object == main->gameObject()) ||
        (seat != nullptr && object == seat->gameObject())) {
        return;
    }
    engine::GameObject* target = object;
    engine::GameObject* parent = object->parent();
    if (!HasRenderer(*object) && parent != nullptr && HasRenderer(*parent)) {
        // A bare collider of a drawn prop: the prop goes, unless it moves with a body of its own.
        if (parent->GetComponent<engine::Rigidbody2D>() != nullptr) {
            return;
        }
        target = parent;
    }
    // Several contacts can name one prop before it is gone; this keeps it from puffing twice.
    if (target->IsDestroying()) {
        return;
    }
    // The puff comes first, since it takes its place from the target.
    SmallExplosion(target->transform()->position());
    engine::Engine::Current().Destroy(target);
}

// Each call makes a puff, but the sound is limited: two smashes 0.2 s apart give two puffs and one
// sound.
void RescueSlug::SmallExplosion(engine::Vec3 position)
{
    // The puff hangs under the slug's parent, so it neither moves nor disappears with the slug.
    engine::GameObject* parent = gameObject()->parent();
    EffectObjects::MakeExplosionObject(explosionTemplate, parent,
                                          {position.x, position.y, position.z - SmashPuffDepth},
                                          engine::Vec3::One() * SmashPuffScale);
    if (explosionSFXDelay <= 0.0f) {
        SoundManager::PlaySound(SmashSound);
        explosionSFXDelay = smashSoundSpacing;
    }
}

void RescueSlug::RegisterCartHit(engine::Rigidbody2D& shoved)
{
    engine::Rigidbody2D* cart = &shoved;
    engine::GameObject* object = shoved.gameObject();
    // A body with another name is taken for a part and replaced by its parent's body, so a wheel
    // directly under a cart leads to that cart. If the parent has no body, nothing is counted.
    if (object->name() != CartName && object->parent() != nullptr) {
        cart = object->parent()->GetComponent<engine::Rigidbody2D>();
        if (cart == nullptr) {
            return;
        }
    }
    // The list remembers carts for the whole ride, so pushing one for many steps, or by several of
    // its parts, raises the counter once.
    if (!cart->gameObject()->name().starts_with(CartName) ||
        std::find(cartRB.begin(), cartRB.end(), cart) != cartRB.end()) {
        return;
    }
    cartRB.emplace_back(cart);
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        ++wobzel->Count(RunCharacter::HitCounter::CartHitOnSlug);
    }
}

void RescueSlug::SetSpringsEnabled(bool state)
{
    for (engine::SpringJoint2D* spring : gameObject()->GetComponentsInChildren<engine::SpringJoint2D>(true)) {
        spring->SetEnabled(state);
    }
}

// Hiding turns off the renderer alone and leaves the object active, so a body or joint on it keeps
// working while unseen.
void RescueSlug::SetVisible(const std::vector<engine::Handle<engine::Renderer>>& list, bool state)
{
    for (const engine::Handle<engine::Renderer>& held : list) {
        engine::Renderer* renderer = held.Get();
        if (renderer == nullptr) {
            continue;
        }
        renderer->SetEnabled(state);
        if (state) {
            renderer->gameObject()->SetActive(true);
        }
    }
}

void RescueSlug::SetWobzelVisible(bool state)
{
    SetVisible(wobzelObjects, state);
}

void RescueSlug::SetPhysSlugVisible(bool state)
{
    SetVisible(slugObjects, state);
}

void RescueSlug::SetStaticSlugVisible(bool state)
{
    SetVisible(staticObjects, state);
}

void RescueSlug::SetStaticLegsVisible(bool state)
{
    SetVisible(staticLegs, state);
}

void RescueSlug::SetDynamicLegsVisible(bool state)
{
    SetVisible(physicsLegs, state);
}

void RescueSlug::Board(Rider& rider, engine::Transform* seat)
{
    rider.Settle(true);
    // The seat brings a collider of its own, `seatBodyCol`, which Ride switches.
    rider.SetColliderEnabled(false);
    // The hat is placed only when the rider really got the seat.
    if (rider.SitOnSeat(*gameObject(), seat, 0.0f)) {
        rider.HatOnSeat(seat, "HatSprite");
    }
    rider.Tutorial(StringConst::Prefs::Tutorial12, "tutorial-rescue-slug", 0.5f, true);
    rider.SetRiding(Rider::Riding::Animal);
    // The count rises before the comparison, so the ride that reaches the goal already earns the
    // feat.
    if (++rider.Count(Rider::Counter::SlugRides) >= RideAchievementCount) {
        rider.EarnAchievement(StringConst::Achieve::slug_rides);
    }
}

bool RescueSlug::Ridden(Rider& rider)
{
    // Takes out any turn relative to the rider's parent, so the rider leans only as that parent
    // does.
    rider.Self().transform()->SetLocalRotation(engine::Quat::Identity());
    return true;
}

void RescueSlug::Hold(Rider& rider)
{
    (void)rider;
    Propel();
}

void RescueSlug::Release(Rider& rider)
{
    (void)rider;
    Stop();
}
