#pragma once

// Which bought vehicles the player has switched on for the hill: the hill's vehicle list and the run
// records read them. These are the operations other code has always called as ManagerUtilities'
// GetAvailableVehicleTruck and GetAvailableVehicleRocketShip; they keep those names here. Static only.
class VehicleAvailability {
public:
    // True when the monster truck is both bought and equipped (cloud flags).
    static bool GetAvailableVehicleTruck();
    // True when the rocket ship is both bought and equipped (cloud flags).
    static bool GetAvailableVehicleRocketShip();
};
