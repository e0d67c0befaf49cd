#pragma once

namespace engine {
class Transform;
} // namespace engine

class Rider;

// What a ride or a hold of the hill does with the character, asked of the ridden object instead of told
// by its name. A component that carries the character (a bike, a rocket ship, a rescue creature, a hook)
// derives from this interface; the character finds it on the object it attaches to and hands itself in
// as a `Rider`. An object without one only carries the character along. Adding a ride means writing
// its component, never editing the character.
class Ride {
public:
    virtual ~Ride() = default;

    // True for a seat (the character's pose on it is kept each physics step and counts as riding);
    // false for a hold that only keeps the character (a hook, a spike ball, the whale bird).
    virtual bool Seats() const { return true; }
    // The character boards. It is already a child of the ride's object; `seat` is the ride's child
    // "Seat", or nullptr when it has none.
    virtual void Board(Rider& rider, engine::Transform* seat) = 0;
    // Each frame while ridden, before the character's own frame; false ends the character's frame there.
    virtual bool Ridden(Rider& rider)
    {
        (void)rider;
        return true;
    }
    // A touch goes down, is held (every frame), goes up while the character rides.
    virtual void Tap(Rider& rider) { (void)rider; }
    virtual void Hold(Rider& rider) { (void)rider; }
    virtual void Release(Rider& rider) { (void)rider; }
    // The character leaves: its physics is back on, it still hangs under the ride.
    virtual void Leave(Rider& rider) { (void)rider; }
    // After the character left and hangs under the run again, still counted as riding: a bursting
    // rescue creature explodes here (its explosion lets the character go once more).
    virtual void Left() {}
    // True when a swipe may boost the character on this ride.
    virtual bool AllowsSwipe() const { return false; }
};
