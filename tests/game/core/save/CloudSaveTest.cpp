#include "SaveFixture.h"

#include "engine/base/Log.h"
#include "platform/cloud_save/CloudSaveLocal.h"
#include "platform/cloud_save/CloudSaveService.h"
#include "support/TestDriver.h"

#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>

namespace tz {
namespace {

using platform::CloudSave;
using platform::CloudSaveLocal;
using platform::CloudSavePersistence;

// Two devices sharing one cloud store, each with its own local store; the test sets the clock. Each device
// commits on its own writer thread: a device's start and each of its saves are on disk before the test goes
// on, as a real cloud has a save before another device asks.
class TwoDevices : public ::testing::Test {
protected:
    std::unique_ptr<CloudSaveLocal> Device(const std::string& name)
    {
        CloudSaveLocal::Options options;
        options.localPath = folder.File(name + "-local.db");
        options.cloudPath = folder.File("cloud.db");
        options.deviceId = name;
        options.clock = [this] { return now; };
        auto device = std::make_unique<CloudSaveLocal>(options);
        device->CreateInt("latest", CloudSavePersistence::Latest, 0, 0);
        device->CreateInt("highest", CloudSavePersistence::Highest, 0, 0);
        device->CreateBool("flag", CloudSavePersistence::Highest, false, false);
        device->CreateText("text", CloudSavePersistence::Latest, "x", "x");
        device->CreateCurrency("stars", 0, false);
        device->Initialise(true, true, false);
        device->Pump();
        device->Flush();
        return device;
    }

    // Saves the device's values into the cloud copy and waits until they are on disk.
    static void Save(CloudSave& device)
    {
        device.Save();
        device.Flush();
    }

    // Loads and merges the cloud copy, delivering the load event.
    static bool Load(CloudSave& device)
    {
        bool result = false;
        int id = device.AddLoadCompleteListener([&](bool success) { result = success; });
        device.Load();
        device.Pump();
        device.RemoveLoadCompleteListener(id);
        return result;
    }

    // A earns 50 stars and both devices see them; then both spend the same 50 while apart (at 20 s).
    void SpendTheSameStarsApart(CloudSave& a, CloudSave& b)
    {
        now = 10'000;
        a.SetCurrency("stars", 50);
        Save(a);
        ASSERT_TRUE(Load(b));
        now = 20'000;
        a.SetCurrency("stars", 0);
        b.SetCurrency("stars", 0);
    }

    TempDir folder;
    std::int64_t now = 1000;
};

TEST_F(TwoDevices, MergeKeepsNewerLatestLargerHighestAndSumsCurrency)
{
    auto a = Device("A");
    auto b = Device("B");

    now = 100'000;
    a->SetInt("latest", 1);
    a->SetInt("highest", 50);
    a->SetBool("flag", true);
    a->SetCurrency("stars", 100);
    Save(*a);

    ASSERT_TRUE(Load(*b));
    EXPECT_EQ(b->GetInt("latest", -1), 1);
    EXPECT_EQ(b->GetCurrency("stars", -1), 100);

    now = 200'000;
    b->SetInt("latest", 2);
    b->SetInt("highest", 10);
    b->SetBool("flag", false);
    b->SetCurrency("stars", 70); // spent 30 on B
    Save(*b);

    now = 300'000;
    a->SetText("text", "a");
    a->SetCurrency("stars", 80); // spent 20 on A, unaware of B
    ASSERT_TRUE(Load(*a));

    EXPECT_EQ(a->GetInt("latest", -1), 2);      // B's write is newer
    EXPECT_EQ(a->GetText("text", ""), "a");     // A's write is newer
    EXPECT_EQ(a->GetInt("highest", -1), 50);    // the larger value
    EXPECT_TRUE(a->GetBool("flag", false));     // a set flag beats a cleared one
    EXPECT_EQ(a->GetCurrency("stars", -1), 50); // +100 - 20 on A, -30 on B

    Save(*a);
    ASSERT_TRUE(Load(*b));
    EXPECT_EQ(b->GetCurrency("stars", -1), 50);
    EXPECT_EQ(b->GetText("text", ""), "a");
    EXPECT_EQ(b->GetInt("highest", -1), 50);
    EXPECT_TRUE(b->GetBool("flag", false));
}

TEST_F(TwoDevices, CurrencyNeverGoesBelowZeroAndLaterEarningsCount)
{
    auto a = Device("A");
    auto b = Device("B");
    SpendTheSameStarsApart(*a, *b);
    Save(*b);
    ASSERT_TRUE(Load(*a));
    EXPECT_EQ(a->GetCurrency("stars", -1), 0);

    now = 30'000;
    a->SetCurrency("stars", a->GetCurrency("stars", 0) + 10);
    EXPECT_EQ(a->GetCurrency("stars", -1), 10);
    Save(*a);
    ASSERT_TRUE(Load(*b));
    EXPECT_EQ(b->GetCurrency("stars", -1), 10);

    a->SetCurrency("stars", -5);
    EXPECT_EQ(a->GetCurrency("stars", -1), 0);
}

TEST_F(TwoDevices, EarningsAfterASpendingRaceSurviveLaterRoundsOnBothDevices)
{
    auto a = Device("A");
    auto b = Device("B");
    SpendTheSameStarsApart(*a, *b);
    // A saves first, then B.
    Save(*a);
    Save(*b);

    // B earns 10 after the race.
    now = 30'000;
    b->SetCurrency("stars", b->GetCurrency("stars", 0) + 10);
    EXPECT_EQ(b->GetCurrency("stars", -1), 10);

    ASSERT_TRUE(Load(*b));
    EXPECT_EQ(b->GetCurrency("stars", -1), 10);
    Save(*b);
    ASSERT_TRUE(Load(*a));
    EXPECT_EQ(a->GetCurrency("stars", -1), 10);

    // Two more rounds of loads and saves on both devices, with one more earning on A.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        now += 10'000;
        if (round == 1) {
            a->SetCurrency("stars", a->GetCurrency("stars", 0) + 5);
        }
        const int expected = round == 0 ? 10 : 15;
        Save(*a);
        ASSERT_TRUE(Load(*b));
        Save(*b);
        ASSERT_TRUE(Load(*a));
        Save(*a);
        ASSERT_TRUE(Load(*b));
        EXPECT_EQ(a->GetCurrency("stars", -1), expected);
        EXPECT_EQ(b->GetCurrency("stars", -1), expected);
    }

