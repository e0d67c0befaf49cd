/*
 * Holds a weighted random pick and a counter that rises in one world alone.
 */
#include "hill_objects/common/HillChoices.h"

#include "core/SaveManager.h"

std::size_t HillChoices::PickWithLastBonus(std::size_t count, int lastBonus, engine::RandomSource& source)
{
    if (count == 0) {
        return 0;
    }
    // Three entries with a bonus of 2 draw from 0 to 4, and 2, 3 and 4 all give index 2, a chance
    // of 3 in 5. A negative bonus counts as zero.
    int draws = static_cast<int>(count) + (lastBonus > 0 ? lastBonus : 0);
    auto index = static_cast<std::size_t>(source.RangeInt(0, draws));
    return index < count ? index : count - 1;
}

void HillChoices::RaiseHill2Counter(platform::CloudInt& counter)
{
    if (SaveManager::currentWorld != 1) {
        return;
    }
    counter.SetValue(counter.Value() + 1);
}
