#pragma once

#include <functional>

namespace engine {
class GameObject;
}

// The count badges of the title and end screens: the theatre's unseen posters and the store items the
// player can afford now, each a pulsing object with its count in a child "Text" that its builder hands over
// on CountBadge. These are the operations other code has always called as ManagerUtilities'
// UpdateTheatreCounter and UpdateStoreCounter; they keep those names here. The store counts its own catalogue
// and installs that count (storeItemsAffordable) when the app registers the folders. Static only; main
// thread.
class BadgeCounters {
public:
    // How many items of the badge's store pages the player can afford now; 0 while unset.
    static inline std::function<int()> storeItemsAffordable;

    // Starts the endless back-and-forth pulse of a badge, after stopping the one it may already run.
    static void StartBadgePulse(engine::GameObject& badge);
    // Shows the badge's count in its handed "Text" (a warning when it has none).
    static void ShowBadgeCount(engine::GameObject& badge, int count);
    // Badge of the unlocked theatre posters not yet viewed: hidden at 0, else shown, pulsing, with the count.
    static void UpdateTheatreCounter(engine::GameObject* counter);
    // Badge of the store items the player can afford now: hidden at 0, else shown with the count;
    // pulses only when `animate`.
    static void UpdateStoreCounter(engine::GameObject* storeCounter, bool animate);
};
