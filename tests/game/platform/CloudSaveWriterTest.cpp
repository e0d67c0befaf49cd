#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "KillWhileSaving.h"
#include "TempFolder.h"
#include "platform/cloud_save/CloudSaveLocal.h"
#include "platform/cloud_save/CloudSaveStore.h"
#include "platform/cloud_save/CloudSaveWriter.h"

namespace {

using platform::CloudSaveData;
using platform::CloudSaveWriter;

// One commit as the stores saw it.
struct Commit {
    bool cloud = false;
    // The value of "k" it wrote (-1: none).
    std::int64_t value = -1;
    // The keys it wrote.
    std::vector<std::string> keys;
};

// Stores that record their commits and can be held up, slowed down or made to fail, for a writer under
// test. A held commit waits for Release(), or five seconds, so that a writer that wrongly waits fails the
// test instead of hanging it.
class SlowStores {
public:
    CloudSaveWriter::Commits Commits()
    {
        CloudSaveWriter::Commits commits;
        commits.local = [this](const CloudSaveData& data, const std::vector<std::string>& keys,
                               const CloudSaveWriter::Meta&) { return Take(false, data, keys); };
        commits.cloud = [this](const CloudSaveData& copy) { return Take(true, copy, {}); };
        return commits;
    }
    void Hold()
    {
        std::lock_guard<std::mutex> lock(mutex);
        held = true;
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            held = false;
        }
        changed.notify_all();
    }
    // Waits until a commit has started (and is held, when holding).
    void AwaitStart()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return started > 0; });
    }
    std::vector<Commit> Done()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return done;
    }
    int Finished()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(done.size());
    }

    // Each commit takes this long.
    std::chrono::milliseconds delay{0};
    // The next this many local commits fail; a negative count throws once instead.
    int failures = 0;

private:
    bool Take(bool cloud, const CloudSaveData& data, const std::vector<std::string>& keys)
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++started;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return !held; });
        if (!cloud && failures < 0) {
            failures = 0;
            throw std::runtime_error("out of room");
        }
        if (!cloud && failures > 0) {
            --failures;
            return false;
        }
        lock.unlock();
        std::this_thread::sleep_for(delay);
        lock.lock();
        const platform::CloudSaveRecord* k = data.Find("k");
        done.push_back({cloud, k ? k->number : -1, cloud ? std::vector<std::string>{} : keys});
        return true;
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    int started = 0;
    std::vector<Commit> done;
};

CloudSaveData WithK(std::int64_t value)
{
    CloudSaveData data;
    data.records["k"].number = value;
    return data;
}

// The main thread hands states over while a commit is held: it never waits, and what reaches the stores is
// in order (never an older value after a newer one), the newest state last, and a cloud copy only after the
// local values handed over before it.
TEST(CloudSaveWriterTest, HandOversDoNotWaitAndLandInOrder)
{
    SlowStores stores;
    stores.Hold();
    {
        CloudSaveWriter writer(stores.Commits());
        writer.HandLocal(WithK(1), {"k"}, {});
        stores.AwaitStart();
        std::vector<std::int64_t> cloudAfter;
        for (std::int64_t value = 2; value <= 40; ++value) {
            writer.HandLocal(WithK(value), {"k"}, {{"device", "a"}});
            if (value % 10 == 0) {
                writer.HandCloud(WithK(value));
                cloudAfter.push_back(value);
            }
        }
        EXPECT_EQ(stores.Finished(), 0) << "a hand-over waited for the held commit";
        EXPECT_TRUE(writer.CloudPending());
        stores.Release();
        EXPECT_TRUE(writer.Wait());
        EXPECT_FALSE(writer.CloudPending());

        const std::vector<Commit> done = stores.Done();
        ASSERT_FALSE(done.empty());
        std::int64_t lastLocal = 0;
        std::int64_t lastCloud = 0;
        for (const Commit& commit : done) {
            if (commit.cloud) {
                EXPECT_GT(commit.value, lastCloud);
                EXPECT_GE(lastLocal, commit.value) << "a cloud copy went ahead of the local values before it";
                lastCloud = commit.value;
            } else {
                EXPECT_GT(commit.value, lastLocal);
                lastLocal = commit.value;
            }
        }
        EXPECT_EQ(lastLocal, 40);
        EXPECT_EQ(lastCloud, 40);
    }
}

