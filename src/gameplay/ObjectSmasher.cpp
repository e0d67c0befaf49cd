/*
 * Sorts what the smasher touches into objects to leave alone, to destroy or to shove. Collisions
 * and triggers both end in HandleContact, which first filters by name, layer and list and then
 * decides by whether the object has a rigid body and by the smash flags. Destruction goes through
 * DestroyObjectInFront, which may pick the parent instead, and SmallExplosion shares its sound
 * timer with Update.
 */
#include "gameplay/ObjectSmasher.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/GameManager.h"
#include "gameplay/HillRides.h"
#include "presentation/SoundManager.h"

namespace {

// The pickups, the character and the ground.
bool NeverSmashed(const std::string& name)
{
    // The match is on the exact object name, so an object of these kinds under another name is not
    // spared.
    return name == "Star" || name == "Ticket" || name == "Wobzel" || name == "Chunk";
}

} // namespace

void ObjectSmasher::Update()
{
    if (!GameManager::IsPaused()) {
        // The timer may run below zero; any value of zero or less lets the next sound play, so the
        // first explosion is heard at once.
        explosionSFXDelay -= engine::Time::deltaTime();
    }
}

void ObjectSmasher::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    HandleContact(collision.gameObject);
}

void ObjectSmasher::OnTriggerEnter2D(engine::Collider2D& other)
{
    HandleContact(other.gameObject());
}

void ObjectSmasher::HandleContact(engine::GameObject* other)
{
    if (!activeDetect || other == nullptr || NeverSmashed(other->name())) {
        return;
    }
    // An object on layer 3 is skipped when the bit of value 8 is set.
    if ((ignoreLayers & (1u << other->layer())) != 0 ||
        std::any_of(ignoreObjects.begin(), ignoreObjects.end(),
                    [other](const auto& ignored) { return ignored.Get() == other; })) {
        return;
    }
    engine::Rigidbody2D* b = other->GetComponent<engine::Rigidbody2D>();
    // Scenery has no body and qualifies unless static objects are ignored; a loose body qualifies
    // only with `smashPhysicsObjects`. A qualifying contact ends here even when `explodeObjects`
    // is off, so it is never shoved.
    if ((b == nullptr && !ignoreStaticObjects) || (b != nullptr && smashPhysicsObjects)) {
        if (explodeObjects) {
            DestroyObjectInFront(other);
        }
        return;
    }
    if (b == nullptr) {
        return;
    }
    // A locked bike has kinematic bodies, which forces do not move, so the bike and its wheels are
    // made dynamic before the push.
    if (BikeControl* bike = other->GetComponentInParent<BikeControl>(true)) {
        bike->PhysLockBike(false);
    }
    if (b->bodyType() == engine::RigidbodyType2D::Kinematic) {
        b->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
    // An angle of 0 pushes along +x, 90 along +y.
    const float radians = angle * engine::Deg2Rad;
    b->AddForce(engine::Vec2{std::cos(radians), std::sin(radians)} * force);
}

void ObjectSmasher::DestroyObjectInFront(engine::GameObject* obj)
{
    // Tested again because this method is public and can be called without the filter in
    // HandleContact.
    if (obj == nullptr || NeverSmashed(obj->name())) {
        return;
    }
    engine::Transform* parent = obj->transform()->parent();
    // A collider child that draws nothing stands for its drawn parent, so the parent is destroyed
    // whole. If that parent has a rigid body, nothing is destroyed.
    if (obj->GetComponent<engine::Renderer>() == nullptr && parent != nullptr &&
        parent->gameObject()->GetComponent<engine::Renderer>() != nullptr) {
        if (parent->gameObject()->GetComponent<engine::Rigidbody2D>() != nullptr) {
            return;
        }
        obj = parent->gameObject();
    }
    SmallExplosion(obj->transform()->position());
    engine::Engine::Current().Destroy(obj);
}

void ObjectSmasher::SmallExplosion(engine::Vec3 at)
{
    // Only the sound is spaced out; the explosion object is requested for every call.
    if (explosionSFXDelay <= 0.0f) {
        explosionSFXDelay = ExplosionSFXSpacing;
        SoundManager::PlaySound("explosion-tiny");
    }
    engine::Transform* parent = transform()->parent();
    EffectObjects::MakeExplosionObject(
        explosionTemplate, parent != nullptr ? parent->gameObject() : nullptr,
        {at.x, at.y, at.z - ExplosionDepth}, {ExplosionScale, ExplosionScale, ExplosionScale});
}
