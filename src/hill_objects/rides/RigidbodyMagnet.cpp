#include "hill_objects/rides/RigidbodyMagnet.h"

#include <algorithm>

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunContext.h"
#include "hill_objects/rescue/Slug.h"

namespace {

// A caught body's velocity moves this share of the way toward the pull on every step.
constexpr float VelocityBlend = 0.5f;

// The body a collider moves with, when that body's object carries the magnet's name.
engine::Rigidbody2D* HeldBodyOf(engine::Collider2D& collider, const std::string& name)
{
    engine::Rigidbody2D* body = collider.attachedRigidbody();
    return body != nullptr && body->gameObject()->name() == name ? body : nullptr;
}

} // namespace

void RigidbodyMagnet::OnTriggerEnter2D(engine::Collider2D& other)
{
    engine::Rigidbody2D* body = HeldBodyOf(other, otherName);
    if (body == nullptr) {
        return;
    }
    if (std::find(caughtRigidbodies.begin(), caughtRigidbodies.end(), body) == caughtRigidbodies.end()) {
        caughtRigidbodies.emplace_back(body);
    }
}

void RigidbodyMagnet::OnTriggerExit2D(engine::Collider2D& other)
{
    engine::Rigidbody2D* body = HeldBodyOf(other, otherName);
    if (body == nullptr) {
        return;
    }
    std::erase_if(caughtRigidbodies, [body](const engine::Handle<engine::Rigidbody2D>& held) {
        return !held || held.Get() == body;
    });
}

void RigidbodyMagnet::FixedUpdate()
{
    if (RunContext::Current().IsPaused()) {
        return;
    }
    if (const Slug* mover = slug.Get(); mover != nullptr && mover->moving) {
        return;
    }
    Pull(engine::Time::fixedDeltaTime());
}

float RigidbodyMagnet::TargetAngle(float bodyAngle)
{
    // The up axis of a body at `bodyAngle` lies at bodyAngle + 90; the world's left at 180.
    return engine::DeltaAngle(bodyAngle + 90.0f, 180.0f);
}

void RigidbodyMagnet::Pull(float h)
{
    const engine::Vec2 at = transform()->position().xy();
    for (const engine::Handle<engine::Rigidbody2D>& held : caughtRigidbodies) {
        engine::Rigidbody2D* body = held.Get();
        if (body == nullptr) {
            continue;
        }
        const engine::Vec2 pull = (at - (body->position() + body->centerOfMass())) * (h * magnetForce);
        const engine::Vec2 v = body->velocity();
        body->SetVelocity(v + (pull - v) * VelocityBlend);
        const float angle = body->rotation();
        body->SetRotation(engine::LerpAngle(angle, TargetAngle(angle), std::clamp(h, 0.0f, 1.0f)));
    }
}
