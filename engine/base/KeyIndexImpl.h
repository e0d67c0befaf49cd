#pragma once

// The member functions of KeyIndex, for the source file that instantiates it for its records.

#include <algorithm>
#include <utility>

#include "engine/base/KeyIndex.h"

namespace engine {

namespace key_index {

inline constexpr size_t FirstCapacity = 64;
// A key's home: its 64-byte line, offset by a hash of its 1 MiB block.
inline constexpr unsigned LineBits = 6;
inline constexpr unsigned BlockBits = 20;
// Emptied side lists kept with their room beyond this many give it back.
inline constexpr size_t MaxRoomyFreeLists = 4096;

} // namespace key_index

template <class Record, class IsLive> size_t KeyIndex<Record, IsLive>::Home(const void* key) const
{
    // Keys that lie close in memory get slots close in the table: within each 1 MiB of address space
    // the home advances one slot per 64 bytes, and only the 1 MiB blocks are spread over the table
    // (Fibonacci hashing of the block number). Objects made together and destroyed together (a
    // spawn wave, an object and its components) then find their entries on a few neighbouring cache
    // lines, in the order the hardware prefetcher follows, instead of one random line each. No two
    // engine objects or components share 64 bytes, so neighbours do not collide.
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
    const uint64_t block = (address >> key_index::BlockBits) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>((block >> 32) + (address >> key_index::LineBits)) & (slots.size() - 1);
}

template <class Record, class IsLive> size_t KeyIndex<Record, IsLive>::Find(const void* key) const
{
    if (key == nullptr || used == 0) {
        return NoSlot;
    }
    const size_t mask = slots.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        if (slots[i].key == key) {
            return i;
        }
        if (slots[i].key == nullptr) {
            return NoSlot;
        }
    }
}

template <class Record, class IsLive> void KeyIndex<Record, IsLive>::Grow()
{
    std::vector<Slot> old = std::move(slots);
    slots = std::vector<Slot>(old.empty() ? key_index::FirstCapacity : old.size() * 2);
    const size_t mask = slots.size() - 1;
    for (Slot& s : old) {
        if (s.key == nullptr) {
            continue;
        }
        size_t i = Home(s.key);
        while (slots[i].key != nullptr) {
            i = (i + 1) & mask;
        }
        slots[i] = std::move(s);
    }
}

template <class Record, class IsLive>
typename KeyIndex<Record, IsLive>::Slot& KeyIndex<Record, IsLive>::SlotFor(const void* key)
{
    if ((used + 1) * 2 > slots.size()) {
        Grow();
    }
    const size_t mask = slots.size() - 1;
    size_t i = Home(key);
    while (slots[i].key != nullptr && slots[i].key != key) {
        i = (i + 1) & mask;
    }
    if (slots[i].key == nullptr) {
        slots[i].key = key;
        ++used;
    }
    return slots[i];
}

template <class Record, class IsLive> void KeyIndex<Record, IsLive>::ReleaseList(uint32_t list)
{
    if (list == NoList) {
        return;
    }
    restLists[list].clear();
    if (freeLists.size() >= key_index::MaxRoomyFreeLists) {
        restLists[list].shrink_to_fit();
    }
    freeLists.push_back(list);
}

template <class Record, class IsLive> void KeyIndex<Record, IsLive>::Erase(size_t at)
{
    ReleaseList(slots[at].rest);
    slots[at] = Slot{};
    --used;
    const size_t mask = slots.size() - 1;
    size_t hole = at;
    for (size_t i = (at + 1) & mask; slots[i].key != nullptr; i = (i + 1) & mask) {
        // The entry may fill the hole when its home is not after the hole on its probe run.
        const size_t fromHome = (i - Home(slots[i].key)) & mask;
        const size_t fromHole = (i - hole) & mask;
        if (fromHome >= fromHole) {
            slots[hole] = std::move(slots[i]);
            slots[i] = Slot{};
            hole = i;
        }
    }
}

template <class Record, class IsLive>
void KeyIndex<Record, IsLive>::Add(const void* key, const std::shared_ptr<Record>& record)
{
    if (key == nullptr) {
        return;
    }
    Slot& slot = SlotFor(key);
    if (slot.rest == NoList) {
        if (!Live(slot.first.lock())) {
            slot.first = record;
            return;
        }
        if (freeLists.empty()) {
            slot.rest = static_cast<uint32_t>(restLists.size());
            restLists.emplace_back();
        } else {
            slot.rest = freeLists.back();
            freeLists.pop_back();
        }
    }
    std::vector<std::weak_ptr<Record>>& rest = restLists[slot.rest];
    // A list that doubled since it was last trimmed drops its records that ended: amortised constant.
    if (rest.size() >= 8 && (rest.size() & (rest.size() - 1)) == 0) {
        std::erase_if(rest, [](const std::weak_ptr<Record>& w) { return !Live(w.lock()); });
    }
    rest.push_back(record);
}

template <class Record, class IsLive>
bool KeyIndex<Record, IsLive>::Collect(const void* key, std::vector<std::shared_ptr<Record>>& out)
{
    const size_t at = Find(key);
    if (at == NoSlot) {
        return false;
    }
    Slot& slot = slots[at];
    const size_t base = out.size();
    if (std::shared_ptr<Record> t = slot.first.lock(); Live(t)) {
        out.push_back(std::move(t));
    }
    if (slot.rest != NoList) {
        for (const std::weak_ptr<Record>& w : restLists[slot.rest]) {
            if (std::shared_ptr<Record> t = w.lock(); Live(t)) {
                out.push_back(std::move(t));
            }
        }
    }
    const size_t live = out.size() - base;
    if (live == 0) {
        Erase(at);
        return true;
    }
    // Keep only the live ones, in their order: the oldest inline, the others in the side list.
    slot.first = out[base];
    if (slot.rest != NoList) {
        std::vector<std::weak_ptr<Record>>& rest = restLists[slot.rest];
        if (live == 1) {
            ReleaseList(slot.rest);
            slot.rest = NoList;
        } else {
            rest.assign(out.begin() + static_cast<std::ptrdiff_t>(base + 1), out.end());
        }
    }
    return true;
}

template <class Record, class IsLive> void KeyIndex<Record, IsLive>::Remove(const void* key)
{
    if (const size_t at = Find(key); at != NoSlot) {
        Erase(at);
    }
}

template <class Record, class IsLive> void KeyIndex<Record, IsLive>::Clear()
{
    slots.clear();
    used = 0;
    restLists.clear();
    freeLists.clear();
}

} // namespace engine
