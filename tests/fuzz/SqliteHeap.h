#pragma once

// SQLite's memory in the store harnesses: blocks of a few sizes kept on free lists and handed out again,
// so that each of the many small allocations SQLite makes for every connection, statement and parse
// costs no trip through the sanitizer's allocator (a stack trace, a fill, the quarantine and fresh
// pages each time). What the sanitizer still sees:
// - the bytes outside what SQLite asked for, and every block on a free list, are poisoned, so our code
//   reading a value SQLite has freed or past its end is reported as before (a freed block is handed out
//   again only after the other free blocks of its size, so it stays poisoned a while);
// - a store that leaves SQLite memory behind (a connection or statement never closed) is caught by
//   LeakCheck at the end of each input instead of by the leak checker, which cannot see into the blocks.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sanitizer/asan_interface.h>
#include <sqlite3.h>

namespace fuzz {

class SqliteHeap {
public:
    // Makes this SQLite's allocator. False when SQLite is already in use (a test program that opened a
    // store before installing the in-memory files): SQLite then keeps its own.
    static bool Install()
    {
        static sqlite3_mem_methods methods{&Malloc, &Free, &Realloc, &Size, &Roundup, &Init, &Shutdown, nullptr};
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }

    // Blocks SQLite holds now.
    static std::size_t Live() { return State().live; }

    // Aborts at the end of its scope when SQLite holds more blocks than at its start (only of use once
    // Install succeeded).
    class LeakCheck {
    public:
        LeakCheck() : start(Live()) {}
        ~LeakCheck()
        {
            if (Live() > start) {
                std::fprintf(stderr, "SQLite memory left behind by this input: %zu blocks\n", Live() - start);
                std::abort();
            }
        }
        LeakCheck(const LeakCheck&) = delete;
        LeakCheck& operator=(const LeakCheck&) = delete;

    private:
        std::size_t start;
    };

private:
    // Before each block: the size asked for and its size class (or `large` when it came from malloc); on a
    // free list, the next block of the list in place of the size.
    struct Header {
        std::size_t size;
        std::size_t sizeClass;
    };
    static constexpr std::size_t headerSize = 16;
    static_assert(sizeof(Header) <= headerSize);
    // Size classes are powers of two from 16 bytes to 64 MB; larger requests go to malloc and back. Blocks
    // of up to a quarter of a slab are cut from slabs; larger ones (a damaged file can make SQLite read a
    // value of megabytes) are allocated one by one, and kept on their free list like the others.
    static constexpr std::size_t smallestLog = 4;
    static constexpr std::size_t classes = 23;
    static constexpr std::size_t large = classes;
    static constexpr std::size_t slabSize = std::size_t{1} << 20;

    // A list of free blocks, oldest first; the links lie in the blocks, so that handing blocks out and
    // taking them back allocates nothing (libFuzzer looks for a leak after any input that allocates more
    // than it frees).
    struct FreeList {
        char* first = nullptr;
        char* last = nullptr;
    };
    struct Heap {
        FreeList free[classes];
        // Everything taken from malloc, kept for the life of the process.
        std::vector<char*> slabs;
        std::vector<char*> blocks;
        char* slabNext = nullptr;
        char* slabEnd = nullptr;
        std::size_t live = 0;
    };
    static Heap& State()
    {
        static Heap* heap = new Heap();
        return *heap;
    }

    static std::size_t ClassOf(std::size_t size)
    {
        std::size_t c = 0;
        while (c < classes && (std::size_t{1} << (smallestLog + c)) < size) {
            ++c;
        }
        return c;
    }
    static std::size_t ClassSize(std::size_t c) { return std::size_t{1} << (smallestLog + c); }

    static Header ReadHeader(char* block)
    {
        Header header;
        ASAN_UNPOISON_MEMORY_REGION(block, headerSize);
        std::memcpy(&header, block, sizeof header);
        ASAN_POISON_MEMORY_REGION(block, headerSize);
        return header;
    }
    static void WriteHeader(char* block, Header header)
    {
        ASAN_UNPOISON_MEMORY_REGION(block, headerSize);
        std::memcpy(block, &header, sizeof header);
        ASAN_POISON_MEMORY_REGION(block, headerSize);
    }

