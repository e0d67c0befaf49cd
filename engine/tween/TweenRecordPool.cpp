/*
 * Serves tween record memory from one free list per block size and takes it back. Allocate and
 * Release each work out the list from the byte count, so a block must come back with the same
 * count it was requested with. Heap blocks bypass both the lists and inUse.
 */
#include "engine/tween/TweenRecordPool.h"

#include <new>

namespace engine {

TweenRecordPool::~TweenRecordPool()
{
    for (void* chunk : chunks) {
        ::operator delete (chunk, std::align_val_t{Granule});
    }
}

void* TweenRecordPool::Allocate(size_t bytes)
{
    if (bytes == 0 || bytes > LargestBlock) {
        return ::operator new (bytes, std::align_val_t{Granule});
    }
    // Rounds up to whole granules: 1 to 64 bytes give class 0, 65 gives class 1 (128-byte blocks),
    // 1024 gives class 15.
    const size_t sizeClass = (bytes - 1) / Granule;
    FreeBlock*& head = freeLists[sizeClass];
    if (head == nullptr) {
        const size_t blockSize = (sizeClass + 1) * Granule;
        auto* chunk =
            static_cast<std::byte*>(::operator new (blockSize* BlocksPerChunk, std::align_val_t{Granule}));
        chunks.push_back(chunk);
        // Threaded in address order, so a run of new tweens fills the chunk front to back.
        for (size_t i = BlocksPerChunk; i-- > 0;) {
            head = new (chunk + i * blockSize) FreeBlock{head};
        }
    }
    FreeBlock* block = head;
    head = block->next;
    ++inUse;
    return block;
}

void TweenRecordPool::Release(void* block, size_t bytes)
{
    if (block == nullptr) {
        return;
    }
    if (bytes == 0 || bytes > LargestBlock) {
        ::operator delete (block, std::align_val_t{Granule});
        return;
    }
    FreeBlock*& head = freeLists[(bytes - 1) / Granule];
    head = new (block) FreeBlock{head};
    --inUse;
}

} // namespace engine
