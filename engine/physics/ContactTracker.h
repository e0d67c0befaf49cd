#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Turns the physics engine's per-fixture touch begin/end into per-collider enter, stay and exit.
// A collider split into several fixtures gives one enter when its first fixture starts touching and
// one exit when its last stops. Pairs rejected at their first touch (a one-way platform passed from
// the wrong side) are tracked for their whole life but report nothing.
class ContactTracker {
public:
    using Key = std::uintptr_t;

    enum class Phase {
        Enter,
        Stay,
        Exit
    };

    // One collider-pair event, in the order it happened; a < b.
    struct Event {
        Key a = 0;
        Key b = 0;
        Phase phase = Phase::Enter;
        bool trigger = false;
    };

    // A fixture pair of colliders a and b started touching. On the pair's first touch, `active`
    // decides whether the pair reports events for its life. Returns true when this began the pair.
    bool Begin(Key a, Key b, bool trigger, bool active);
    // A fixture pair stopped touching; the pair's last touch ending queues its exit. With `hold`
    // (the collider's pieces are being rebuilt) a pair left without touches waits instead: touching
    // again before ReleaseHeld goes on without an exit or a second enter.
    void End(Key a, Key b, bool hold = false);
    // Pairs still waiting since a hold touch nothing any more: their exits are queued.
    void ReleaseHeld();
    // True while a pair of this collider waits since a hold.
    bool HasHeld(Key collider) const;
    // Queues a stay for every reporting pair that was already touching before this step.
    void FinishStep();
    // The collider is gone (disabled, destroyed, re-filtered): exits for all its pairs, which are dropped.
    void Forget(Key collider);
    // Events queued so far, oldest first; the queue is emptied.
    std::vector<Event> TakeEvents();
    bool HasEvents() const { return !events.empty(); }

    // True while the pair touches; `active` reports whether it was accepted at its first touch.
    bool Touching(Key a, Key b, bool* active = nullptr) const;
    // Number of colliders touching this one in reporting pairs.
    int CountTouching(Key collider) const;
    // Colliders touching this one in reporting pairs.
    std::vector<Key> Partners(Key collider) const;
    size_t PairCount() const { return pairs.size(); }

private:
    struct Pair {
        int touches = 0;
        bool trigger = false;
        bool active = true;
        bool enteredThisStep = false;
        bool held = false;
    };
    static std::pair<Key, Key> Order(Key a, Key b)
    {
        return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    }

    // Records the pair under both colliders, or drops it from both.
    void Link(Key a, Key b);
    void Unlink(Key a, Key b);
    // The pair's exit (when it reports) and its removal.
    void Drop(std::map<std::pair<Key, Key>, Pair>::iterator it);

    std::map<std::pair<Key, Key>, Pair> pairs;
    // Every collider's partners in its tracked pairs, so one collider's pairs are found directly.
    std::unordered_map<Key, std::vector<Key>> partners;
    std::vector<Event> events;
};

} // namespace engine
