// The fuzz harnesses' SQLite allocator: SQLite works on it with values of every size, blocks keep their
// contents through a resize, freed blocks are handed out oldest first, and memory left behind is caught.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "fuzz/SqliteHeap.h"

namespace {

// SQLite in this program runs on the harnesses' allocator from the first test on.
void UseHeap()
{
    static const bool installed = fuzz::SqliteHeap::Install() && sqlite3_initialize() == SQLITE_OK;
    ASSERT_TRUE(installed);
}

std::string Pattern(std::size_t size, char seed)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(seed + static_cast<char>(i * 7 % 251));
    }
    return bytes;
}

TEST(SqliteHeapTest, StoreRoundTripsValuesOfEverySizeAndGivesEveryBlockBack)
{
    UseHeap();
    const std::size_t before = fuzz::SqliteHeap::Live();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, v BLOB)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Small blocks, the largest cut from a slab, and blocks of their own.
        const std::vector<std::size_t> sizes = {1, 17, 4096, 200000, 300000, 3000000};
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?1, ?2)", -1, &insert, nullptr), SQLITE_OK);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const std::string value = Pattern(sizes[i], static_cast<char>(i));
            sqlite3_bind_int64(insert, 1, static_cast<sqlite3_int64>(i));
            sqlite3_bind_blob(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE) << sizes[i];
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_stmt* select = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT id, v FROM t ORDER BY id", -1, &select, nullptr), SQLITE_OK);
        std::size_t rows = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            const auto id = static_cast<std::size_t>(sqlite3_column_int64(select, 0));
            const auto* data = static_cast<const char*>(sqlite3_column_blob(select, 1));
            const std::string value(data, static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
            EXPECT_EQ(value, Pattern(sizes[id], static_cast<char>(id))) << sizes[id];
            ++rows;
        }
        sqlite3_finalize(select);
        EXPECT_EQ(rows, sizes.size());
        EXPECT_GT(fuzz::SqliteHeap::Live(), before);
        sqlite3_close(db);
    }
    EXPECT_EQ(fuzz::SqliteHeap::Live(), before);
}

TEST(SqliteHeapTest, ResizeKeepsTheBytesThatFitAndSizeIsWhatWasAskedFor)
{
    UseHeap();
    struct Case {
        int from;
        int to;
    };
    // Within a class, up and down across classes, from a slab block to one of its own and back, and to a
    // size beyond the classes (plain malloc).
    for (const Case c : {Case{10, 12}, Case{10, 100}, Case{100, 10}, Case{5000, 400000}, Case{400000, 3000},
                         Case{3000, 67200000}}) {
        auto* block = static_cast<char*>(sqlite3_malloc(c.from));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(sqlite3_msize(block), static_cast<sqlite3_uint64>((c.from + 7) & ~7));
        const std::string bytes = Pattern(static_cast<std::size_t>(c.from), 3);
        std::copy(bytes.begin(), bytes.end(), block);
        auto* moved = static_cast<char*>(sqlite3_realloc(block, c.to));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(sqlite3_msize(moved), static_cast<sqlite3_uint64>((c.to + 7) & ~7));
        const auto kept = static_cast<std::size_t>(std::min(c.from, c.to));
        EXPECT_EQ(std::string(moved, kept), bytes.substr(0, kept)) << c.from << " -> " << c.to;
        sqlite3_free(moved);
    }
}

TEST(SqliteHeapTest, FreedBlocksAreHandedOutAgainOldestFirst)
{
    UseHeap();
    // A class no other test uses, so that its free list holds only these blocks.
    void* first = sqlite3_malloc(1 << 19);
    void* second = sqlite3_malloc(1 << 19);
    ASSERT_NE(first, second);
    sqlite3_free(first);
    sqlite3_free(second);
    void* again = sqlite3_malloc(1 << 19);
    void* next = sqlite3_malloc(1 << 19);
    EXPECT_EQ(again, first);
    EXPECT_EQ(next, second);
    sqlite3_free(again);
    sqlite3_free(next);
}

TEST(SqliteHeapDeathTest, MemoryLeftBehindEndsTheInput)
{
    UseHeap();
    {
        // Memory freed within the scope passes.
        const fuzz::SqliteHeap::LeakCheck check;
        sqlite3_free(sqlite3_malloc(64));
    }
    EXPECT_DEATH(
        {
            const fuzz::SqliteHeap::LeakCheck check;
            (void)sqlite3_malloc(64);
        },
        "SQLite memory left behind by this input: 1 blocks");
}

} // namespace
