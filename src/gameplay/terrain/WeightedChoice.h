#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Random.h"

// The hill's random picks among weighted choices: which vehicle a ride spot gets and which height and
// group a star shape takes. These are the operations other code has always called as ManagerUtilities'
// WeightedRandomArray and GetRandomChanceIndex; they keep those names here, beside the hill that uses
// them. Static only; every draw comes from the engine's seeded source (or the one passed in).
class WeightedChoice {
public:
    // An element of `choices` picked with probability proportional to its weight: one draw from 0 to
    // the total weight, both ends included. Needs as many weights as choices, at least one.
    template <class T>
    static const T& WeightedRandomArray(const std::vector<T>& choices, const std::vector<float>& weights,
                                        engine::RandomSource& source = engine::Random::Source())
    {
        float total = 0.0f;
        for (float weight : weights) {
            total += weight;
        }
        std::size_t index = WeightedIndex(weights, source.Range(0.0f, total));
        return choices[index < choices.size() ? index : choices.size() - 1];
    }
    // The index a draw `r` picks: the first i with r <= weight i after the earlier weights were taken
    // off; the last index when rounding leaves none.
    static std::size_t WeightedIndex(const std::vector<float>& weights, float r);
    // An index into chance fractions: 0 without drawing for fewer than 2 entries, else one draw from
    // [0, 1] walked through the chances (a shortfall goes to the last index).
    static int GetRandomChanceIndex(const std::vector<float>& chances,
                                    engine::RandomSource& source = engine::Random::Source());
    // The index a draw `r` picks from the chances (2 entries or more).
    static int ChanceIndex(const std::vector<float>& chances, float r);
};
