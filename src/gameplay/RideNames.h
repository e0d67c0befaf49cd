#pragma once

// Object and template names of the character and of the rides that hazards and the character's run
// tell apart, written once.
namespace RideNames {

// The character's object (and its collider's).
inline constexpr const char* Character = "Wobzel";
// The rocket ship's template and root object.
inline constexpr const char* RocketShip = "RocketShip";
// The rescue fly's template and root object.
inline constexpr const char* RescueFly = "RescueFly";
// Every monster truck's object name contains this.
inline constexpr const char* MonsterTruck = "MonsterTruck";

} // namespace RideNames
