#pragma once

#include <cstdint>
#include <cstdio>

// Heap allocations made through operator new in this program. The bench that links
// AllocationCounter.cpp replaces the global operator new and delete with counting ones, so a figure
// can be read around any stretch of code: take a snapshot before, another after, and subtract.
// Allocations made straight through malloc (the physics engine's block allocator, SDL) are not seen.
namespace bench_alloc {

// Counts since the program started.
struct AllocationCount {
    // Calls of any operator new (plain, array, aligned, nothrow) that returned memory.
    int64_t allocations = 0;
    // Bytes asked for by those calls.
    int64_t bytes = 0;
};

// The counts so far on every thread.
AllocationCount AllocationsSoFar();

// The counts between two snapshots, `after` taken later.
inline AllocationCount AllocationsBetween(const AllocationCount& before, const AllocationCount& after)
{
    return {after.allocations - before.allocations, after.bytes - before.bytes};
}

// Records the call stacks of allocations while on (main thread; the first 512 distinct stacks).
void TraceSites(bool on);
// Prints the `top` most frequent stacks as object+offset lists (for addr2line -f -C -i -e OBJECT).
void PrintSites(std::FILE* out, int top);

} // namespace bench_alloc
