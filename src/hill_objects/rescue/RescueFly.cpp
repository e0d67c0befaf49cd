/*
 * Runs the fly's ride, from a fly-in behind the character to a burst of worms and trash. Awake
 * makes the bodies kinematic for the tweens and tunes the controller; Attach frees them and starts
 * the flight. Propel and Stop then switch between boost and cruise, while Update puffs smoke and
 * counts the seconds and FixedUpdate steadies the head and seat. Steering goes through the Fly
 * controller when there is one, else through the constant force and FallbackFlight. isRiding and
 * exploded gate both updates, so nothing is counted before the pick-up.
 */
#include "hill_objects/rescue/RescueFly.h"

#include <algorithm>

#include "core/EconomyLoader.h"
#include "core/StringConst.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/Rider.h"
#include "gameplay/RunAwards.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHill.h"
#include "hill_objects/rescue/Fly.h"
#include "hill_objects/rides/RideProtocol.h"
#include "presentation/SoundManager.h"

namespace {

constexpr const char* BuzzLoop = "rescue-fly-buzz-loop";
constexpr const char* BoostLoop = "rescue-fly-boost-loop";
constexpr const char* PickupSound = "rescue-fly-explosion";
constexpr const char* EndSound = "shark-explode";
constexpr float WormScale = 0.6f;
constexpr float MinWormImpulse = 1.0f;
constexpr float MaxWormImpulse = 2.0f;

engine::Rigidbody2D* ChildBody(const engine::Transform& root, const char* name)
{
    engine::Transform* child = root.Find(name);
    return child != nullptr ? child->gameObject()->GetComponent<engine::Rigidbody2D>() : nullptr;
}

} // namespace

void RescueFly::Awake()
{
    loops = LoopMuter{BuzzLoop, BoostLoop};
    maxDistance = EconomyLoader::RescueFlyDist;
    maxIdleTime = EconomyLoader::RescueFlyIdleTime;
    maxBoostTime = EconomyLoader::RescueFlyBoostTime;
    idleForward = EconomyLoader::RescueFlyIdleForce;
    boostForward = EconomyLoader::RescueFlyBoostForce;
    body = GetComponent<engine::Rigidbody2D>();
    allBody = CollectBodies();
    // While kinematic, the parts are not pulled by gravity during the tweened fly-in; Attach must
    // set them dynamic again.
    SetBodiesKinematic(allBody, true);
    cf = GetComponent<engine::ConstantForce2D>();
    flyHeadRB = ChildBody(*transform(), "fly-head");
    seatRB = ChildBody(*transform(), "Seat");
    flyControl = GetComponent<Fly>();
    if (Fly* fly = flyControl.Get()) {
        fly->baseSpeed = idleForward;
        fly->turboSpeed = boostForward;
        // Copied from baseSpeed, so it must follow that assignment; the fly starts at cruise
        // speed.
        fly->speed = fly->baseSpeed;
        fly->noiseAmplitude = EconomyLoader::RescueFlyWaveHeight;
        fly->noiseFrequency = EconomyLoader::RescueFlyWaveFreq;
        // The seat has to be looked up before this point, or the controller would get an empty
        // handle.
        fly->seatRB = seatRB;
    }
    SetWobzelVisible(false);
}

void RescueFly::Start()
{
    FlyInDef def;
    // From 16 units behind, the fly covers the gap in 0.75 seconds, about 21 units per second.
    def.offsetX = spawnBehind;
    // The buzz is also listed in `loops`, so a pause mutes it and the end stops it.
    def.arrivalSound = BuzzLoop;
    def.loopArrival = true;
    def.spin = false;
    FlyIn(def);
}

void RescueFly::SetWobzelVisible(bool state)
{
    for (const auto& handle : wobzelObjects) {
        if (engine::Renderer* renderer = handle.Get()) {
            renderer->SetEnabled(state);
        }
    }
}

void RescueFly::SetForward(float force)
{
    if (engine::ConstantForce2D* constant = cf.Get()) {
        constant->force = {force, 0.0f};
    }
}

void RescueFly::Attach()
{
    RecordStartDistance();
    // Forces do not move kinematic bodies, so the bodies are freed before the flight is started.
    SetBodiesKinematic(allBody, false);
    RunCharacter* wobzel = RideProtocol::Character();
    if (wobzel != nullptr) {
        wobzel->StopWobzelHitSFX();
    }
    // Only one of the two drives is started: the constant force is enabled here just when no
    // controller exists.
    if (Fly* fly = flyControl.Get()) {
        fly->DoActivate();
    } else if (engine::ConstantForce2D* constant = cf.Get()) {
        constant->SetEnabled(true);
        SetForward(idleForward);
    }
    isRiding = true;
    AttachBurst(explosionTemplate, PickupSound);
    BoardCharacter();
    SetWobzelVisible(true);
    // The fly landed 1.75 above the character's position; this lift makes it 2.75.
    engine::Vec3 at = transform()->position();
    at.y += seatedLift;
    transform()->SetPosition(at);
}

void RescueFly::Update()
{
    // Runs first on every frame, so the loops' volumes follow the pause even during the fly-in.
    if (MuteLoopsWhilePaused()) {
        return;
    }
    if (exploded || !isRiding) {
        return;
    }
    if (!flyControl) {
        FallbackFlight();
    }
    const float dt = engine::Time::deltaTime();
    if (isBoosting) {
        // The timer starts at 0, so the first boosted frame puffs. At 60 frames per second it then
        // goes 0.035, 0.018, 0.002, -0.015, which gives a puff on every third frame and at most
        // one per frame.
        smokeTimer -= dt;
        if (smokeTimer <= 0.0f) {
            smokeTimer = smokeTime;
            MakeSmoke();
        }
    }
    CountRideTime(dt);
    if (RideLimitReached()) {
        Explode();
    }
}

