#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class TweenCore;

// The tweens of each key (a tween's target or owning object), in the order they were added, for the
// TweenManager. One flat open-addressed table: a key's slot holds its first tween inline, so finding
// the tweens of an object, or learning it has none, costs one probe into contiguous memory however
// many objects have tweens; further tweens of the same key go to a side list the slot points at.
// Entries are weak: a tween that finished is dropped from its key when the key is read or grows.
class TweenKeyIndex {
public:
    // Files `tween` under `key` (ignored when key is null).
    void Add(const void* key, const std::shared_ptr<TweenCore>& tween);
    // Appends the live tweens filed under `key` to `out`, oldest first, and forgets the dead ones
    // (the key itself once none is left). Returns false when the key has no entry.
    bool Collect(const void* key, std::vector<std::shared_ptr<TweenCore>>& out);
    // Forgets `key` and everything filed under it.
    void Remove(const void* key);
    // The entries filed under `key`, live or not, oldest first (for counting; changes nothing).
    template <class Fn> void Visit(const void* key, Fn&& fn) const
    {
        const size_t at = Find(key);
        if (at == NoSlot) {
            return;
        }
        const Slot& slot = slots[at];
        fn(slot.first);
        if (slot.rest != NoList) {
            for (const std::weak_ptr<TweenCore>& w : restLists[slot.rest]) {
                fn(w);
            }
        }
    }
    // Number of keys with an entry.
    size_t KeyCount() const { return used; }

private:
    static constexpr size_t NoSlot = SIZE_MAX;
    static constexpr uint32_t NoList = UINT32_MAX;
    struct Slot {
        const void* key = nullptr;
        std::weak_ptr<TweenCore> first;
        // Index into restLists of the key's later tweens, or NoList.
        uint32_t rest = NoList;
    };

    size_t Home(const void* key) const;
    size_t Find(const void* key) const;
    // The slot of `key`, made when missing (the table grows first when it is half full).
    Slot& SlotFor(const void* key);
    void Grow();
    // Empties the slot at `at` and moves later entries of its probe run back, so no run has a hole.
    void Erase(size_t at);
    void ReleaseList(uint32_t list);

    // Capacity a power of two (or empty); a null key marks a free slot.
    std::vector<Slot> slots;
    size_t used = 0;
    // Side lists of keys with more than one tween; emptied lists are kept for reuse with their room.
    std::vector<std::vector<std::weak_ptr<TweenCore>>> restLists;
    std::vector<uint32_t> freeLists;
};

} // namespace engine