// Destroying the writer (the app's quit) commits everything handed over first, however slow the stores.
TEST(CloudSaveWriterTest, DestroyingTheWriterCommitsEverythingHandedOver)
{
    SlowStores stores;
    stores.delay = std::chrono::milliseconds(30);
    {
        CloudSaveWriter writer(stores.Commits());
        for (std::int64_t value = 1; value <= 5; ++value) {
            writer.HandLocal(WithK(value), {"k"}, {});
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        writer.HandCloud(WithK(5));
        CloudSaveData other;
        other.records["other"].number = 1;
        writer.HandLocal(other, {"other", "gone"}, {});
    }
    const std::vector<Commit> done = stores.Done();
    ASSERT_GE(done.size(), 2u);
    bool cloudWritten = false;
    std::int64_t lastLocal = 0;
    bool otherWritten = false;
    for (const Commit& commit : done) {
        if (commit.cloud) {
            cloudWritten = commit.value == 5;
        } else {
            lastLocal = std::max(lastLocal, commit.value);
            otherWritten = otherWritten || commit.keys == std::vector<std::string>{"gone", "k", "other"} ||
                           commit.keys == std::vector<std::string>{"gone", "other"};
        }
    }
    EXPECT_TRUE(cloudWritten);
    EXPECT_EQ(lastLocal, 5);
    EXPECT_TRUE(otherWritten) << "the last hand-over, with a key to remove, was not committed";
}

// Local values whose commit failed (or threw) stay with the writer: Wait() says so, newer values are laid
// over them, and the next try writes both; a throwing commit is kept as a report, not lost.
TEST(CloudSaveWriterTest, FailedLocalValuesStayAndGoWithTheNextTry)
{
    SlowStores stores;
    stores.failures = 2;
    CloudSaveWriter writer(stores.Commits());
    CloudSaveData first;
    first.records["a"].number = 1;
    writer.HandLocal(first, {"a"}, {});
    EXPECT_FALSE(writer.Wait()) << "two failures: the first try and the one more Wait() gives it";
    EXPECT_TRUE(writer.LocalFailing());

    writer.HandLocal(WithK(7), {"k"}, {});
    EXPECT_TRUE(writer.Wait());
    EXPECT_FALSE(writer.LocalFailing());
    std::vector<Commit> done = stores.Done();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].keys, (std::vector<std::string>{"a", "k"}));
    EXPECT_EQ(done[0].value, 7);

    stores.failures = -1;
    writer.HandLocal(WithK(8), {"k"}, {});
    EXPECT_TRUE(writer.Wait()) << "the throw fails one try; Wait() tries again";
    const std::vector<std::string> reports = writer.TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("out of room"), std::string::npos);
    EXPECT_TRUE(writer.TakeReports().empty());
    done = stores.Done();
    EXPECT_EQ(done.back().value, 8);
}

// A process killed while its writer commits (no quit, no flush) leaves a whole local store: every key at
// the value of one state handed over, and never behind the last state a Flush() reported saved.
TEST(CloudSaveWriterTest, AKillDuringACommitLeavesOneWholeState)
{
    constexpr int keys = 200;
    for (int delayMs : {0, 2, 5, 11, 23}) {
        SCOPED_TRACE(delayMs);
        TempFolder folder;
        const std::string path = (folder.Path() / "local.db").string();
        const std::int32_t last = KillWhileSaving(delayMs, [&](auto report) {
            platform::CloudSaveLocal::Options options;
            options.localPath = path;
            options.deviceId = "a";
            platform::CloudSaveLocal save(options);
            for (int i = 0; i < keys; ++i) {
                save.CreateInt("v" + std::to_string(i), platform::CloudSavePersistence::Latest, 0, 0);
            }
            for (std::int32_t state = 1;; ++state) {
                for (int i = 0; i < keys; ++i) {
                    save.SetInt("v" + std::to_string(i), state);
                }
                save.Pump();
                if (state % 8 == 0 && save.Flush()) {
                    report(state);
                }
            }
        });

        platform::CloudSaveStore::ReadResult read = platform::CloudSaveStore(path).Read();
        EXPECT_FALSE(read.damaged);
        ASSERT_EQ(read.data.records.size(), static_cast<std::size_t>(keys));
        const std::int64_t state = read.data.records.begin()->second.number;
        for (const auto& [key, record] : read.data.records) {
            ASSERT_EQ(record.number, state) << key << ": the store holds parts of two states";
        }
        EXPECT_GE(state, last) << "the store fell behind a state reported saved";
    }
}

} // namespace
