#include "AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// The global operator new and delete replaced by counting ones for the bench program that links this
// file. Memory comes from malloc and aligned_alloc as in the standard library, so what is measured
// behaves as in the game; only the two counters are added.

namespace {

std::atomic<int64_t> allocationCount{0};
std::atomic<int64_t> allocatedBytes{0};

// Call sites of allocations while tracing is on: a fixed table of the first stacks seen, so that
// recording allocates nothing itself. Main thread only (the traced stretch is a frame of the game).
constexpr int SiteDepth = 8;
constexpr int SiteSlots = 512;
struct Site {
    void* frames[SiteDepth];
    int depth = 0;
    int64_t count = 0;
};
Site sites[SiteSlots];
int siteCount = 0;
std::atomic<bool> tracing{false};
thread_local bool inTrace = false;

void RecordSite()
{
    inTrace = true;
    void* frames[SiteDepth + 3];
    const int depth = backtrace(frames, SiteDepth + 3) - 3; // this, Count and the allocating function
    if (depth > 0) {
        void** own = frames + 3;
        Site* found = nullptr;
        for (int i = 0; i < siteCount && found == nullptr; ++i) {
            if (sites[i].depth == depth && std::memcmp(sites[i].frames, own, sizeof(void*) * depth) == 0) {
                found = &sites[i];
            }
        }
        if (found == nullptr && siteCount < SiteSlots) {
            found = &sites[siteCount++];
            std::memcpy(found->frames, own, sizeof(void*) * depth);
            found->depth = depth;
        }
        if (found != nullptr) {
            ++found->count;
        }
    }
    inTrace = false;
}

void Count(std::size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed) && !inTrace) {
        RecordSite();
    }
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

void TraceSites(bool on)
{
    if (on && !inTrace) {
        // The unwinder loads itself on its first use: let that happen outside the traced stretch.
        inTrace = true;
        void* warm[2];
        backtrace(warm, 2);
        inTrace = false;
    }
    tracing.store(on, std::memory_order_relaxed);
}

void PrintSites(std::FILE* out, int top)
{
    std::sort(sites, sites + siteCount, [](const Site& a, const Site& b) { return a.count > b.count; });
    for (int i = 0; i < siteCount && i < top; ++i) {
        std::fprintf(out, "%lld allocations:", static_cast<long long>(sites[i].count));
        for (int k = 0; k < sites[i].depth; ++k) {
            Dl_info info{};
            const auto address = reinterpret_cast<uintptr_t>(sites[i].frames[k]);
            if (dladdr(sites[i].frames[k], &info) != 0 && info.dli_fbase != nullptr) {
                // Offsets into the object, one before the return address, for addr2line.
                const char* slash = info.dli_fname != nullptr ? std::strrchr(info.dli_fname, '/') : nullptr;
                std::fprintf(out, " %s+0x%llx", slash != nullptr ? slash + 1 : "?",
                             static_cast<unsigned long long>(address - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1));
            } else {
                std::fprintf(out, " 0x%llx", static_cast<unsigned long long>(address));
            }
        }
        std::fprintf(out, "\n");
    }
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
