/*
 * Pushes bodies out of a trigger area. Enter and stay contacts both go to Check, which applies the
 * name and whitelist rules and hands what must go to Eject. Eject moves the body, adds an impulse
 * and starts ColliderOff, which disables the touching collider for a short wait. The rules look at
 * the touching object, while the push may go to its parent's body.
 */
#include "gameplay/EjectTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

// Below this distance from the centre a body has no direction to go.
constexpr float MinDistance = 0.00001f;

} // namespace

void EjectTrigger::Start()
{
    selfCol = gameObject()->GetComponent<engine::Collider2D>();
    if (engine::Collider2D* col = selfCol.Get(); col != nullptr && !col->isTrigger()) {
        col->SetTrigger(true);
    }
}

void EjectTrigger::OnTriggerEnter2D(engine::Collider2D& other)
{
    Check(other);
}

void EjectTrigger::OnTriggerStay2D(engine::Collider2D& other)
{
    Check(other);
}

void EjectTrigger::Check(engine::Collider2D& other)
{
    engine::GameObject* object = other.gameObject();
    const std::string& name = object->name();
    // A part matches anywhere in the name, so "Box" catches "BigBox2", and a match skips both
    // whitelists.
    const bool named =
        std::any_of(namesToEject.begin(), namesToEject.end(),
                    [&name](const std::string& part) { return name.find(part) != std::string::npos; });
    if (!named) {
        // One bit per layer: layer 3 is kept when the mask contains 8.
        const bool layerKept = (layerWhitelist & (1u << object->layer())) != 0;
        const bool objectKept = std::any_of(objectWhitelist.begin(), objectWhitelist.end(),
                                            [object](const auto& kept) { return kept.Get() == object; });
        if (layerKept || objectKept) {
            return;
        }
    }
    Eject(other);
}

void EjectTrigger::Eject(engine::Collider2D& other)
{
    engine::Rigidbody2D* body = other.gameObject()->GetComponent<engine::Rigidbody2D>();
    // A body on the direct parent wins over the object's own, so a child collider moves its
    // parent.
    if (engine::Transform* parent = other.transform()->parent()) {
        if (auto* parentBody = parent->gameObject()->GetComponent<engine::Rigidbody2D>()) {
            body = parentBody;
        }
    }
    if (body == nullptr) {
        return;
    }
    const engine::Vec3 from = transform()->position();
    const engine::Vec3 at = body->transform()->position();
    engine::Vec2 d{at.x - from.x, at.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Centre (0, 0) and body (3, 4) give length 5 and direction (0.6, 0.8); pushForce 2 then moves
    // the body by (1.2, 1.6). At the centre itself the direction stays zero, which avoids dividing
    // by zero.
    const engine::Vec2 n = length > MinDistance ? d * (1.0f / length) : engine::Vec2{};
    body->SetPosition(body->position() + n * pushForce);
    body->AddForce(n * pushForce, engine::ForceMode2D::Impulse);
    StartRoutine(ColliderOff(&other));
}

engine::Routine EjectTrigger::ColliderOff(engine::Handle<engine::Collider2D> collider)
{
    if (engine::Collider2D* col = collider.Get()) {
        col->SetEnabled(false);
    }
    co_await engine::WaitGame{ColliderOffTime};
    // Looked up again, since the collider may be destroyed during the wait.
    if (engine::Collider2D* col = collider.Get()) {
        col->SetEnabled(true);
    }
}