    // A block of class `c` (header included), from its free list or carved from a slab.
    static char* Take(std::size_t c)
    {
        Heap& heap = State();
        if (char* block = heap.free[c].first) {
            heap.free[c].first = reinterpret_cast<char*>(ReadHeader(block).size);
            if (heap.free[c].first == nullptr) {
                heap.free[c].last = nullptr;
            }
            return block;
        }
        const std::size_t span = headerSize + ClassSize(c);
        if (ClassSize(c) > slabSize / 4) {
            char* block = static_cast<char*>(std::malloc(span));
            if (block != nullptr) {
                ASAN_POISON_MEMORY_REGION(block, span);
                heap.blocks.push_back(block);
            }
            return block;
        }
        if (heap.slabNext == nullptr || static_cast<std::size_t>(heap.slabEnd - heap.slabNext) < span) {
            // What is left of the slab is too small for this class: it goes to the free lists of smaller ones.
            while (heap.slabNext != nullptr) {
                std::size_t left = static_cast<std::size_t>(heap.slabEnd - heap.slabNext);
                if (left < headerSize + ClassSize(0)) {
                    break;
                }
                std::size_t fit = classes;
                while (fit > 0 && headerSize + ClassSize(fit - 1) > left) {
                    --fit;
                }
                Release(heap.slabNext, fit - 1);
                heap.slabNext += headerSize + ClassSize(fit - 1);
            }
            char* slab = static_cast<char*>(std::malloc(slabSize));
            if (slab == nullptr) {
                return nullptr;
            }
            ASAN_POISON_MEMORY_REGION(slab, slabSize);
            heap.slabs.push_back(slab);
            heap.slabNext = slab;
            heap.slabEnd = slab + slabSize;
        }
        char* block = heap.slabNext;
        heap.slabNext += span;
        return block;
    }

    static void* Malloc(int bytes)
    {
        if (bytes <= 0) {
            return nullptr;
        }
        const auto size = static_cast<std::size_t>(bytes);
        const std::size_t c = ClassOf(size);
        char* block = c == large ? static_cast<char*>(std::malloc(headerSize + size)) : Take(c);
        if (block == nullptr) {
            return nullptr;
        }
        WriteHeader(block, {size, c});
        ASAN_UNPOISON_MEMORY_REGION(block + headerSize, size);
        ++State().live;
        return block + headerSize;
    }
    static void Free(void* memory)
    {
        if (memory == nullptr) {
            return;
        }
        char* block = static_cast<char*>(memory) - headerSize;
        const Header header = ReadHeader(block);
        --State().live;
        if (header.sizeClass == large) {
            std::free(block);
            return;
        }
        ASAN_POISON_MEMORY_REGION(block + headerSize, ClassSize(header.sizeClass));
        Release(block, header.sizeClass);
    }
    // Puts a block of class `c` at the end of its free list.
    static void Release(char* block, std::size_t c)
    {
        FreeList& list = State().free[c];
        WriteHeader(block, {0, c});
        if (list.last != nullptr) {
            WriteHeader(list.last, {reinterpret_cast<std::size_t>(block), c});
        } else {
            list.first = block;
        }
        list.last = block;
    }
    static void* Realloc(void* memory, int bytes)
    {
        void* moved = Malloc(bytes);
        if (moved != nullptr && memory != nullptr) {
            const std::size_t old = ReadHeader(static_cast<char*>(memory) - headerSize).size;
            std::memcpy(moved, memory, std::min(old, static_cast<std::size_t>(bytes)));
            Free(memory);
        }
        return moved;
    }
    static int Size(void* memory)
    {
        return memory == nullptr ? 0
                                 : static_cast<int>(ReadHeader(static_cast<char*>(memory) - headerSize).size);
    }
    static int Roundup(int bytes) { return (bytes + 7) & ~7; }
    static int Init(void*) { return SQLITE_OK; }
    static void Shutdown(void*) {}
};

} // namespace fuzz