    // A restart of B keeps the same balance from its own store.
    b.reset();
    auto again = Device("B");
    EXPECT_EQ(again->GetCurrency("stars", -1), 15);
}

TEST_F(TwoDevices, HugeStoredStarChangesNeverOverflowTheBalance)
{
    // In memory: the counter's sum holds at the 64-bit limit instead of overflowing.
    platform::CloudSaveRecord record;
    record.kind = platform::CloudSaveKind::Currency;
    record.deltas["A"] = {std::numeric_limits<std::int64_t>::max(), 1};
    record.deltas["B"] = {1, 1};
    EXPECT_EQ(record.CurrencyTotal(), std::numeric_limits<std::int64_t>::max());
    platform::CloudSaveRecord other = record;
    other.deltas["C"] = {std::numeric_limits<std::int64_t>::max(), 2};
    other.deltas["D"] = {std::numeric_limits<std::int64_t>::min(), 2};
    platform::CloudSaveRecord merged = platform::CloudSaveData::MergeRecords(record, other, "A", 3);
    EXPECT_GE(merged.CurrencyTotal(), 0);

    // From the cloud store: such a row was not written by the game and is set aside as damaged.
    auto a = Device("A");
    now = 5'000;
    a->SetCurrency("stars", 20);
    Save(*a);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder.File("cloud.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO deltas(key, device, amount, write_time) VALUES"
                           " ('stars', 'X', 9223372036854775807, 6000), ('stars', 'Y', 1, 6000);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    engine::LogCapture log(engine::LogLevel::Error);
    auto b = Device("B");
    EXPECT_TRUE(log.Contains("impossible amount"));
    EXPECT_TRUE(Load(*b));
    EXPECT_EQ(b->GetCurrency("stars", -1), 21); // A's 20 and Y's 1; X's row is gone
    EXPECT_TRUE(std::filesystem::exists(folder.File("cloud.db.damaged-1")));
}

TEST_F(TwoDevices, AnEmptyStoreFileLeftByAKillStartsAsANewStoreQuietly)
{
    // A kill during the very first write leaves both files empty.
    std::ofstream(folder.File("A-local.db"), std::ios::binary | std::ios::trunc).flush();
    std::ofstream(folder.File("cloud.db"), std::ios::binary | std::ios::trunc).flush();

    engine::LogCapture log(engine::LogLevel::Warning);
    auto a = Device("A");
    now = 5'000;
    a->SetInt("highest", 3);
    Save(*a);
    EXPECT_TRUE(Load(*a));
    EXPECT_EQ(log.Records().size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder.File("A-local.db.damaged-1")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("cloud.db.damaged-1")));

    a.reset();
    auto restarted = Device("A");
    EXPECT_EQ(restarted->GetInt("highest", -1), 3);
}

TEST_F(TwoDevices, AResetOutranksOlderWritesInTheCloud)
{
    auto a = Device("A");
    auto b = Device("B");
    now = 10'000;
    b->SetInt("highest", 5000);
    b->SetCurrency("stars", 300);
    Save(*b);

    now = 20'000;
    ASSERT_TRUE(Load(*a));
    EXPECT_EQ(a->GetInt("highest", -1), 5000);
    a->Reset("highest");
    a->Reset("stars");
    ASSERT_TRUE(Load(*a));
    EXPECT_EQ(a->GetInt("highest", -1), 0);
    EXPECT_EQ(a->GetCurrency("stars", -1), 0);

    // Once saved, the other device takes the reset too; later writes count again.
    Save(*a);
    now = 30'000;
    ASSERT_TRUE(Load(*b));
    EXPECT_EQ(b->GetInt("highest", -1), 0);
    EXPECT_EQ(b->GetCurrency("stars", -1), 0);
    b->SetInt("highest", 10);
    Save(*b);
    ASSERT_TRUE(Load(*a));
    EXPECT_EQ(a->GetInt("highest", -1), 10);
}

TEST_F(TwoDevices, LocalValuesAndDeviceIdSurviveARestart)
{
    std::string localPath = folder.File("solo-local.db");
    std::string localPathDevice;
    {
        CloudSaveLocal first({localPath, "", "", [this] { return now; }, 300.0});
        first.CreateInt("highest", CloudSavePersistence::Highest, 0, 0);
        first.CreateCurrency("stars", 0, false);
        first.SetInt("highest", 77);
        first.SetCurrency("stars", 12);
        localPathDevice = first.DeviceId();
    } // destroyed without Pump: the destructor writes what is pending
    CloudSaveLocal second({localPath, "", "", [this] { return now; }, 300.0});
    second.CreateInt("highest", CloudSavePersistence::Highest, 0, 0);
    second.CreateCurrency("stars", 0, false);
    EXPECT_EQ(second.GetInt("highest", -1), 77);
    EXPECT_EQ(second.GetCurrency("stars", -1), 12);
    EXPECT_EQ(second.DeviceId(), localPathDevice);
    EXPECT_FALSE(localPathDevice.empty());
}

// Notes are device-only texts: written with the values by the same Flush, read back after a restart and
// removed by an empty text.
TEST_F(TwoDevices, NotesAreWrittenWithTheValuesAndStayOnTheDevice)
{
    std::string localPath = folder.File("notes-local.db");
    {
        CloudSaveLocal first({localPath, "", "", [this] { return now; }, 300.0});
        first.CreateCurrency("stars", 0, false);
        first.SetCurrency("stars", 150);
        first.SetNote("receipt", "token 3");
        first.SetNote("dropped", "x");
        EXPECT_TRUE(first.Flush());
        first.SetNote("dropped", "");
        EXPECT_TRUE(first.Flush()) << "a note alone is written too";
    }
    CloudSaveLocal second({localPath, "", "", [this] { return now; }, 300.0});
    second.CreateCurrency("stars", 0, false);
    EXPECT_EQ(second.GetCurrency("stars", -1), 150);
    EXPECT_EQ(second.Note("receipt"), "token 3");
    EXPECT_EQ(second.Note("dropped"), "");
    EXPECT_FALSE(second.DeviceId().empty()) << "the notes share the meta table with the device id";
}

// A local store the disk refuses: Flush() says the values are not saved, the writer's error reaches the log
// once (from the main thread), and the values stay pending until the disk takes them again.
TEST_F(TwoDevices, ValuesTheDiskRefusesStayPendingUntilItTakesThem)
{
    std::string localPath = folder.File("refused-local.db");
    {
        CloudSaveLocal device({localPath, "", "A", [this] { return now; }, 300.0});
        device.CreateInt("highest", CloudSavePersistence::Highest, 0, 0);
        ASSERT_TRUE(device.Flush());
        // The store's file gives way to a folder of the same name, where no store can be opened.
        std::filesystem::remove(localPath);
        std::filesystem::create_directory(localPath);
        engine::LogCapture log(engine::LogLevel::Error);
        device.SetInt("highest", 12);
        device.Pump();
        device.Pump();
        EXPECT_FALSE(device.Flush());
        EXPECT_EQ(log.Count("could not be written"), 1);

        std::filesystem::remove(localPath);
        device.Pump();
        EXPECT_TRUE(device.Flush());
        EXPECT_EQ(log.Count("could not be written"), 1);
    }
    CloudSaveLocal reopened({localPath, "", "A", [this] { return now; }, 300.0});
    reopened.CreateInt("highest", CloudSavePersistence::Highest, 0, 0);
    EXPECT_EQ(reopened.GetInt("highest", -1), 12);
}

TEST_F(TwoDevices, EventsArriveOnALaterPumpAndListenersMayUnsubscribe)
{
    CloudSaveLocal device({"", "", "A", [this] { return now; }, 300.0});
    std::vector<std::string> seen;
    int initId = 0;
    initId = device.AddInitCompleteListener([&] {
        seen.push_back("init");
        device.RemoveInitCompleteListener(initId);
        device.Load();
    });
    device.AddLoadCompleteListener(
        [&](bool success) { seen.push_back(success ? "load ok" : "load failed"); });

    device.Initialise(true, true, false);
    device.SetPeriodicAutoLoad(false);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(device.IsInitialised());
    device.Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"init"}));
    device.Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"init", "load ok"}));
    now += 3'600'000;
    device.Pump();
    EXPECT_EQ(seen.size(), 2u); // periodic load is off; the init listener is gone

    CloudSaveLocal unsigned_({"", "", "B", [this] { return now; }, 300.0});
    bool result = true;
    unsigned_.AddLoadCompleteListener([&](bool success) { result = success; });
    unsigned_.Load();
    unsigned_.Pump();
    EXPECT_FALSE(result); // never initialised
}

