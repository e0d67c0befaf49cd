#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct RoutineCore;

// The live top-level routines by id, for the RoutineScheduler: one flat open-addressed table of
// (id, routine) pairs, so starting, stopping and looking up a routine by id touch one slot of
// contiguous memory and allocate nothing once the table has grown. The routines are owned
// elsewhere; an entry is removed when its routine is released.
class RoutineIdTable {
public:
    // Files `core` under `id` (a positive id not yet filed).
    void Insert(int id, RoutineCore* core);
    // The routine filed under `id`, or nullptr.
    RoutineCore* Find(int id) const;
    void Erase(int id);
    void Clear();
    size_t Count() const { return used; }
    // Starts loading the home slot of `id` into the cache (changes nothing).
    void Prefetch(int id) const
    {
        if (used != 0) {
            __builtin_prefetch(&slots[Home(id)]);
        }
    }

private:
    struct Slot {
        int id = 0; // 0 marks a free slot
        RoutineCore* core = nullptr;
    };
    size_t Home(int id) const;
    size_t SlotOf(int id) const;
    void Grow();

    // Capacity a power of two (or empty).
    std::vector<Slot> slots;
    size_t used = 0;
};

} // namespace engine
