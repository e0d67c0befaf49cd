/*
 * Walks a list of weights with one drawn number, taking weights off until the draw is used up; the
 * entry that uses it up is the pick.
 */
#include "gameplay/terrain/WeightedChoice.h"

std::size_t WeightedChoice::WeightedIndex(const std::vector<float>& weights, float r)
{
    // With weights 1, 3, 2 and r = 2.5, index 0 leaves 1.5, which fits into 3, so index 1 is
    // returned.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (r <= weights[i]) {
            return i;
        }
        r -= weights[i];
    }
    return weights.empty() ? 0 : weights.size() - 1;
}

int WeightedChoice::GetRandomChanceIndex(const std::vector<float>& chances, engine::RandomSource& source)
{
    if (chances.size() < 2) {
        return 0;
    }
    return ChanceIndex(chances, source.Value());
}

int WeightedChoice::ChanceIndex(const std::vector<float>& chances, float r)
{
    for (std::size_t i = 0; i < chances.size(); ++i) {
        r -= chances[i];
        if (r <= 0.0f) {
            return static_cast<int>(i);
        }
    }
    return chances.empty() ? 0 : static_cast<int>(chances.size()) - 1;
}
