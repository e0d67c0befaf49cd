#include "platform/cloud_save/CloudSaveWriter.h"

#include <exception>
#include <utility>

namespace platform {

CloudSaveWriter::CloudSaveWriter(Commits writes) : commits(std::move(writes)), thread([this] { Run(); }) {}

CloudSaveWriter::~CloudSaveWriter()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        if (failed.any) {
            retry = true;
            ++handed;
        }
    }
    wake.notify_one();
    thread.join();
}

void CloudSaveWriter::HandLocal(const CloudSaveData& data, const std::vector<std::string>& keys, Meta meta)
{
    LocalValues values;
    for (const std::string& key : keys) {
        const CloudSaveRecord* record = data.Find(key);
        values.records[key] = record ? std::optional<CloudSaveRecord>(*record) : std::nullopt;
    }
    values.meta = std::move(meta);
    values.any = true;
    {
        std::lock_guard<std::mutex> lock(mutex);
        Fold(local, std::move(values));
        ++handed;
    }
    wake.notify_one();
}

void CloudSaveWriter::HandCloud(CloudSaveData copy)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Only the newest copy matters: each one holds every value the facility knew of.
        cloud = std::move(copy);
        ++handed;
    }
    wake.notify_one();
}

void CloudSaveWriter::Retry()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!failed.any) {
            return;
        }
        retry = true;
        ++handed;
    }
    wake.notify_one();
}

bool CloudSaveWriter::Wait()
{
    std::unique_lock<std::mutex> lock(mutex);
    // Everything handed over so far is tried first; values that failed (now or before) get one more try.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            if (!failed.any) {
                break;
            }
            retry = true;
            ++handed;
            wake.notify_one();
        }
        const std::uint64_t target = handed;
        done.wait(lock, [&] { return finished >= target; });
    }
    return !failed.any;
}

bool CloudSaveWriter::CloudPending() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return cloud.has_value() || committingCloud;
}

bool CloudSaveWriter::LocalFailing() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return failed.any;
}

void CloudSaveWriter::Report(std::string line)
{
    std::lock_guard<std::mutex> lock(mutex);
    reports.push_back(std::move(line));
}

std::vector<std::string> CloudSaveWriter::TakeReports()
{
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(reports, {});
}

void CloudSaveWriter::Fold(LocalValues& older, LocalValues newer)
{
    if (!newer.any) {
        return;
    }
    for (auto& [key, record] : newer.records) {
        older.records[key] = std::move(record);
    }
    older.meta = std::move(newer.meta);
    older.any = true;
}

bool CloudSaveWriter::CommitLocal(const LocalValues& values)
{
    CloudSaveData data;
    std::vector<std::string> keys;
    keys.reserve(values.records.size());
    for (const auto& [key, record] : values.records) {
        keys.push_back(key);
        if (record) {
            data.records.emplace(key, *record);
        }
    }
    return Guarded([&] { return commits.local(data, keys, values.meta); });
}

template <typename F> bool CloudSaveWriter::Guarded(F&& commit)
{
    // Nothing may escape the writer's thread: a commit that throws (out of memory) counts as failed.
    try {
        return commit();
    } catch (const std::exception& e) {
        Report(std::string("Cloud save: a commit failed: ") + e.what());
    } catch (...) {
        Report("Cloud save: a commit failed");
    }
    return false;
}

void CloudSaveWriter::Run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || local.any || cloud || retry; });
        if (!local.any && !cloud && !retry) {
            return;
        }
        // Values that failed before are older than anything handed over since.
        LocalValues values = std::exchange(failed, {});
        Fold(values, std::exchange(local, {}));
        std::optional<CloudSaveData> copy = std::exchange(cloud, std::nullopt);
        retry = false;
        committingCloud = copy.has_value();
        const std::uint64_t taken = handed;
        lock.unlock();
        const bool localWritten = !values.any || CommitLocal(values);
        if (copy) {
            Guarded([&] { return commits.cloud(*copy); });
        }
        lock.lock();
        if (!localWritten) {
            failed = std::move(values);
        }
        committingCloud = false;
        finished = taken;
        done.notify_all();
    }
}

} // namespace platform
