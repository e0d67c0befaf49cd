#pragma once

#include <string>

#include "engine/base/Math.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

class Rider;
class RunCharacter;

// How a ride of the hill takes the character on and lets it go, written once for every ride and
// creature. A ride boards the character only while it rides nothing; from then on the character asks
// the ride's `Ride` component (seat, riding flags, input routing). A ride lets go only while the
// character still rides that ride: a ride that ends after something else took the character (an
// abandoned truck at its limits, an empty rocket ship hitting the ground) must not knock it off its
// new ride. After the release the ride may throw the character.
class RideProtocol {
public:
    RideProtocol() = delete;

    // The run's character, or nullptr. Boarding, riding and letting go act on the run context's rider
    // (the character, or a small world's own rider).
    static RunCharacter* Character();
    // True when the object is the character's own (its collider's object is named "Wobzel").
    static bool IsCharacter(const engine::GameObject& object);
    static bool IsCharacter(const engine::Collider2D& collider);
    // True for the character, the rescue fly it rides or a monster truck (a name containing
    // "MonsterTruck"): what sets off the hazards that burst on touch (bomb, jellyfish, trash hill).
    static bool IsCharacterOrRide(const std::string& name);
    // True for the character or the rescue fly only: the airplane crosses the sky, where only the
    // flying character and its fly meet it (a truck on the ground never does).
    static bool IsCharacterOrFly(const std::string& name);
    // True while the character rides nothing, so a ride may board it.
    static bool CanBoard();
    // Boards the character on `ride` when it rides nothing: its body is stopped and it takes the ride's
    // seat. Returns true when the character now rides `ride`.
    static bool Board(engine::GameObject& ride);
    // True while the character rides `ride`.
    static bool Rides(const engine::GameObject& ride);
    // Lets the character go when it rides `ride`; nothing otherwise. Returns true when it let go.
    static bool Release(const engine::GameObject& ride);
    // Throws the freed character: adds `force` to its velocity and `rotForce` to its spin (deg/s).
    static void Throw(engine::Vec2 force, float rotForce);
    // Throws the freed character: its vertical speed zeroed, then an impulse right and up.
    static void Propel(float horPower, float verPower);
    // The leaving rider takes the ride's velocity (when both have bodies).
    static void HandOnVelocity(Rider& rider, const engine::GameObject& ride);
};
