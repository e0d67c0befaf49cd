#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The global operator new and delete replaced by counting ones for the bench program that links this
// file. Memory comes from malloc and aligned_alloc as in the standard library, so what is measured
// behaves as in the game; only the two counters are added.

namespace {

std::atomic<int64_t> allocationCount{0};
std::atomic<int64_t> allocatedBytes{0};

void Count(std::size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
}

// malloc(0) may return null; operator new must still hand out a unique pointer.
void* Allocate(std::size_t size) noexcept
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) {
        Count(size);
    }
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align) noexcept
{
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a whole multiple of the alignment.
    const std::size_t rounded = (size == 0 ? alignment : (size + alignment - 1) / alignment * alignment);
    void* p = std::aligned_alloc(alignment, rounded);
    if (p != nullptr) {
        Count(size);
    }
    return p;
}

// Retries through the installed new-handler as the standard operator new does, then throws.
void* AllocateOrThrow(std::size_t size)
{
    for (;;) {
        if (void* p = Allocate(size)) {
            return p;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t align)
{
    for (;;) {
        if (void* p = AllocateAligned(size, align)) {
            return p;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

} // namespace

namespace bench_alloc {

AllocationCount AllocationsSoFar()
{
    return {allocationCount.load(std::memory_order_relaxed), allocatedBytes.load(std::memory_order_relaxed)};
}

} // namespace bench_alloc

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new(std::size_t size, std::align_val_t align)
{
    return AllocateAlignedOrThrow(size, align);
}

void* operator new[](std::size_t size, std::align_val_t align)
{
    return AllocateAlignedOrThrow(size, align);
}

void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, align);
}

void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, align);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
