/*
 * Gives rides a common way to take, hold and drop the character, built on the `Wobzel` instance
 * and its `isAttached` and `AttachedObject` state. A ride calls Board to take the character, asks
 * Rides whether it still holds it, and calls Release to let go, after which Throw can add speed.
 * Without a character the queries answer false and the actions do nothing.
 */
#include "hill_objects/RideProtocol.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "gameplay/RideNames.h"
#include "gameplay/Rider.h"
#include "gameplay/Wobzel.h"

Wobzel* RideProtocol::Character()
{
    return Wobzel::instance.Get();
}

bool RideProtocol::IsCharacter(const engine::GameObject& object)
{
    return object.name() == RideNames::Character;
}

bool RideProtocol::IsCharacter(const engine::Collider2D& collider)
{
    return IsCharacter(*collider.gameObject());
}

bool RideProtocol::IsCharacterOrRide(const std::string& name)
{
    // The truck is matched anywhere in the name, so added text before or after it still counts;
    // the character and the fly must match exactly.
    return IsCharacterOrFly(name) || name.find(RideNames::MonsterTruck) != std::string::npos;
}

bool RideProtocol::IsCharacterOrFly(const std::string& name)
{
    return name == RideNames::Character || name == RideNames::RescueFly;
}

bool RideProtocol::CanBoard()
{
    const Wobzel* wobzel = Character();
    return wobzel != nullptr && !wobzel->isAttached;
}

bool RideProtocol::Board(engine::GameObject& ride)
{
    Wobzel* wobzel = Character();
    if (wobzel == nullptr || wobzel->isAttached) {
        return false;
    }
    // Stops the character before it is attached, so it does not carry its own motion into the
    // ride.
    if (engine::Rigidbody2D* body = wobzel->GetBody()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }
    wobzel->AttachWobzel(&ride);
    // Reads the state back instead of assuming success, so true means this ride really holds the
    // character.
    return Rides(ride);
}

bool RideProtocol::Rides(const engine::GameObject& ride)
{
    const Wobzel* wobzel = Character();
    return wobzel != nullptr && wobzel->isAttached && wobzel->AttachedObject.Get() == &ride;
}

bool RideProtocol::Release(const engine::GameObject& ride)
{
    // A character held by another ride is left alone. Past this check Character() cannot be null.
    if (!Rides(ride)) {
        return false;
    }
    Character()->DetachWobzel();
    return true;
}

void RideProtocol::Throw(engine::Vec2 force, float rotForce)
{
    if (Wobzel* wobzel = Character()) {
        wobzel->AddVelocity(force, rotForce);
    }
}

void RideProtocol::Propel(float horPower, float verPower)
{
    if (Wobzel* wobzel = Character()) {
        wobzel->PropelWobzel(horPower, verPower);
    }
}

void RideProtocol::HandOnVelocity(Rider& rider, const engine::GameObject& ride)
{
    auto* rideBody = ride.GetComponent<engine::Rigidbody2D>();
    engine::Rigidbody2D* body = rider.Body();
    // Replaces the rider's linear velocity and leaves its spin as it was; if either body is
    // missing, nothing changes.
    if (body != nullptr && rideBody != nullptr) {
        body->SetVelocity(rideBody->velocity());
    }
}
