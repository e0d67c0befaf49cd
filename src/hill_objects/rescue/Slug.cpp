/*
 * Drives a body horizontally at a ramped speed and pushes what it touches. StartMoving and
 * StopMoving set only the moving flag and leave the speed alone; Step, run from FixedUpdate, turns
 * that flag into speed, loop sound and velocity. Solid and trigger contacts both end in Shove,
 * which reports each pushed body to pControl when one is set.
 */
#include "hill_objects/rescue/Slug.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "gameplay/RunContext.h"
#include "hill_objects/rescue/RescueSlug.h"
#include "hill_objects/rides/Bike.h"
#include "hill_objects/rides/MonsterTruck3.h"
#include "presentation/SoundManager.h"

namespace {

constexpr const char* MoveLoop = "rescue-slug-move-loop";
constexpr const char* VoiceLine = "slug-vo-";
constexpr const char* SlugLayer = "Slug";

} // namespace

void Slug::Awake()
{
    if (!rigidBody) {
        rigidBody = GetComponent<engine::Rigidbody2D>();
    }
}

void Slug::FixedUpdate()
{
    if (RunContext::Current().IsPaused()) {
        return;
    }
    Step(engine::Time::fixedDeltaTime());
}

void Slug::Step(float h)
{
    if (moving) {
        // The last rise may pass the limit for one step; the next one sets it back.
        if (speed < maxSpeed) {
            // With the default tuning and h = 0.02 this adds 1.4 a step: 21 steps reach 29.4, the
            // 22nd gives 30.8 and the 23rd settles on 30.
            speed += acceleration * h;
        } else {
            speed = maxSpeed;
        }
    } else {
        speed = std::max(speed - deceleration * h, 0.0f);
    }
    // The exact comparison is reliable because braking is floored at 0.0f above.
    if (speed == 0.0f) {
        if (playingMoveSound) {
            SoundManager::StopSound(MoveLoop);
            playingMoveSound = false;
        }
    } else if (!playingMoveSound) {
        SoundManager::PlaySound(MoveLoop, false, true);
        playingMoveSound = true;
    }
    if (engine::Rigidbody2D* body = rigidBody.Get()) {
        // The vertical part is overwritten with 0 too, so any rise or fall gained since the last
        // step is dropped.
        body->SetVelocity({speed, 0.0f});
    }
}

void Slug::StartMoving()
{
    if (moving) {
        return;
    }
    PlaySlugVO();
    moving = true;
}

void Slug::StopMoving()
{
    moving = false;
}

void Slug::PlaySlugVO()
{
    StopSlugVO();
    SoundManager::PlaySound(VoiceLine + std::to_string(engine::Random::RangeIntInclusive(1, numClips)));
}

void Slug::StopSlugVO()
{
    // Which line was drawn is not remembered, so every possible one is stopped.
    for (int i = 1; i <= numClips; ++i) {
        SoundManager::StopSound(VoiceLine + std::to_string(i));
    }
}

void Slug::AddForceAtAngle(engine::Rigidbody2D& body, float force, float angle)
{
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    // Angle 0 points right and 90 up: a force of 100 at 60 degrees becomes about (50, 86.6).
    body.AddForce(engine::Vec2{std::cos(radians), std::sin(radians)} * force);
}

void Slug::Shove(engine::GameObject& other)
{
    if (other.layer() == engine::PhysicsWorld::Get().layers().NameToLayer(SlugLayer)) {
        return;
    }
    auto* body = other.GetComponent<engine::Rigidbody2D>();
    if (body == nullptr) {
        return;
    }
    // A golden bike or a truck waiting in the air drops free.
    if (Bike* bike = other.GetComponentInParent<Bike>()) {
        bike->PhysLockBike(false);
    }
    if (MonsterTruck3* truck = other.GetComponentInParent<MonsterTruck3>()) {
        truck->PhysLock(false);
    }
    // A force does not move a kinematic body, so the switch to dynamic must come before the push;
    // nothing here switches it back.
    if (body->bodyType() == engine::RigidbodyType2D::Kinematic) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
    AddForceAtAngle(*body, static_cast<float>(force), static_cast<float>(angle));
    if (RescueSlug* slug = pControl.Get()) {
        slug->RegisterCartHit(*body);
    }
}

void Slug::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.gameObject != nullptr) {
        Shove(*collision.gameObject);
    }
}

void Slug::OnTriggerEnter2D(engine::Collider2D& other)
{
    Shove(*other.gameObject());
}
