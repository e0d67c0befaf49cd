/*
 * Holds the rules by which rides take, test, release and throw the run's rider. The class keeps no
 * state: calls that act on the rider fetch it anew from the run context, and do nothing or return
 * false when there is none. Board and Release both rely on Rides, which compares the attached
 * object with the ride asking.
 */
#include "hill_objects/rides/RideProtocol.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "gameplay/RideNames.h"
#include "gameplay/Rider.h"
#include "gameplay/RunContext.h"

RunCharacter* RideProtocol::Character()
{
    return RunContext::Current().Character();
}

bool RideProtocol::IsCharacter(const engine::GameObject& object)
{
    return object.name() == RideNames::Character;
}

// Tests the object that carries the collider, not the body it is attached to, so a differently
// named child does not count.
bool RideProtocol::IsCharacter(const engine::Collider2D& collider)
{
    return IsCharacter(*collider.gameObject());
}

bool RideProtocol::IsCharacterOrRide(const std::string& name)
{
    return IsCharacterOrFly(name) || name.find(RideNames::MonsterTruck) != std::string::npos;
}

bool RideProtocol::IsCharacterOrFly(const std::string& name)
{
    return name == RideNames::Character || name == RideNames::RescueFly;
}

bool RideProtocol::CanBoard()
{
    const Rider* rider = RunContext::Current().CurrentRider();
    return rider != nullptr && !rider->IsAttached();
}

bool RideProtocol::Board(engine::GameObject& ride)
{
    Rider* rider = RunContext::Current().CurrentRider();
    if (rider == nullptr || rider->IsAttached()) {
        return false;
    }
    // Stopped before attaching, so the speed of the approach is not carried into the ride.
    if (engine::Rigidbody2D* body = rider->Body()) {
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }
    rider->AttachTo(ride);
    return Rides(ride);
}

// Compares addresses, not names, so two rides built from one template stay distinct.
bool RideProtocol::Rides(const engine::GameObject& ride)
{
    const Rider* rider = RunContext::Current().CurrentRider();
    return rider != nullptr && rider->IsAttached() && rider->AttachedTo() == &ride;
}

bool RideProtocol::Release(const engine::GameObject& ride)
{
    if (!Rides(ride)) {
        return false;
    }
    // Rides has just shown that a rider exists, so the pointer needs no second check.
    RunContext::Current().CurrentRider()->Dismount();
    return true;
}

void RideProtocol::Throw(engine::Vec2 force, float rotForce)
{
    if (Rider* rider = RunContext::Current().CurrentRider()) {
        rider->AddVelocity(force, rotForce);
    }
}

void RideProtocol::Propel(float horPower, float verPower)
{
    if (Rider* rider = RunContext::Current().CurrentRider()) {
        rider->PropelWobzel(horPower, verPower);
    }
}

// Hands on linear velocity only; the rider's spin stays as it was.
void RideProtocol::HandOnVelocity(Rider& rider, const engine::GameObject& ride)
{
    auto* rideBody = ride.GetComponent<engine::Rigidbody2D>();
    engine::Rigidbody2D* body = rider.Body();
    if (body != nullptr && rideBody != nullptr) {
        body->SetVelocity(rideBody->velocity());
    }
}