void RescueFly::FallbackFlight()
{
    engine::Rigidbody2D* rb = body.Get();
    if (rb == nullptr) {
        return;
    }
    const RunHill* hill = RunContext::Current().Hill();
    // Without a hill the height counts as 0, so the fly takes the climbing branch.
    const float height = hill != nullptr ? hill->GetGroundHeightRelativeWobzel() : 0.0f;
    engine::Vec2 v = rb->velocity();
    // Only the vertical speed is set, in proportion to the forward one. At a forward speed of 8
    // and above the sink height it is -6.4 cruising or -4.8 boosting; lower down it climbs at 4.
    // idleForward is the least climb speed: with 3, a forward speed of 2 still climbs at 3, not 1.
    if (height > sinkHeight) {
        v.y = v.x * (isBoosting ? boostSink : idleSink);
    } else {
        v.y = std::max(v.x * climbShare, idleForward);
    }
    rb->SetVelocity(v);
}

void RescueFly::MakeSmoke()
{
    const engine::Transform* at = smokePos.Get();
    engine::Vec3 where = at != nullptr ? at->position() : transform()->position();
    where.x += engine::Random::Range(-smokeJitter, smokeJitter);
    where.y += engine::Random::Range(-smokeJitter, smokeJitter);
    EffectObjects::MakeSmokeObject(smokeTemplate, where, {smokeScale, smokeScale, smokeScale});
}

void RescueFly::FixedUpdate()
{
    if (!isRiding || exploded || RunContext::Current().IsPaused()) {
        return;
    }
    engine::Rigidbody2D* head = flyHeadRB.Get();
    if (head == nullptr) {
        return;
    }
    // Halving on each physics step fades the spin quickly without stopping it dead: 80 becomes 40,
    // 20, then 10 after three steps.
    head->SetAngularVelocity(head->angularVelocity() * 0.5f);
    engine::Rigidbody2D* seat = seatRB.Get();
    // With the head at y 10, a seat at 10.6 is pushed forward and one at 10.5 is not.
    if (seat != nullptr && seat->position().y > head->position().y + seatOverHead) {
        seat->AddForce({seatPush, 0.0f});
    }
}

void RescueFly::OnTriggerEnter2D(engine::Collider2D& other)
{
    // A prefix test: a name that merely contains the word further on does not count.
    if (other.gameObject()->name().rfind("WhaleBird", 0) != 0) {
        return;
    }
    RunAwards::Earn(StringConst::Achieve::W2::fly_whale);
}

void RescueFly::Propel()
{
    if (Fly* fly = flyControl.Get()) {
        fly->StartBoost();
    } else {
        SetForward(boostForward);
    }
    // Update reads this flag to choose which clock runs and whether smoke is made.
    isBoosting = true;
}

void RescueFly::Stop()
{
    if (Fly* fly = flyControl.Get()) {
        fly->StopBoost();
    } else {
        SetForward(idleForward);
    }
    isBoosting = false;
}

void RescueFly::Explode()
{
    if (!BeginExplode()) {
        return;
    }
    // Takes the steps of LetGoWithSound, except that the controller's voice is stopped between the
    // throw and the cry.
    SoundManager::PlaySound(EndSound);
    loops.StopAll();
    ReleaseCharacter();
    if (const engine::Rigidbody2D* rb = body.Get()) {
        RideProtocol::Throw(rb->velocity(), rb->angularVelocity());
    }
    if (Fly* fly = flyControl.Get()) {
        fly->StopFlyVO();
    }
    PlayCharacterHitSound();
    Burst();
    engine::Engine::Current().Destroy(gameObject());
}

void RescueFly::Burst()
{
    Explosion(explosionTemplate);
    DebrisDef worms;
    worms.templateName = wormTemplate;
    worms.count = wormCount;
    // Equal ends fix the worms' size; their impulse of 1 to 2 is weaker than the 2 to 5 that the
    // trash keeps by default.
    worms.minScale = WormScale;
    worms.maxScale = WormScale;
    worms.minImpulse = MinWormImpulse;
    worms.maxImpulse = MaxWormImpulse;
    SpawnDebris(worms);
    DebrisDef trash;
    trash.templateName = debrisTemplate;
    trash.count = debrisCount;
    trash.sprites = TrashSprites();
    SpawnDebris(trash);
}

void RescueFly::Board(Rider& rider, engine::Transform* seat)
{
    rider.Settle(true);
    rider.SetColliderEnabled(false);
    // The hat is placed only when the rider really took the seat.
    if (rider.SitOnSeat(*gameObject(), seat, RiderRotation)) {
        rider.HatOnSeat(seat, "HatSprite");
    }
    rider.Tutorial(StringConst::Prefs::Tutorial10, "tutorial-rescue-fly", 0.5f, true);
    rider.SetRiding(Rider::Riding::Animal);
    // Count gives a reference, so this clears the tally and each ride counts its jelly hits from
    // zero.
    rider.Count(Rider::Counter::JellyHitOnFly) = 0;
    // The ride is counted before the comparison, so the third one already earns the achievement.
    if (++rider.Count(Rider::Counter::FlyRides) >= RideAchievementCount) {
        rider.EarnAchievement(StringConst::Achieve::fly_rides);
    }
}

bool RescueFly::Ridden(Rider& rider)
{
    rider.Self().transform()->SetLocalRotation(engine::Quat::AngleZ(RiderRotation));
    return true;
}

void RescueFly::Hold(Rider& rider)
{
    (void)rider;
    Propel();
}

void RescueFly::Release(Rider& rider)
{
    (void)rider;
    Stop();
}
