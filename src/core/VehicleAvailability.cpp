/*
 * Answers from two save flags per vehicle on each call, reading the equipped flag only if bought
 * holds.
 */
#include "core/VehicleAvailability.h"

#include "core/SaveManager.h"

bool VehicleAvailability::GetAvailableVehicleTruck()
{
    return SaveManager::truckpurchased.Value() && SaveManager::truckequipped.Value();
}

bool VehicleAvailability::GetAvailableVehicleRocketShip()
{
    return SaveManager::rocketshippurchased.Value() && SaveManager::rocketshipequipped.Value();
}
