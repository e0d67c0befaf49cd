#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenKeyIndex.h"

namespace {

using engine::TweenCore;
using engine::TweenKeyIndex;

// A tween that shows nothing: only its identity and play state matter to the index.
class Plain final : public TweenCore {
protected:
    void Evaluate(int, double, bool, bool) override {}
};

using Tweens = std::vector<std::shared_ptr<TweenCore>>;

Tweens Make(int count)
{
    Tweens made;
    for (int i = 0; i < count; ++i) {
        made.push_back(std::make_shared<Plain>());
    }
    return made;
}

// Keys are only compared and hashed, never read: addresses scattered over one array, so that among a
// few thousand many share a cache line, home slots collide and probe runs form.
struct Keys {
    static constexpr size_t Span = 1 << 20;
    std::vector<char> storage = std::vector<char>(Span);
    std::vector<size_t> offsets;
    Keys()
    {
        std::mt19937 random(7);
        std::set<size_t> taken;
        while (offsets.size() < 6000) {
            const size_t at = random() % Span;
            if (taken.insert(at).second) {
                offsets.push_back(at);
            }
        }
    }
    const void* operator[](size_t i) const { return storage.data() + offsets[i]; }
};

Tweens CollectOf(TweenKeyIndex& index, const void* key)
{
    Tweens out;
    index.Collect(key, out);
    return out;
}

TEST(TweenKeyIndexTest, KeepsEachKeysTweensInTheOrderTheyWereAdded)
{
    TweenKeyIndex index;
    Keys keys;
    const Tweens a = Make(20);
    const Tweens b = Make(3);
    // Interleaved adds under two keys; the first key's list grows past a trim point.
    for (size_t i = 0; i < a.size(); ++i) {
        index.Add(keys[0], a[i]);
        if (i < b.size()) {
            index.Add(keys[1], b[i]);
        }
    }
    EXPECT_EQ(CollectOf(index, keys[0]), a);
    EXPECT_EQ(CollectOf(index, keys[1]), b);
    // Reading changes nothing while all live.
    EXPECT_EQ(CollectOf(index, keys[0]), a);
    index.Add(nullptr, a[0]);
    EXPECT_EQ(index.KeyCount(), 2u);
}

TEST(TweenKeyIndexTest, FinishedTweensLeaveAndTheOrderOfTheRestHolds)
{
    struct Case {
        const char* name;
        std::vector<int> finished; // of five tweens under one key
        std::vector<int> later;    // added after the read, by index into a second batch of two
    };
    const std::vector<Case> cases = {
        {"first finishes", {0}, {0, 1}},
        {"middle ones finish", {1, 3}, {0}},
        {"all but the last finish", {0, 1, 2, 3}, {0, 1}},
        {"all finish", {0, 1, 2, 3, 4}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenKeyIndex index;
        Keys keys;
        const Tweens five = Make(5);
        const Tweens two = Make(2);
        for (const auto& t : five) {
            index.Add(keys[3], t);
        }
        Tweens expected;
        for (int i = 0; i < 5; ++i) {
            if (std::find(c.finished.begin(), c.finished.end(), i) != c.finished.end()) {
                five[static_cast<size_t>(i)]->Kill(false);
            } else {
                expected.push_back(five[static_cast<size_t>(i)]);
            }
        }
        EXPECT_EQ(CollectOf(index, keys[3]), expected);
        EXPECT_EQ(index.KeyCount(), expected.empty() ? 0u : 1u);
        // New tweens go after the survivors, never ahead of them.
        for (int i : c.later) {
            index.Add(keys[3], two[static_cast<size_t>(i)]);
            expected.push_back(two[static_cast<size_t>(i)]);
        }
        EXPECT_EQ(CollectOf(index, keys[3]), expected);
    }
}

TEST(TweenKeyIndexTest, ReleasedTweensAreNotKeptAliveAndReadAsGone)
{
    TweenKeyIndex index;
    Keys keys;
    std::weak_ptr<TweenCore> watch;
    {
        Tweens one = Make(1);
        watch = one[0];
        index.Add(keys[0], one[0]);
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(CollectOf(index, keys[0]).empty());
    EXPECT_EQ(index.KeyCount(), 0u);
    Tweens out;
    EXPECT_FALSE(index.Collect(keys[0], out));
}

TEST(TweenKeyIndexTest, ManyKeysStayFindableWhileOthersAreRemoved)
{
    // Thousands of neighbouring keys make long probe runs and several growths; removing every third
    // must close the runs without losing any key behind a removed one.
    TweenKeyIndex index;
    Keys keys;
    constexpr size_t Count = 5000;
    const Tweens made = Make(static_cast<int>(Count));
    for (size_t i = 0; i < Count; ++i) {
        index.Add(keys[i], made[i]);
    }
    for (size_t i = 0; i < Count; i += 3) {
        index.Remove(keys[i]);
    }
    index.Remove(keys[Count + 1]); // never added
    size_t kept = 0;
    for (size_t i = 0; i < Count; ++i) {
        const Tweens found = CollectOf(index, keys[i]);
        if (i % 3 == 0) {
            EXPECT_TRUE(found.empty()) << i;
        } else {
            ASSERT_EQ(found.size(), 1u) << i;
            EXPECT_EQ(found[0], made[i]) << i;
            ++kept;
        }
    }
    EXPECT_EQ(index.KeyCount(), kept);
    // A removed key comes back fresh, without its old tweens.
    const Tweens fresh = Make(1);
    index.Add(keys[0], fresh[0]);
    EXPECT_EQ(CollectOf(index, keys[0]), fresh);
}

TEST(TweenKeyIndexTest, NeighbouringObjectsRemovedOldestFirstLeaveTheRestFindable)
{
    // Objects made one after another sit side by side and take neighbouring slots: one unbroken run.
    // Removing them oldest first, as a wave of spawns expires, and adding new ones in the room they
    // left must keep every live one findable.
    constexpr size_t Stride = 64;
    constexpr size_t Count = 3000;
    std::vector<char> storage(Stride * Count * 2);
    const auto key = [&storage](size_t i) { return static_cast<const void*>(storage.data() + i * Stride); };
    TweenKeyIndex index;
    Tweens made = Make(static_cast<int>(Count * 2));
    for (size_t i = 0; i < Count; ++i) {
        index.Add(key(i), made[i]);
    }
    for (size_t i = 0; i < Count; ++i) {
        index.Remove(key(i));
        index.Add(key(Count + i), made[Count + i]);
        if (i % 500 == 0) {
            for (size_t j = i + 1; j <= Count + i; ++j) {
                ASSERT_EQ(CollectOf(index, key(j)), Tweens{made[j]}) << "after " << i << ", key " << j;
            }
        }
    }
    EXPECT_EQ(index.KeyCount(), Count);
    EXPECT_TRUE(CollectOf(index, key(0)).empty());
}

TEST(TweenKeyIndexTest, VisitSeesEveryEntryWithoutDroppingAny)
{
    TweenKeyIndex index;
    Keys keys;
    const Tweens three = Make(3);
    for (const auto& t : three) {
        index.Add(keys[7], t);
    }
    three[1]->Kill(false);
    int seen = 0;
    int live = 0;
    index.Visit(keys[7], [&](const std::weak_ptr<TweenCore>& w) {
        ++seen;
        live += w.lock()->IsActive() ? 1 : 0;
    });
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(live, 2);
    index.Visit(keys[8], [&](const std::weak_ptr<TweenCore>&) { ++seen; });
    EXPECT_EQ(seen, 3);
}

} // namespace
