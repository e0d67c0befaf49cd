#pragma once

#include "engine/base/Random.h"
#include "platform/cloud_save/CloudSaveVariable.h"

#include <cstddef>

// Small rules several hill objects share.
class HillChoices {
public:
    HillChoices() = delete;

    // A pick among `count` entries where `lastBonus` extra draws fall on the last one: a uniform
    // integer in [0, lastBonus + count), capped at the last index. 0 for an empty list.
    static std::size_t PickWithLastBonus(std::size_t count, int lastBonus,
                                         engine::RandomSource& source = engine::Random::Source());
    // Raises a hill-2 lifetime counter by one; on the first hill the counter is left alone.
    static void RaiseHill2Counter(platform::CloudInt& counter);
};
