/*
 * Maps ids to routines by linear probing: a lookup starts at the id's home slot and walks forward
 * until it meets the id or a free slot. Insert keeps at least half the slots free, so the walk
 * ends, and Erase refills the hole it makes, so a free slot proves an id absent. Id 0 marks free
 * slots and is never stored.
 */
#include "engine/routine/RoutineIdTable.h"

#include <utility>

namespace engine {

namespace {
constexpr size_t NoSlot = SIZE_MAX;
constexpr size_t FirstCapacity = 64;
} // namespace

size_t RoutineIdTable::Home(int id) const
{
    // Ids are handed out in sequence; the product's top bits spread neighbours apart.
    const uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & (slots.size() - 1);
}

size_t RoutineIdTable::SlotOf(int id) const
{
    // An empty table has no valid mask, so it is answered before Home runs.
    if (id == 0 || used == 0) {
        return NoSlot;
    }
    const size_t mask = slots.size() - 1;
    for (size_t i = Home(id);; i = (i + 1) & mask) {
        if (slots[i].id == id) {
            return i;
        }
        if (slots[i].id == 0) {
            return NoSlot;
        }
    }
}

void RoutineIdTable::Grow()
{
    std::vector<Slot> old = std::move(slots);
    slots = std::vector<Slot>(old.empty() ? FirstCapacity : old.size() * 2);
    const size_t mask = slots.size() - 1;
    for (const Slot& s : old) {
        if (s.id == 0) {
            continue;
        }
        size_t i = Home(s.id);
        while (slots[i].id != 0) {
            i = (i + 1) & mask;
        }
        slots[i] = s;
    }
}

void RoutineIdTable::Insert(int id, RoutineCore* core)
{
    if (id == 0) {
        return;
    }
    // With 64 slots the 33rd entry doubles the table; an empty one grows here too, as 2 > 0.
    if ((used + 1) * 2 > slots.size()) {
        Grow();
    }
    const size_t mask = slots.size() - 1;
    size_t i = Home(id);
    while (slots[i].id != 0 && slots[i].id != id) {
        i = (i + 1) & mask;
    }
    if (slots[i].id == 0) {
        ++used;
    }
    slots[i] = {id, core};
}

RoutineCore* RoutineIdTable::Find(int id) const
{
    const size_t at = SlotOf(id);
    return at == NoSlot ? nullptr : slots[at].core;
}

void RoutineIdTable::Erase(int id)
{
    const size_t at = SlotOf(id);
    if (at == NoSlot) {
        return;
    }
    slots[at] = Slot{};
    --used;
    // Later entries of the probe run move back into the hole, so no run has one.
    const size_t mask = slots.size() - 1;
    size_t hole = at;
    for (size_t i = (at + 1) & mask; slots[i].id != 0; i = (i + 1) & mask) {
        const size_t fromHome = (i - Home(slots[i].id)) & mask;
        const size_t fromHole = (i - hole) & mask;
        // An entry may not move ahead of its home: at 7 with the hole at 6, home 5 moves (2 >= 1),
        // home 7 stays (0 < 1).
        if (fromHome >= fromHole) {
            slots[hole] = slots[i];
            slots[i] = Slot{};
            hole = i;
        }
    }
}

void RoutineIdTable::Clear()
{
    slots.clear();
    used = 0;
}

} // namespace engine
