/*
 * Takes the bird from watching through a single pounce to a hold and its end. `Update` turns the
 * bird and starts the pounce; from then on `FixedUpdate` times the hold and asks `RideProtocol`
 * for the release. `Board` and `Leave` are the two ends of a hold: one hides the character and
 * joins it to the bird, the other shows it again, switches the colliders off and barfs.
 * `isPouncing` is not cleared here, so a bird that has let go does not pounce again.
 */
#include "hill_objects/creatures/WhaleBird.h"

#include <algorithm>
#include <cmath>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/Rider.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/common/HillChoices.h"
#include "hill_objects/hazards/TrashDebris.h"
#include "hill_objects/rides/RideProtocol.h"
#include "presentation/SoundManager.h"

namespace {

// Swallowed: the character sits this far back in the bird's mouth.
constexpr float SwallowedX = -0.5f;
// The bird comes in front of a character this near (x and y) until a little after its barf.
constexpr float FrontDistance = 3.5f;
constexpr float FrontAfterBarf = 0.85f;
// A character this far to the left of the bird at least is watched.
constexpr float WatchLead = 3.0f;
// Looking along its own motion: the smallest motion, and the look to the left below it.
constexpr float SlowMotion = 0.125f;
// Share of the remaining angle turned at each update: 40 degrees off turns by 2, then by 1.9.
constexpr float TurnShare = 0.05f;
// A direction no longer than this counts as zero instead of being normalized.
constexpr float TinyDirection = 1e-5f;
// A fast character pulls the pounce out: 0.125 units more per unit of speed past this.
constexpr float FastSpeed = 30.0f;
constexpr float PounceDistPerSpeed = 0.125f;
// The pounce's lift: a random share of the character's speed plus a base.
constexpr float LiftPerSpeed = 0.05f;
constexpr float LiftRandomBase = 4.0f;
constexpr float LiftBase = 1.75f;
// A barf: 4 to 8 pieces out of the mouth, kicked back along the bird and spun.
constexpr int MinPieces = 4;
constexpr int MaxPieces = 8;
constexpr float MouthSpread = 0.8f;
constexpr float MouthForward = 0.8f;
constexpr float KickSpread = 0.25f;
constexpr float MinKick = 1.0f;
constexpr float MaxKick = 3.0f;
constexpr float MaxSpin = 5.0f;
constexpr const char* TrashMark = "TrashItem";
constexpr int TrashSprites = 18;

} // namespace

void WhaleBird::Start()
{
    selfCollision = GetComponent<engine::Collider2D>();
    selfRB = GetComponent<engine::Rigidbody2D>();
    // The character's handles are taken once, here. Without a character they stay empty, and its
    // speed then reads as 0 in the pounce sums.
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        wobzelCollision = wobzel->Collider();
        wobzelRB = wobzel->Body();
    }
    if (engine::Rigidbody2D* body = selfRB.Get()) {
        body->SetGravityScale(0.0f);
    }
    // Needs `selfCollision` from above; the colliders stay off until `Pounce`.
    SetAllColliders(false);
    engine::Engine& eng = engine::Engine::Current();
    const engine::Vec3 at = transform()->position();
    if (engine::GameObject* bg = eng.FindObject("BG")) {
        // A smaller z is nearer the viewer, so the bird hangs just in front of the background.
        // Without "BG" it keeps the depth it was placed at.
        bgPosZ = bg->transform()->position().z - 1.0f;
        transform()->SetPosition({at.x, at.y, bgPosZ});
    } else {
        bgPosZ = at.z;
    }
    if (engine::GameObject* wall = eng.FindObject("FollowWall")) {
        followWallPos = wall->transform();
    }
    EconomyLoader::TrackEvent("whalebirdSpawned");
}

bool WhaleBird::HoldsWobzel() const
{
    return RideProtocol::Rides(*gameObject());
}

void WhaleBird::Update()
{
    if (RunContext::Current().IsPaused()) {
        return;
    }
    TrackWobzel();
    RunCharacter* wobzel = RideProtocol::Character();
    if (wobzel == nullptr || HoldsWobzel()) {
        return;
    }
    const engine::Vec3 at = transform()->position();
    const engine::Vec3 them = wobzel->Self().transform()->position();
    const bool near = std::fabs(them.x - at.x) < FrontDistance && std::fabs(them.y - at.y) < FrontDistance;
    // `timeAfterBarf` starts negative and does not count before the first barf, so this holds all
    // through the approach; after a barf it holds for 0.85 s more. Nearness is a square, not a
    // circle: x and y must each be within 3.5. A character on a bike or vehicle leaves the bird in
    // the background.
    if (!wobzel->RunFlag(RunCharacter::Flag::RidingBike) &&
        !wobzel->RunFlag(RunCharacter::Flag::RidingVehicle) && near && timeAfterBarf < FrontAfterBarf) {
        transform()->SetPosition({at.x, at.y, them.z - 1.0f});
    } else if (at.z != bgPosZ) {
        transform()->SetPosition({at.x, at.y, bgPosZ});
    }
}

