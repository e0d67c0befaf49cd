#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Memory for tween records (a tween with its reference counts, as std::allocate_shared lays them
// out). Blocks come in a few sizes, are cut from larger chunks and, once a tween is released, go
// back to a free list of their size: the next tween made takes the block the last one left, still
// in the cache, instead of a fresh piece of the heap the allocator must split and merge. Chunks are
// kept until the pool goes, which is when the last record made from it is released (every record
// holds the pool). Main thread only.
class TweenRecordPool {
public:
    TweenRecordPool() = default;
    ~TweenRecordPool();
    TweenRecordPool(const TweenRecordPool&) = delete;
    TweenRecordPool& operator=(const TweenRecordPool&) = delete;

    // A block of at least `bytes`, aligned for any tween record. Sizes beyond the largest block go
    // to the heap.
    void* Allocate(size_t bytes);
    // Takes back a block handed out for `bytes`.
    void Release(void* block, size_t bytes);
    // Blocks handed out and not yet taken back (for tests).
    size_t BlocksInUse() const { return inUse; }

    // Block sizes are multiples of this, which is also their alignment.
    static constexpr size_t Granule = 64;
    static constexpr size_t LargestBlock = 1024;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr size_t Classes = LargestBlock / Granule;
    // Blocks cut from each chunk.
    static constexpr size_t BlocksPerChunk = 64;

    std::array<FreeBlock*, Classes> freeLists{};
    std::vector<void*> chunks;
    size_t inUse = 0;
};

// The allocator std::allocate_shared uses for tween records: every copy holds the pool.
template <class T> struct TweenRecordAllocator {
    using value_type = T;

    explicit TweenRecordAllocator(std::shared_ptr<TweenRecordPool> from) : pool(std::move(from)) {}
    template <class U> TweenRecordAllocator(const TweenRecordAllocator<U>& other) : pool(other.pool) {}

    T* allocate(size_t n) { return static_cast<T*>(pool->Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { pool->Release(p, n * sizeof(T)); }

    template <class U> bool operator==(const TweenRecordAllocator<U>& other) const
    {
        return pool == other.pool;
    }

    std::shared_ptr<TweenRecordPool> pool;
};

} // namespace engine