// Ways a store file can be spoiled.
enum class Damage {
    Garbage,
    CutShort,
    WrongTypes
};

void Spoil(const std::string& path, Damage damage)
{
    switch (damage) {
    case Damage::Garbage: {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << "this is not a database, just text that took its place";
        break;
    }
    case Damage::CutShort:
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
        break;
    case Damage::WrongTypes: {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE records SET number = 'lots' WHERE key = 'coins';", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        break;
    }
    }
}

TEST_F(TwoDevices, ADamagedLocalStoreIsSetAsideAndDefaultsTakeOver)
{
    struct Case {
        const char* label;
        Damage damage;
        // What the two values read afterwards; a file cut short keeps an unpredictable part.
        std::optional<int> coins;
        std::optional<std::string> name;
    };
    for (const Case& c :
         {Case{"garbage", Damage::Garbage, 5, ""}, Case{"cut short", Damage::CutShort, {}, {}},
          Case{"wrong types", Damage::WrongTypes, 5, "kept"}}) {
        SCOPED_TRACE(c.label);
        std::string path = folder.File(std::string("damaged-") + c.label + ".db");
        {
            CloudSaveLocal before({path, "", "A", [this] { return now; }, 300.0});
            before.CreateInt("coins", CloudSavePersistence::Latest, 5, 5);
            before.CreateText("name", CloudSavePersistence::Latest, "", "");
            before.SetInt("coins", 99);
            // Enough records that cutting the file short loses tables.
            for (int i = 0; i < 300; ++i) {
                before.CreateInt("filler" + std::to_string(i), CloudSavePersistence::Highest, i, 0);
            }
            before.SetText("name", "kept");
        }
        Spoil(path, c.damage);

        engine::LogCapture log(engine::LogLevel::Error);
        CloudSaveLocal after({path, "", "A", [this] { return now; }, 300.0});
        after.CreateInt("coins", CloudSavePersistence::Latest, 5, 5);
        after.CreateText("name", CloudSavePersistence::Latest, "", "");

        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("could not be read"));
        EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
        if (c.coins) {
            EXPECT_EQ(after.GetInt("coins", -1), *c.coins);
        }
        if (c.name) {
            EXPECT_EQ(after.GetText("name", "?"), *c.name);
        }

        // The replacement store is sound: it reads back without complaint.
        after.SetInt("coins", 7);
        after.Flush();
        engine::LogCapture again(engine::LogLevel::Error);
        CloudSaveLocal reopened({path, "", "A", [this] { return now; }, 300.0});
        reopened.CreateInt("coins", CloudSavePersistence::Latest, 5, 5);
        EXPECT_EQ(again.Records().size(), 0u);
        EXPECT_EQ(reopened.GetInt("coins", -1), 7);
    }
}

