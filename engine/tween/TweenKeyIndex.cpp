#include "engine/tween/TweenKeyIndex.h"

#include <algorithm>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine {

namespace {

constexpr size_t FirstCapacity = 64;
// Emptied side lists kept with their room beyond this many give it back.
constexpr size_t MaxRoomyFreeLists = 4096;

bool Live(const std::shared_ptr<TweenCore>& t)
{
    return t && t->IsActive();
}

} // namespace

size_t TweenKeyIndex::Home(const void* key) const
{
    // Fibonacci hashing of the address: objects sit at multiples of their alignment, so the low bits
    // carry little; the product's top bits spread them over the table.
    const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & (slots.size() - 1);
}

size_t TweenKeyIndex::Find(const void* key) const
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

void TweenKeyIndex::Grow()
{
    std::vector<Slot> old = std::move(slots);
    slots = std::vector<Slot>(old.empty() ? FirstCapacity : old.size() * 2);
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

TweenKeyIndex::Slot& TweenKeyIndex::SlotFor(const void* key)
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

void TweenKeyIndex::ReleaseList(uint32_t list)
{
    if (list == NoList) {
        return;
    }
    restLists[list].clear();
    if (freeLists.size() >= MaxRoomyFreeLists) {
        restLists[list].shrink_to_fit();
    }
    freeLists.push_back(list);
}

void TweenKeyIndex::Erase(size_t at)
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

void TweenKeyIndex::Add(const void* key, const std::shared_ptr<TweenCore>& tween)
{
    if (key == nullptr) {
        return;
    }
    Slot& slot = SlotFor(key);
    if (slot.rest == NoList) {
        if (!Live(slot.first.lock())) {
            slot.first = tween;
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
    std::vector<std::weak_ptr<TweenCore>>& rest = restLists[slot.rest];
    // A list that doubled since it was last trimmed drops its finished tweens: amortised constant.
    if (rest.size() >= 8 && (rest.size() & (rest.size() - 1)) == 0) {
        std::erase_if(rest, [](const std::weak_ptr<TweenCore>& w) { return !Live(w.lock()); });
    }
    rest.push_back(tween);
}

bool TweenKeyIndex::Collect(const void* key, std::vector<std::shared_ptr<TweenCore>>& out)
{
    const size_t at = Find(key);
    if (at == NoSlot) {
        return false;
    }
    Slot& slot = slots[at];
    const size_t base = out.size();
    if (std::shared_ptr<TweenCore> t = slot.first.lock(); Live(t)) {
        out.push_back(std::move(t));
    }
    if (slot.rest != NoList) {
        for (const std::weak_ptr<TweenCore>& w : restLists[slot.rest]) {
            if (std::shared_ptr<TweenCore> t = w.lock(); Live(t)) {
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
        std::vector<std::weak_ptr<TweenCore>>& rest = restLists[slot.rest];
        if (live == 1) {
            ReleaseList(slot.rest);
            slot.rest = NoList;
        } else {
            rest.assign(out.begin() + static_cast<std::ptrdiff_t>(base + 1), out.end());
        }
    }
    return true;
}

void TweenKeyIndex::Remove(const void* key)
{
    if (const size_t at = Find(key); at != NoSlot) {
        Erase(at);
    }
}

} // namespace engine