void WhaleBird::TrackWobzel()
{
    RunCharacter* wobzel = RideProtocol::Character();
    if (wobzel == nullptr) {
        return;
    }
    engine::Rigidbody2D* body = selfRB.Get();
    const engine::Vec3 at = transform()->position();
    const engine::Vec3 them = wobzel->Self().transform()->position();
    direction = {them.x - at.x, them.y - at.y, 0.0f};
    // The bird looks at the character only while it is free, within 35 units and at least 3 units
    // to the left: a bird at x 100 watches up to x 97. Otherwise it looks along its own motion.
    if (wobzel->IsAttached() || direction.Length() > maxTrackDist || them.x > at.x - WatchLead) {
        const engine::Vec2 motion = body != nullptr ? body->velocity() : engine::Vec2{};
        direction = {motion.x, motion.y, 0.0f};
        // A nearly still bird has no usable heading, so it gets one to the left.
        if (direction.Length() < SlowMotion) {
            direction.x = -SlowMotion;
        }
        if (body != nullptr) {
            body->SetAngularVelocity(0.0f);
        }
    }
    direction = direction.Length() > TinyDirection ? direction.Normalized() : engine::Vec3{};
    // Only the height of the direction counts: level gives 20 degrees, and a y of 0.5 gives 20 -
    // 30 = -10. The clamp keeps rounding from pushing asin out of its range, which would yield
    // NaN.
    const float target = rotOffset - std::asin(std::clamp(direction.y, -1.0f, 1.0f)) * engine::Rad2Deg;
    const float angle = engine::LerpAngle(transform()->eulerAngles().z, target, TurnShare);
    if (body != nullptr) {
        // Body and transform get the same angle, so physics and drawing agree within the frame.
        body->SetRotation(angle);
    }
    transform()->SetRotation(engine::Quat::AngleZ(angle));
    // After the pounce the bird still turns, but the rest would launch it again.
    if (isPouncing) {
        return;
    }
    CalcPounceDist();
    // Only the horizontal gap triggers the pounce, however high or low the character is.
    if (adjustedPounceDist >= std::fabs(at.x - them.x)) {
        const float speed = wobzelRB ? wobzelRB->velocity().Length() : 0.0f;
        // At speed 20 the random part runs from 0 to 5, so the lift lies between 1.75 and 6.75.
        const float lift = engine::Random::Range(0.0f, LiftPerSpeed * speed + LiftRandomBase) + LiftBase;
        // The direction has at most length 1 and the lift is at least 1.75, so the jump goes
        // upward even at a character below.
        Pounce((direction + engine::Vec3{0.0f, 1.0f, 0.0f} * lift).Normalized());
    }
}

void WhaleBird::CalcPounceDist()
{
    const float speed = wobzelRB ? wobzelRB->velocity().Length() : 0.0f;
    // Past the limit the whole speed counts, not just the excess: at 30 the distance is 10, just
    // above it about 13.75, and at 40 it is 15.
    adjustedPounceDist = speed > FastSpeed ? PounceDistPerSpeed * speed + pounceDist : pounceDist;
}

void WhaleBird::Pounce(engine::Vec3 pounceDir)
{
    isPouncing = true;
    if (engine::Rigidbody2D* body = selfRB.Get()) {
        body->AddForce(pounceDir.xy() * engine::Random::Range(pounceForceMin, pounceForceMax),
                       engine::ForceMode2D::Impulse);
        body->SetGravityScale(1.0f);
    }
    // Only from here on can the mouth meet the character.
    SetAllColliders(true);
}

void WhaleBird::FixedUpdate()
{
    if (RunContext::Current().IsPaused() || !isPouncing) {
        return;
    }
    const engine::Vec3 at = transform()->position();
    if (!HoldsWobzel()) {
        // The rest point follows the bird while it holds nobody, so a new hold starts with its
        // timer at zero.
        restPoint = at.xy();
        restTimer = 0.0f;
    } else {
        if (at.z != bgPosZ) {
            transform()->SetPosition({at.x, at.y, bgPosZ});
        }
        if (engine::Collider2D* collider = wobzelCollision.Get()) {
            collider->SetEnabled(false);
        }
        if (engine::Rigidbody2D* body = wobzelRB.Get()) {
            body->SetAngularVelocity(0.0f);
        }
        // The point moves only after more than 0.25 units are covered, which restarts the timer. A
        // bird creeping slower than about 0.17 units per second therefore counts as resting after
        // 1.5 s.
        if ((at.xy() - restPoint).Length() > restRadius) {
            restPoint = at.xy();
            restTimer = 0.0f;
        } else {
            restTimer += engine::Time::fixedDeltaTime();
        }
        engine::Transform* wall = followWallPos.Get();
        // Without a wall only the rest timer ends the hold here.
        if ((wall != nullptr && at.x <= wall->position().x) || restTimer >= restTime) {
            RideProtocol::Release(*gameObject());
        }
    }
    // Runs only once a barf has set it to zero.
    if (timeAfterBarf >= 0.0f) {
        timeAfterBarf += engine::Time::fixedDeltaTime();
    }
}

