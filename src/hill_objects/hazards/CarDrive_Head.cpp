/*
 * Passes a character's collision with this object on to the car's DoFlip, and does nothing when
 * carDriveMain no longer resolves to a car.
 */
#include "hill_objects/hazards/CarDrive_Head.h"

#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "hill_objects/hazards/CarDrive.h"
#include "hill_objects/rides/RideProtocol.h"

void CarDrive_Head::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    CarDrive* car = carDriveMain.Get();
    if (car != nullptr && collision.gameObject != nullptr &&
        RideProtocol::IsCharacter(*collision.gameObject)) {
        car->DoFlip();
    }
}