TEST_F(TwoDevices, ADamagedCloudStoreFailsTheLoadAndKeepsLocalValues)
{
    auto a = Device("A");
    now = 5'000;
    a->SetInt("highest", 42);
    Save(*a);
    Spoil(folder.File("cloud.db"), Damage::Garbage);

    engine::LogCapture log(engine::LogLevel::Error);
    EXPECT_FALSE(Load(*a));
    EXPECT_TRUE(log.Contains("could not be read"));
    EXPECT_TRUE(std::filesystem::exists(folder.File("cloud.db.damaged-1")));
    EXPECT_EQ(a->GetInt("highest", -1), 42);

    // The replaced cloud copy works again.
    Save(*a);
    auto b = Device("B");
    EXPECT_TRUE(Load(*b));
    EXPECT_EQ(b->GetInt("highest", -1), 42);
}

// The change counter in a SQLite file's header, which every commit to it raises.
std::uint32_t CommitCount(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char header[28] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    return static_cast<std::uint32_t>(header[24]) << 24 | static_cast<std::uint32_t>(header[25]) << 16 |
           static_cast<std::uint32_t>(header[26]) << 8 | header[27];
}

// A save whose merge changes nothing in the cloud copy commits nothing; any change is still written.
TEST_F(TwoDevices, ASaveThatChangesNothingLeavesTheCloudStoreAlone)
{
    auto a = Device("A");
    auto b = Device("B");
    now = 5'000;
    a->SetInt("highest", 42);
    a->SetCurrency("stars", 30);
    Save(*a);
    const std::uint32_t saved = CommitCount(folder.File("cloud.db"));
    Save(*a);
    ASSERT_TRUE(Load(*b));
    Save(*b);
    EXPECT_EQ(CommitCount(folder.File("cloud.db")), saved);

    now = 6'000;
    b->SetCurrency("stars", 20);
    Save(*b);
    EXPECT_GT(CommitCount(folder.File("cloud.db")), saved);
    ASSERT_TRUE(Load(*a));
    EXPECT_EQ(a->GetCurrency("stars", -1), 20);
    EXPECT_EQ(a->GetInt("highest", -1), 42);
}

