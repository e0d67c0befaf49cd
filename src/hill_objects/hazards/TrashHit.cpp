/*
 * Passes a collision on the sensor child up to the trash can that is its parent, if the touching
 * object is of a kind that bursts it.
 */
#include "hill_objects/hazards/TrashHit.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "hill_objects/hazards/TrashcanHill.h"
#include "hill_objects/rides/RideProtocol.h"

bool TrashHit::Bursts(const engine::GameObject& other)
{
    const std::string& name = other.name();
    // Names are tested first, so the layer lookup runs only for objects that no name matched.
    if (RideProtocol::IsCharacterOrRide(name) || name == "RescueShark" || name == "Shark" ||
        name == "RescueHamster") {
        return true;
    }
    const int slug = engine::Engine::Current().Service<engine::PhysicsWorld>().layers().NameToLayer("Slug");
    // A negative number means that no layer is called "Slug"; then nothing may match by layer.
    return slug >= 0 && other.layer() == slug;
}

void TrashHit::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.gameObject == nullptr || !Bursts(*collision.gameObject)) {
        return;
    }
    engine::Transform* parent = transform()->parent();
    // Repeated touches need no check here, since `Trigger` acts only once.
    if (auto* can = parent != nullptr ? parent->GetComponent<TrashcanHill>() : nullptr) {
        can->Trigger();
    }
}
