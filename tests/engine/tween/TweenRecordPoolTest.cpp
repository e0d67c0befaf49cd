#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecordPool.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::TweenRecordPool;

bool Aligned(const void* p)
{
    return reinterpret_cast<uintptr_t>(p) % TweenRecordPool::Granule == 0;
}

} // namespace

TEST(TweenRecordPoolTest, BlocksAreDistinctAlignedAndTheLastReleasedIsTheNextHandedOut)
{
    TweenRecordPool pool;
    // Sizes in one block class, in the next, the largest, and one the pool leaves to the heap.
    for (size_t bytes : {size_t{1}, TweenRecordPool::Granule, TweenRecordPool::Granule + 1,
                         TweenRecordPool::LargestBlock, TweenRecordPool::LargestBlock + 1}) {
        SCOPED_TRACE(bytes);
        std::vector<void*> blocks;
        std::set<void*> distinct;
        // More than one chunk's worth.
        for (int i = 0; i < 200; ++i) {
            void* b = pool.Allocate(bytes);
            ASSERT_TRUE(Aligned(b));
            std::memset(b, 0xAB, bytes); // the whole block is usable
            blocks.push_back(b);
            distinct.insert(b);
        }
        EXPECT_EQ(distinct.size(), blocks.size());
        void* last = blocks[57];
        pool.Release(last, bytes);
        void* again = pool.Allocate(bytes);
        if (bytes <= TweenRecordPool::LargestBlock) {
            EXPECT_EQ(again, last);
        }
        blocks[57] = again;
        for (void* b : blocks) {
            pool.Release(b, bytes);
        }
        EXPECT_EQ(pool.BlocksInUse(), 0u);
    }
}

// A handle kept past the engine still reads its tween, and letting it go afterwards frees the record
// into a pool that is still there.
TEST(TweenRecordPoolTest, HandlesOutliveTheEngineThatMadeTheirTweens)
{
    engine::Tween kept;
    std::weak_ptr<TweenRecordPool> pool;
    {
        engine::Engine e;
        engine::GameObject* box = e.CreateObject("Box");
        kept = engine::Tweens::MoveX(box->transform(), 3.0f, 1.0f);
        pool = e.Service<engine::TweenManager>().RecordPool();
        e.Frame(1.0 / 60.0);
        EXPECT_TRUE(kept.IsActive());
        ASSERT_FALSE(pool.expired());
        EXPECT_GT(pool.lock()->BlocksInUse(), 0u);
    }
    EXPECT_FALSE(kept.IsActive());
    EXPECT_FALSE(pool.expired()); // held by the record
    kept = engine::Tween();
    EXPECT_TRUE(pool.expired());
}
