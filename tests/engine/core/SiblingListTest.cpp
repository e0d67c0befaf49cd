/*
 * Checks that a list of sibling objects reads correctly while members are destroyed, moved, added
 * and reparented. Each case builds siblings under one parent or as scene roots, and a plain vector
 * of pointers is changed in step with the engine as the expected order. One helper compares the
 * list and the lookup by type with that vector. Destroys take effect in a frame, so one runs
 * before comparing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {

class Tag : public Component {};

// Long sibling lists keep gaps where objects left and close them in batches; every read (iteration,
// index, count, sibling index, type order) must look as if the list were closed up at once.
struct GapCase {
    const char* name;
    int siblings;
    int destroyEvery; // every n-th sibling is destroyed
    int destroyFirst; // and so are the first n
    bool roots;       // the siblings are scene roots, not children
};

class SiblingListTest : public ::testing::TestWithParam<GapCase> {};

// `expected` must hold every live tagged object as well as the list's order, because the type
// lookup asks the engine and not this list. A failed ASSERT leaves only this function, so the
// calling test goes on.
void ExpectOrder(const ObjectList& list, const std::vector<GameObject*>& expected, const Engine& e)
{
    std::vector<GameObject*> seen;
    for (const auto& o : list) {
        seen.push_back(o.get());
    }
    ASSERT_EQ(seen, expected);
    ASSERT_EQ(list.size(), expected.size());
    ASSERT_EQ(list.empty(), expected.empty());
    std::vector<GameObject*> backwards;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        backwards.push_back(it->get());
    }
    ASSERT_EQ(backwards, std::vector<GameObject*>(expected.rbegin(), expected.rend()));
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(list[i].get(), expected[i]) << "index " << i;
        ASSERT_EQ(expected[i]->transform()->GetSiblingIndex(), static_cast<int>(i));
    }
    if (!expected.empty()) {
        EXPECT_EQ(list.front().get(), expected.front());
        EXPECT_EQ(list.back().get(), expected.back());
    }
    std::vector<GameObject*> tagged;
    for (Tag* t : e.FindObjectsOfType<Tag>()) {
        if (t->gameObject()->name() != "Parent") {
            tagged.push_back(t->gameObject());
        }
    }
    // Sorting by instance id stands for creation order, so ids must rise as objects are created.
    // Sibling moves reorder `expected` but must not change this order.
    std::vector<GameObject*> added = expected;
    std::sort(added.begin(), added.end(), [](const GameObject* a, const GameObject* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    EXPECT_EQ(tagged, added) << "type lookups keep the order of adding";
}

TEST_P(SiblingListTest, ReadsSkipTheGapsDestroyingLeft)
{
    const GapCase& c = GetParam();
    Engine e;
    GameObject* parent = c.roots ? nullptr : e.CreateObject("Parent");
    std::vector<GameObject*> all;
    for (int i = 0; i < c.siblings; ++i) {
        GameObject* o = e.CreateObject("S" + std::to_string(i), parent);
        o->AddComponent<Tag>();
        all.push_back(o);
    }
    e.FindObjectsOfType<Tag>(); // the registry exists before the destroys
    const ObjectList& list = c.roots ? e.ActiveScene()->rootObjects() : parent->children();

    std::vector<GameObject*> kept;
    for (int i = 0; i < c.siblings; ++i) {
        // Both rules combine, and a zero switches either off; the `> 0` test also keeps the
        // remainder from dividing by zero. With 300 siblings, every fifth and the first 40, 40 +
        // 52 go and 208 stay.
        if (i < c.destroyFirst || (c.destroyEvery > 0 && i % c.destroyEvery == 0)) {
            e.Destroy(all[static_cast<size_t>(i)]);
        } else {
            kept.push_back(all[static_cast<size_t>(i)]);
        }
    }
    e.Frame(1.0 / 60.0);
    ExpectOrder(list, kept, e);
    if (!c.roots) {
        ASSERT_EQ(parent->transform()->childCount(), static_cast<int>(kept.size()));
        for (size_t i = 0; i < kept.size(); ++i) {
            ASSERT_EQ(parent->transform()->GetChild(static_cast<int>(i)), kept[i]->transform());
        }
    }

    // Moving and adding among the gaps.
    if (kept.size() >= 3) {
        // With S1 S2 S4 S5 S7 S8 kept, S5 goes to the front, then S1 moves from index 1 to 2,
        // giving S5 S2 S1 S4 S7 S8. The index given is the final place among live siblings.
        GameObject* middle = kept[kept.size() / 2];
        middle->transform()->SetAsFirstSibling();
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(kept.size() / 2));
        kept.insert(kept.begin(), middle);
        GameObject* first = kept[1];
        first->transform()->SetSiblingIndex(2);
        kept.erase(kept.begin() + 1);
        kept.insert(kept.begin() + 2, first);
    }
    GameObject* added = e.CreateObject("Added", parent);
    added->AddComponent<Tag>();
    kept.push_back(added);
    ExpectOrder(list, kept, e);

    // Reparenting one out and the rest going one by one.
    if (!kept.empty()) {
        GameObject* elsewhere = e.CreateObject("Elsewhere");
        kept.front()->transform()->SetParent(elsewhere->transform());
        EXPECT_EQ(elsewhere->children().front().get(), kept.front());
        // Takes the reparented object along, so the type lookup no longer finds it; in the roots
        // case it also removes "Elsewhere" itself from the list under test.
        e.Destroy(elsewhere);
        kept.erase(kept.begin());
        e.Frame(1.0 / 60.0);
        ExpectOrder(list, kept, e);
    }
    while (!kept.empty()) {
        e.Destroy(kept.back());
        kept.pop_back();
        // Lets up to seven destroys pile up before one frame flushes them together. Zero passes
        // the test too, so the emptied list is checked here as well.
        if (kept.size() % 7 == 0) {
            e.Frame(1.0 / 60.0);
            ExpectOrder(list, kept, e);
        }
    }
    e.Frame(1.0 / 60.0);
    ExpectOrder(list, kept, e);
}

INSTANTIATE_TEST_SUITE_P(Cases, SiblingListTest,
                         ::testing::Values(GapCase{"ShortListEveryThird", 10, 3, 0, false},
                                           GapCase{"LongListEveryThird", 200, 3, 0, false},
                                           GapCase{"LongListOldestQuarter", 200, 0, 50, false},
                                           GapCase{"LongListAllButFew", 200, 0, 190, false},
                                           GapCase{"RootsEveryFifthAndOldest", 300, 5, 40, true}),
                         [](const ::testing::TestParamInfo<GapCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

} // namespace
