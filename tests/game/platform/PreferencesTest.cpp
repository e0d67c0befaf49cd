/*
 * Checks that preference values come back under the type they were stored with, outlive the store
 * object, and survive damage to the file as far as possible. One shared routine runs the typed
 * reads against both the in-memory and the SQLite store. The SQLite tests mostly write through a
 * store in an inner scope, let its destructor push out pending values, change the file from
 * outside, then open a second store on the same path and compare. Those scopes matter, because
 * damage done while the first store was still open could be overwritten or mixed with its pending
 * writes. Log captures start before the store they watch is opened, since opening is when damage
 * gets reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <sqlite3.h>

#include "TempFolder.h"
#include "engine/base/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/SqlitePreferences.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Both stores must behave the same for the game; the SQLite one also survives reopening.
void CheckTypedReads(Preferences& store)
{
    // One key of each type, used below both for matching reads and for mismatched ones. 0.25 has
    // an exact binary form, so the float can be compared with plain equality.
    store.SetInt("coins", 42);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "Zot");
    EXPECT_EQ(store.GetInt("coins"), 42);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(store.GetString("name"), "Zot");
    // Wrong types and missing keys give the default.
    EXPECT_EQ(store.GetInt("volume", -1), -1);
    // No conversion between number types: "coins" holds the int 42, yet a float read gives the
    // default 9.5 and not 42.0.
    EXPECT_EQ(store.GetFloat("coins", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("coins", "none"), "none");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    // A new type replaces the old one.
    store.SetString("coins", "many");
    // If the old int entry had stayed beside the new string, this would read 42 instead of the
    // default -2.
    EXPECT_EQ(store.GetInt("coins", -2), -2);
    EXPECT_EQ(store.GetString("coins"), "many");
    EXPECT_TRUE(store.HasKey("name"));
    store.DeleteKey("name");
    EXPECT_FALSE(store.HasKey("name"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("volume"));
}

// The damaged copies kept beside the store (a copy's log goes with it and is not counted).
std::size_t CorruptFilesBeside(const fs::path& file)
{
    // The folder must exist by now, as the iterator throws on a missing one.
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        const bool log = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        // rfind with position 0 is a starts-with test. "prefs.sqlite.corrupt-1" counts, while
        // "prefs.sqlite" and its own "-wal" file lack the ".corrupt-" part and do not.
        if (name.rfind(file.filename().string() + ".corrupt-", 0) == 0 && !log) {
            ++count;
        }
    }
    return count;
}

// Changes the file through its own SQLite connection, bypassing the store. Call it once the store
// is closed. A failed open ends only this helper, so the calling test carries on. The error text
// is read before the close because it belongs to the connection.
void RunSql(const fs::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

TEST(PreferencesTest, MemoryStoreReadsByType)
{
    MemoryPreferences store;
    CheckTypedReads(store);
}

// Persistence is asserted first: a store that cannot use its file still answers from memory, and
// the typed reads would then pass without touching SQLite.
TEST(PreferencesTest, SqliteStoreReadsByType)
{
    TempFolder folder;
    SqlitePreferences store(folder.Path() / "prefs.sqlite");
    ASSERT_TRUE(store.IsPersistent());
    CheckTypedReads(store);
}

// Install takes ownership and hands back the store it replaced. The raw pointer identifies the
// installed store after the move, and the second Install puts the earlier one back so that later
// tests in the process do not see this one.
TEST(PreferencesTest, InstallReplacesTheDefaultStore)
{
    auto installed = std::make_unique<MemoryPreferences>();
    Preferences* raw = installed.get();
    std::unique_ptr<Preferences> previous = Preferences::Install(std::move(installed));
    EXPECT_EQ(&Preferences::Get(), raw);
    Preferences::Get().SetInt("x", 1);
    std::unique_ptr<Preferences> back = Preferences::Install(std::move(previous));
    EXPECT_EQ(back.get(), raw);
    EXPECT_NE(&Preferences::Get(), raw);
}

TEST(PreferencesTest, ValuesSurviveReopeningWithoutExplicitSave)
{
    TempFolder folder;
    // Nothing here creates "nested", so the store has to make the missing folder itself.
    fs::path file = folder.Path() / "nested" / "prefs.sqlite";
    {
        SqlitePreferences store(file);
        store.SetInt("best", 1234);
        store.SetFloat("ratio", 1.5f);
        // SQLite turns a NaN bound as a double into NULL, so this value needs separate care to
        // come back as NaN and not as 0 or a missing key.
        store.SetFloat("odd", std::nanf(""));
        // The explicit length 16 (4 + 1 + 3 + 1 + 7) keeps the text after the NUL; without it the
        // string would end after "with". The quotes would break SQL built by pasting values
        // together.
        store.SetString("text", std::string("with\0nul 'quote'", 16));
        store.SetInt("gone", 5);
        // Flushing between the set and the delete means the delete has to undo a value already
        // handed over for writing, not just drop a pending one.
        store.Flush();
        store.DeleteKey("gone");
        store.SetInt("late", 9); // reaches the disk through the destructor
    }
    SqlitePreferences reopened(file);
    EXPECT_EQ(reopened.GetInt("best"), 1234);
    EXPECT_EQ(reopened.GetFloat("ratio"), 1.5f);
    // NaN is unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(reopened.GetFloat("odd")));
    EXPECT_EQ(reopened.GetString("text"), std::string("with\0nul 'quote'", 16));
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetInt("late"), 9);
}

// The order of pending changes must hold on disk. Were the wipe applied after the last set, "c"
// would vanish; were it dropped, "a" and "b" would return.
TEST(PreferencesTest, DeleteAllThenSetKeepsOnlyNewValues)
{
    TempFolder folder;
    fs::path file = folder.Path() / "prefs.sqlite";
    {
        SqlitePreferences store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.Save();
        store.DeleteAll();
        store.SetInt("c", 3);
    }
    SqlitePreferences reopened(file);
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_EQ(reopened.GetInt("c"), 3);
}

TEST(PreferencesTest, UnsavedValuesAreNotOnDiskBeforeAFlush)
{
    TempFolder folder;
    fs::path file = folder.Path() / "prefs.sqlite";
    SqlitePreferences store(file);
    store.SetInt("pending", 1);
    {
        // A second store on the same path shows what the file holds, while the first still has the
        // value pending. It closes before the save below.
        SqlitePreferences other(file);
        EXPECT_FALSE(other.HasKey("pending"));
    }
    store.Save();
    SqlitePreferences other(file);
    EXPECT_EQ(other.GetInt("pending"), 1);
}

TEST(PreferencesTest, DamagedStoreIsKeptAsideAndReplacedWithWhatCouldBeRead)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        // Nothing at all can be read back; otherwise an unpredictable part of the rows survives.
        bool nothingReadable;
    };
    // The 60-byte cut falls inside SQLite's 100-byte file header, so no row can be reached. The
    // half cut and the zeroed pages leave the header in place, and what survives depends on the
    // page layout.
    const Case cases[] = {
        {"garbage",
         [](const fs::path& file) {
             std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a store at all, just text";
         },
         true},
        {"cut to 60 bytes", [](const fs::path& file) { fs::resize_file(file, 60); }, true},
        {"cut in half", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }, false},
        {"zeroed pages",
         [](const fs::path& file) {
             // Opening for both reading and writing keeps the rest of the file; output mode alone
             // would empty it.
             std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
             // Bytes 4096 to 12287 are blanked. With SQLite's default 4096-byte pages those are
             // pages 2 and 3, leaving the header and schema on page 1 intact.
             out.seekp(4096);
             std::string zeros(8192, '\0');
             out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
         },
         false},
        {"other table layout",
         [](const fs::path& file) {
             // The file stays a valid database with a table of the expected name, so only the
             // columns reveal that it cannot be used.
             RunSql(file, "DROP TABLE preferences; CREATE TABLE preferences (key TEXT, other INTEGER)");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::path file = folder.Path() / "prefs.sqlite";
        {
            SqlitePreferences store(file);
            // Enough rows for several pages, so cutting the file loses some.
            for (int i = 0; i < 300; ++i) {
                // The value repeats the number in the key, so a rescued row can be checked by
                // itself: "k17" must read 17.
                store.SetInt("k" + std::to_string(i), i);
                store.SetString("s" + std::to_string(i), std::string(40, 'x'));
            }
        }
        c.damage(file);
        int kept = 0;
        {
            engine::LogCapture capture(engine::LogLevel::Error);
            SqlitePreferences store(file);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.LostValues());
            EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1);
            EXPECT_EQ(CorruptFilesBeside(file), 1u);
            for (int i = 0; i < 300; ++i) {
                const std::string key = "k" + std::to_string(i);
                // A missing key is accepted, a wrong value is not.
                if (store.HasKey(key)) {
                    EXPECT_EQ(store.GetInt(key, -1), i);
                    ++kept;
                }
            }
            if (c.nothingReadable) {
                EXPECT_EQ(kept, 0);
            }
            store.SetInt("fresh", 1);
        }
        engine::LogCapture again(engine::LogLevel::Error);
        SqlitePreferences reopened(file);
        EXPECT_EQ(again.Records().size(), 0u);
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        int keptAfter = 0;
        for (int i = 0; i < 300; ++i) {
            keptAfter += reopened.HasKey("k" + std::to_string(i)) ? 1 : 0;
        }
        // Equal counts show that the rescued rows were written to the replacement file and not
        // merely held in memory by the first store.
        EXPECT_EQ(keptAfter, kept);
        EXPECT_EQ(CorruptFilesBeside(file), 1u);
    }
}

TEST(PreferencesTest, OneUnreadableRowKeepsEveryOtherPreference)
{
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"unknown type code", "INSERT INTO preferences VALUES ('odd', 9, 1)"},
        {"value of the wrong type", "UPDATE preferences SET value = 'text' WHERE key = 'odd'"},
        {"int out of range", "UPDATE preferences SET value = 99999999999 WHERE key = 'odd'"},
        {"key that is not text", "INSERT INTO preferences VALUES (x'00ff', 0, 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::path file = folder.Path() / "prefs.sqlite";
        {
            SqlitePreferences store(file);
            store.SetInt("rated-remind", 4);
            store.SetString("randomID", "0.1234000001000002");
            store.SetInt("mute-music", 1);
            store.SetInt("daily-score-1", 880);
            store.SetString("localEconomy", "{\"advertisements\":45}");
            // The two INSERT cases bring their own bad row, while the UPDATE cases need an "odd"
            // row to spoil. Either way the file ends up with six rows, five good and one bad.
            if (std::string(c.name) != "unknown type code" && std::string(c.name) != "key that is not text") {
                store.SetInt("odd", 3);
            }
        }
        RunSql(file, c.sql);
        {
            engine::LogCapture capture(engine::LogLevel::Warning);
            SqlitePreferences store(file);
            EXPECT_EQ(capture.Records().size(), 1u);
            EXPECT_TRUE(capture.Contains("1 entry could not be read"));
            EXPECT_EQ(store.GetInt("rated-remind"), 4);
            EXPECT_EQ(store.GetString("randomID"), "0.1234000001000002");
            EXPECT_EQ(store.GetInt("mute-music"), 1);
            EXPECT_EQ(store.GetInt("daily-score-1"), 880);
            EXPECT_EQ(store.GetString("localEconomy"), "{\"advertisements\":45}");
            EXPECT_FALSE(store.HasKey("odd"));
            // A copy of the file as it was is kept beside it, bad row included.
            ASSERT_EQ(CorruptFilesBeside(file), 1u);
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((file.string() + ".corrupt-1").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* count = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM preferences", -1, &count, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        // Five good rows plus the bad one, so the copy was taken before the bad row was dropped.
        EXPECT_EQ(sqlite3_column_int(count, 0), 6);
        // The statement must go first: sqlite3_close refuses to close a connection that still has
        // one open.
        sqlite3_finalize(count);
        sqlite3_close(db);

        // The next start finds a clean store: no new line, nothing more set aside.
        engine::LogCapture again(engine::LogLevel::Warning);
        SqlitePreferences reopened(file);
        EXPECT_EQ(again.Records().size(), 0u);
        EXPECT_EQ(reopened.GetInt("rated-remind"), 4);
        EXPECT_EQ(CorruptFilesBeside(file), 1u);
    }
}

// SQLite accepts a zero-length file as an empty database, so nothing is logged or set aside.
// LostValues is still true on that first open, and turns false once a store with content is
// reopened.
TEST(PreferencesTest, AnEmptyFileLeftByAKillIsANewStore)
{
    TempFolder folder;
    fs::path file = folder.Path() / "prefs.sqlite";
    std::ofstream(file, std::ios::binary | std::ios::trunc).flush();
    engine::LogCapture capture(engine::LogLevel::Warning);
    {
        SqlitePreferences store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.LostValues()) << "an absent key says nothing about the player";
        store.SetInt("rated", 0);
    }
    SqlitePreferences reopened(file);
    EXPECT_TRUE(reopened.HasKey("rated"));
    EXPECT_FALSE(reopened.LostValues());
    EXPECT_EQ(capture.Records().size(), 0u);
    EXPECT_EQ(CorruptFilesBeside(file), 0u);
}

TEST(PreferencesTest, SecondDamageGetsItsOwnAsideName)
{
    TempFolder folder;
    fs::path file = folder.Path() / "prefs.sqlite";
    engine::LogCapture capture(engine::LogLevel::Error);
    // Round 0 yields "corrupt-1" and a fresh store, which closes at the end of the loop body.
    // Round 1 spoils that one and must yield "corrupt-2" without overwriting the first copy.
    for (int round = 0; round < 2; ++round) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "junk junk junk";
        SqlitePreferences store(file);
    }
    EXPECT_TRUE(fs::exists(folder.Path() / "prefs.sqlite.corrupt-1"));
    EXPECT_TRUE(fs::exists(folder.Path() / "prefs.sqlite.corrupt-2"));
}

TEST(PreferencesTest, UnusableLocationKeepsValuesInMemory)
{
    TempFolder folder;
    fs::path blocker = folder.Path() / "file";
    std::ofstream(blocker) << "x";
    engine::LogCapture capture(engine::LogLevel::Error);
    // The store's folder would have to be inside a plain file.
    SqlitePreferences store(blocker / "prefs.sqlite");
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("a", 3);
    EXPECT_EQ(store.GetInt("a"), 3);
    store.Save();
    // Only a lower bound, leaving room for the save to log as well as the open.
    EXPECT_GE(capture.CountLevel(engine::LogLevel::Error), 1);
}

TEST(PreferencesTest, BusyStoreIsNeverMovedAside)
{
    TempFolder folder;
    fs::path file = folder.Path() / "prefs.sqlite";
    {
        SqlitePreferences store(file);
        store.SetInt("keep", 11);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // Holds the write lock from a separate connection for as long as the blocked store lives. A
    // lock must not be mistaken for damage, or a good file would be set aside.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogCapture capture(engine::LogLevel::Error);
        SqlitePreferences blocked(file);
        // The store's log lets it read while the other copy holds the file for writing.
        EXPECT_TRUE(blocked.IsPersistent());
        EXPECT_EQ(blocked.GetInt("keep"), 11);
        EXPECT_EQ(CorruptFilesBeside(file), 0u);
        EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0);
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    SqlitePreferences reopened(file);
    EXPECT_EQ(reopened.GetInt("keep"), 11);
}
