#include "gameplay/Wobzel.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameManager.h"
#include "presentation/SoundManager.h"

namespace {

// Spin of a launch, degrees per second.
constexpr float LaunchSpin = -180.0f;
// Bean-timer hold after the first detach of the run.
constexpr float FirstDetachBeanTimer = 0.5f;
// The character's depth under the run object while it rides nothing.
constexpr float FreeDepth = -5.0f;

} // namespace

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
    // The set-up of each kind of ride or hold (seat, physics, flags, counters) joins here.
}

void Wobzel::DetachWobzel()
{
    if (!isAttached || !AttachedObject) {
        return;
    }
    if (!isLaunched) {
        // The first detach of the run is its launch.
        BeanTimer = FirstDetachBeanTimer;
        isLaunched = true;
    }
    RestorePhysics();
    // The ending of each kind of ride or hold (velocity handed over, HUD, joints) joins here.
    PlayAnim(animCycle[static_cast<std::size_t>(currAnim)], true);
    if (GameManager* run = GameManager::instance.Get()) {
        transform()->SetParent(run->transform(), true);
        engine::Vec3 local = transform()->localPosition();
        transform()->SetLocalPosition({local.x, local.y, FreeDepth});
    }
    isRidingBike = false;
    isRidingAnimal = false;
    isRidingVehicle = false;
    isAttached = false;
    AttachedObject = nullptr;
}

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