void WhaleBird::SetAllColliders(bool state)
{
    if (engine::Collider2D* self = selfCollision.Get()) {
        self->SetEnabled(state);
    }
    if (engine::Collider2D* mouth = mouthTrigger.Get()) {
        mouth->SetEnabled(state);
    }
}

void WhaleBird::Barf()
{
    // Counted even with no junk to spit; in that case there is no sound and `timeAfterBarf` is
    // left alone.
    ++barfs;
    if (junk.empty()) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* physics = eng.FindObject("Physics");
    const engine::Vec3 at = transform()->position();
    const engine::Vec3 up = transform()->up();
    const engine::Vec3 right = transform()->right();
    const engine::Vec2 velocity = selfRB ? selfRB->velocity() : engine::Vec2{};
    const int pieces = engine::Random::RangeIntInclusive(MinPieces, MaxPieces);
    for (int i = 0; i < pieces; ++i) {
        const std::size_t index = HillChoices::PickWithLastBonus(junk.size(), lastObjectBonusChance);
        engine::GameObject* piece = eng.Instantiate(junk[index], physics);
        if (piece == nullptr) {
            continue;
        }
        // Pieces whose name contains the mark get one of 18 sprites at random; the others keep
        // their own look.
        if (piece->name().find(TrashMark) != std::string::npos) {
            if (auto* sprite = piece->GetComponent<engine::ToolkitSprite>()) {
                sprite->SetSprite(
                    TrashDebris::SpriteName("Trash_", engine::Random::RangeIntInclusive(1, TrashSprites)));
            }
        }
        // Up to 0.8 to either side across the mouth, 0.8 ahead of the bird, and one unit deeper so
        // that the piece is drawn behind it.
        piece->transform()->SetPosition(at + up * engine::Random::Range(-MouthSpread, MouthSpread) +
                                        right * MouthForward + engine::Vec3{0.0f, 0.0f, 1.0f});
        if (auto* body = piece->GetComponent<engine::Rigidbody2D>()) {
            // Opposite to the way the bird faces, with a little vertical scatter: for a level bird
            // at most about 14 degrees off. Half the bird's velocity is added to the push below.
            const engine::Vec2 kick =
                (engine::Vec2{0.0f, engine::Random::Range(-KickSpread, KickSpread)} - right.xy())
                    .Normalized();
            body->AddForce(kick * engine::Random::Range(MinKick, MaxKick) + velocity * 0.5f,
                           engine::ForceMode2D::Impulse);
            body->AddTorque(engine::Random::Range(-MaxSpin, MaxSpin));
        }
    }
    timeAfterBarf = 0.0f;
    SoundManager::PlaySound("whale-barf");
}

void WhaleBird::DeathCheck()
{
    if (checkedDeath || !HoldsWobzel()) {
        return;
    }
    // Set only during a hold, so an earlier call without the character does not use up the one
    // check.
    checkedDeath = true;
    RideProtocol::Character()->FishDeath();
    if (engine::Rigidbody2D* body = selfRB.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
}

// The seat is not used, because the place in the mouth is fixed here. The character is stopped,
// stripped of its collider and put in place before the joint is added, since a fixed joint keeps
// the two bodies in their relative pose.
void WhaleBird::Board(Rider& rider, engine::Transform* seat)
{
    (void)seat;
    rider.SetHeld(true);
    rider.SetRiding(Rider::Riding::None);
    if (engine::Rigidbody2D* rb = rider.Body()) {
        rb->SetVelocity({});
        rb->SetAngularVelocity(0.0f);
        rb->SetRotation(0.0f);
    }
    rider.SetColliderEnabled(false);
    rider.HideAll();
    engine::Transform* swallowed = rider.Self().transform();
    const engine::Vec3 local = swallowed->localPosition();
    swallowed->SetLocalPosition({SwallowedX, 0.0f, local.z});
    swallowed->SetLocalRotation(engine::Quat::Identity());
    SoundManager::PlaySound("whale-swallow");
    auto* joint = rider.Self().AddComponent<engine::FixedJoint2D>();
    // Keeps the two joined bodies from pushing each other apart.
    joint->SetEnableCollision(false);
    joint->SetConnectedBody(GetComponent<engine::Rigidbody2D>());
}

void WhaleBird::Leave(Rider& rider)
{
    rider.LetGoHold();
    for (engine::Renderer* renderer : rider.Self().GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->SetEnabled(true);
    }
    // Off before the barf, so the mouth cannot catch the freed character again and the pieces do
    // not hit the bird they come out of.
    SetAllColliders(false);
    Barf();
    SaveManager::lifetimeW2_WhaleBirdEscape.SetValue(SaveManager::lifetimeW2_WhaleBirdEscape.Value() + 1);
    EconomyLoader::TrackEvent("whalebirdEscape");
}
