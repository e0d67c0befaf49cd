/*
 * Two checks of HillChoices: a statistical one that draws many indices from a weighted pick and
 * compares the hit shares, and an exact one on the condition under which a saved counter rises.
 * The random sources are seeded with fixed numbers, so a run repeats itself.
 */
#include <array>
#include <cstddef>

#include <gtest/gtest.h>

#include "core/SaveManager.h"
#include "engine/base/Random.h"
#include "game/gameplay/RunFixture.h"
#include "hill_objects/common/HillChoices.h"

namespace tz {
namespace {

TEST(HillChoicesTest, TheLastEntryTakesTheBonusDraws)
{
    struct Case {
        const char* name;
        std::size_t count;
        int bonus;
        std::array<double, 3> shares;
    };
    // A bonus of b gives the last entry b extra chances: 3 entries with bonus 2 make 5 chances, so
    // 1/5, 1/5 and 3/5.
    for (Case c : {Case{"three, bonus 2", 3, 2, {0.2, 0.2, 0.6}},
                   Case{"three, no bonus", 3, 0, {1 / 3.0, 1 / 3.0, 1 / 3.0}},
                   Case{"a negative bonus counts as none", 3, -4, {1 / 3.0, 1 / 3.0, 1 / 3.0}},
                   Case{"one entry", 1, 5, {1.0, 0.0, 0.0}}}) {
        SCOPED_TRACE(c.name);
        engine::RandomSource source(42);
        std::array<int, 3> hits{};
        constexpr int Draws = 20000;
        for (int i = 0; i < Draws; ++i) {
            const std::size_t index = HillChoices::PickWithLastBonus(c.count, c.bonus, source);
            // This has to stop the test, because the index is used to write into hits next.
            ASSERT_LT(index, c.count);
            ++hits[index];
        }
        // With 20000 draws a share strays by about 0.0035, so 0.015 leaves over four deviations.
        for (std::size_t i = 0; i < c.count; ++i) {
            EXPECT_NEAR(hits[i] / static_cast<double>(Draws), c.shares[i], 0.015) << i;
        }
    }
    engine::RandomSource source(7);
    EXPECT_EQ(HillChoices::PickWithLastBonus(0, 2, source), 0u) << "an empty list";
}

// Fresh saved values, as the app starts.
class HillCounterTest : public RunFixture {};

TEST_F(HillCounterTest, TheHillTwoCounterRisesOnlyOnTheSecondHill)
{
    platform::CloudInt& counter = SaveManager::lifetimeW2_CartRide;
    counter.SetValue(4);
    SaveManager::currentWorld = 0;
    HillChoices::RaiseHill2Counter(counter);
    EXPECT_EQ(counter.Value(), 4);
    SaveManager::currentWorld = 1;
    HillChoices::RaiseHill2Counter(counter);
    HillChoices::RaiseHill2Counter(counter);
    EXPECT_EQ(counter.Value(), 6);
    SaveManager::currentWorld = 0;
}

} // namespace
} // namespace tz
