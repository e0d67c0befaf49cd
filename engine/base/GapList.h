#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Closes the gaps (nullptr entries) of a list whose entries remember their index, in one pass that
// keeps the order; `slotOf(entry)` gives the entry's stored index to update. Lists that drop an entry
// by leaving a gap and close them in a batch remove in constant time without reordering the rest.
template <class T, class SlotOf> void CloseGaps(std::vector<T*>& list, size_t& gaps, SlotOf slotOf)
{
    if (gaps == 0) {
        return;
    }
    size_t kept = 0;
    for (T* entry : list) {
        if (entry != nullptr) {
            slotOf(*entry) = kept;
            list[kept++] = entry;
        }
    }
    list.resize(kept);
    gaps = 0;
}

} // namespace engine
