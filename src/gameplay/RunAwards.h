#pragma once

#include <string>

// Where a run reports a feat, by its achievement id: the character, the hill, its objects and the run's
// screen call `Earn` as often as the feat's condition holds. The achievements install `earned` when they
// register; without them (a small world with no achievement service) a feat goes nowhere.
class RunAwards {
public:
    RunAwards() = delete;

    // Reports the feat `id` (exact, case-sensitive) to the installed achievements, if any.
    static void Earn(const std::string& id)
    {
        if (earned != nullptr) {
            earned(id);
        }
    }

    // How a feat reaches the achievements; the achievements install it.
    static inline void (*earned)(const std::string& id) = nullptr;
};
