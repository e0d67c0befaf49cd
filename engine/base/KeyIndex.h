#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// The records (tweens, routines) filed under each key (an object or component they belong to), in
// the order they were added. One flat open-addressed table: a key's slot holds its first record
// inline, so finding the records of an object, or learning it has none, costs one probe into
// contiguous memory however many keys there are; further records of the same key go to a side list
// the slot points at. Entries are weak: a record that is no longer live (IsLive false, or released)
// is dropped from its key when the key is read or grows.
//
// IsLive is a function object `bool(const Record&)`. The member functions are defined in
// KeyIndexImpl.h, which the one source file of each use includes to instantiate them.
template <class Record, class IsLive> class KeyIndex {
public:
    // Files `record` under `key` (ignored when key is null).
    void Add(const void* key, const std::shared_ptr<Record>& record);
    // Appends the live records filed under `key` to `out`, oldest first, and forgets the others
    // (the key itself once none is left). Returns false when the key has no entry.
    bool Collect(const void* key, std::vector<std::shared_ptr<Record>>& out);
    // Forgets `key` and everything filed under it.
    void Remove(const void* key);
    // Forgets every key.
    void Clear();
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
            for (const std::weak_ptr<Record>& w : restLists[slot.rest]) {
                fn(w);
            }
        }
    }
    // Number of keys with an entry.
    size_t KeyCount() const { return used; }
    // Starts loading the home slot of `key` into the cache, so that a read of it that follows other
    // work (or a read of another key) does not wait for memory in turn. Changes nothing.
    void Prefetch(const void* key) const
    {
        if (key != nullptr && used != 0) {
            __builtin_prefetch(&slots[Home(key)]);
        }
    }

private:
    static constexpr size_t NoSlot = SIZE_MAX;
    static constexpr uint32_t NoList = UINT32_MAX;
    struct Slot {
        const void* key = nullptr;
        std::weak_ptr<Record> first;
        // Index into restLists of the key's later records, or NoList.
        uint32_t rest = NoList;
    };

    static bool Live(const std::shared_ptr<Record>& r) { return r && IsLive{}(*r); }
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
    // Side lists of keys with more than one record; emptied lists are kept for reuse with their room.
    std::vector<std::vector<std::weak_ptr<Record>>> restLists;
    std::vector<uint32_t> freeLists;
};

} // namespace engine
