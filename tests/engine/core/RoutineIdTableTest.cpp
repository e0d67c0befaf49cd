#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/routine/RoutineIdTable.h"

namespace {

using engine::RoutineCore;
using engine::RoutineIdTable;

// Stand-ins for routines: the table only stores and returns the addresses.
RoutineCore* Fake(int id)
{
    return reinterpret_cast<RoutineCore*>(static_cast<uintptr_t>(id) * 16u);
}

} // namespace

// Random starts and stops against a plain map, through several growths: every id the map holds is
// found with its routine, every other reads as none, so no erase leaves a probe run with a hole.
TEST(RoutineIdTableTest, AgreesWithAPlainMapThroughGrowthAndErasesInsideProbeRuns)
{
    struct Case {
        const char* name;
        int firstId;   // ids are handed out in sequence from here
        int stopEvery; // a stop after this many starts, of a random live id
        int starts;
    };
    const Case cases[] = {
        {"mostly kept", 1, 5, 3000},
        {"as many stops as starts", 1, 1, 3000},
        {"ids near the top of the range", 2147480000, 2, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutineIdTable table;
        std::map<int, RoutineCore*> reference;
        std::mt19937 random(11);
        int next = c.firstId;
        for (int i = 0; i < c.starts; ++i) {
            const int id = next++;
            table.Insert(id, Fake(i));
            reference[id] = Fake(i);
            if (i % c.stopEvery == 0 && !reference.empty()) {
                auto victim = reference.begin();
                std::advance(victim, static_cast<long>(random() % reference.size()));
                table.Erase(victim->first);
                reference.erase(victim);
            }
        }
        ASSERT_EQ(table.Count(), reference.size());
        for (int id = c.firstId; id != next; ++id) {
            auto it = reference.find(id);
            ASSERT_EQ(table.Find(id), it == reference.end() ? nullptr : it->second) << "id " << id;
        }
        table.Erase(next); // never filed: nothing changes
        EXPECT_EQ(table.Count(), reference.size());
    }
}

TEST(RoutineIdTableTest, ZeroIsNeverFiledAndClearForgetsEverything)
{
    RoutineIdTable table;
    EXPECT_EQ(table.Find(1), nullptr);
    table.Insert(0, Fake(1));
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(table.Find(0), nullptr);
    table.Insert(5, Fake(5));
    table.Insert(5, Fake(6)); // filed again: replaced, not doubled
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.Find(5), Fake(6));
    table.Clear();
    EXPECT_EQ(table.Find(5), nullptr);
    table.Insert(7, Fake(7));
    EXPECT_EQ(table.Find(7), Fake(7));
}
