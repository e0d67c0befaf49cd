/*
 * Keeps owned sibling objects in a vector where a removed object may leave an empty slot. Each
 * object stores its own slot, so finding it checks one place instead of searching. The gap count
 * and the first gap must change together with the slots; Compact and Renumber bring back the state
 * in which index and slot agree.
 */
#include "engine/scene/ObjectList.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

ObjectList::ObjectList() = default;

ObjectList::~ObjectList()
{
    Clear();
}

void ObjectList::Clear()
{
    // Taken out first, so destructors that look at the list see it empty.
    Entries doomed = std::move(entries);
    entries.clear();
    gaps = 0;
    firstGap = SIZE_MAX;
    doomed.clear();
}

size_t ObjectList::SlotOf(size_t index) const
{
    // Past the first gap, live objects are counted: with slots A, gap, B, C the first gap is 1, so
    // index 1 skips slot 1 and gives slot 2.
    if (index < firstGap) {
        return index;
    }
    size_t live = firstGap;
    for (size_t slot = firstGap; slot < entries.size(); ++slot) {
        if (entries[slot]) {
            if (live == index) {
                return slot;
            }
            ++live;
        }
    }
    return entries.size();
}

size_t ObjectList::FindSlot(const GameObject* object) const
{
    const size_t slot = object->siblingSlot;
    // The stored slot alone proves nothing: an object of another list may carry the same number,
    // so the entry must point back at it.
    if (slot < entries.size() && entries[slot].get() == object) {
        return slot;
    }
    return SIZE_MAX;
}

size_t ObjectList::IndexOf(const GameObject* object) const
{
    const size_t slot = FindSlot(object);
    if (slot == SIZE_MAX) {
        return 0;
    }
    if (slot < firstGap) {
        return slot;
    }
    size_t index = firstGap;
    for (size_t s = firstGap; s < slot; ++s) {
        index += entries[s] ? 1 : 0;
    }
    return index;
}

void ObjectList::PushBack(std::unique_ptr<GameObject> object)
{
    object->siblingSlot = entries.size();
    entries.push_back(std::move(object));
}

void ObjectList::Insert(size_t index, std::unique_ptr<GameObject> object)
{
    // With no gaps left, the sibling index can serve as the insert position.
    Compact();
    index = std::min(index, entries.size());
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    Renumber(index);
}

std::unique_ptr<GameObject> ObjectList::Take(GameObject* object)
{
    const size_t slot = FindSlot(object);
    if (slot == SIZE_MAX) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(entries[slot]);
    owned->siblingSlot = SIZE_MAX;
    if (slot + 1 == entries.size()) {
        entries.pop_back(); // the last one leaves no gap
        // Gaps at the tail go too, so the last slot never stays empty.
        while (!entries.empty() && !entries.back()) {
            entries.pop_back();
            --gaps;
        }
        if (gaps == 0) {
            firstGap = SIZE_MAX;
        }
        return owned;
    }
    ++gaps;
    firstGap = std::min(firstGap, slot);
    // In a list of 40 slots the 20th gap starts the pass (20 * 2 >= 40).
    if (entries.size() <= ShortList || gaps * 2 >= entries.size()) {
        Compact();
    }
    return owned;
}

void ObjectList::Compact()
{
    if (gaps == 0) {
        return;
    }
    // Read before the reset below; objects before this slot don't move and keep their numbers.
    const size_t from = firstGap;
    auto kept = std::remove_if(entries.begin() + static_cast<std::ptrdiff_t>(from), entries.end(),
                               [](const std::unique_ptr<GameObject>& o) { return !o; });
    entries.erase(kept, entries.end());
    gaps = 0;
    firstGap = SIZE_MAX;
    Renumber(from);
}

void ObjectList::Renumber(size_t from)
{
    for (size_t slot = from; slot < entries.size(); ++slot) {
        entries[slot]->siblingSlot = slot;
    }
}

} // namespace engine