// Each device keeps its stores open between calls: when one device sets the shared cloud store aside,
// the other must write to the fresh file, never into the damaged one it still has open.
TEST_F(TwoDevices, AfterOneDeviceSetsTheCloudStoreAsideTheOtherWritesTheFreshOne)
{
    auto a = Device("A");
    auto b = Device("B");
    now = 5'000;
    a->SetInt("highest", 42);
    Save(*a);
    ASSERT_TRUE(Load(*b));
    Spoil(folder.File("cloud.db"), Damage::Garbage);

    {
        engine::LogCapture log(engine::LogLevel::Error);
        EXPECT_FALSE(Load(*a));
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    }
    Save(*a);
    const std::uintmax_t asideSize = std::filesystem::file_size(folder.File("cloud.db.damaged-1"));

    now = 6'000;
    engine::LogCapture log(engine::LogLevel::Error);
    b->SetText("text", "from B");
    Save(*b);
    EXPECT_TRUE(Load(*a));
    EXPECT_EQ(a->GetText("text", ""), "from B");
    EXPECT_EQ(a->GetInt("highest", -1), 42);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.File("cloud.db.damaged-2")));
    EXPECT_EQ(std::filesystem::file_size(folder.File("cloud.db.damaged-1")), asideSize);
}

using CloudSaveFrameTest = SaveFixture;

TEST_F(CloudSaveFrameTest, TheFrameDeliversEventsAndQuitWritesTheLocalCopy)
{
    TestDriver driver;
    driver.engine().Service<platform::CloudSaveService>();
    cloud->script.initPumps = 2;
    int inits = 0;
    cloud->AddInitCompleteListener([&] { ++inits; });
    cloud->Initialise(true, true, true);
    driver.Step(1);
    EXPECT_EQ(inits, 0);
    driver.Step(1);
    EXPECT_EQ(inits, 1);

    cloud->script.load = FakeCloudSave::Answer::Never;
    bool loaded = false;
    cloud->AddLoadCompleteListener([&](bool) { loaded = true; });
    cloud->Load();
    driver.Step(30);
    EXPECT_FALSE(loaded);

    int writes = cloud->localWrites;
    SaveManager::highscore.SetValue(10);
    driver.engine().BroadcastApplicationQuit();
    EXPECT_EQ(cloud->localWrites, writes + 1);
}

} // namespace
} // namespace tz
