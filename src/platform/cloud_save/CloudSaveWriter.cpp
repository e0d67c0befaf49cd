/*
 * Values pass through three stages, and Pending(), Take(), Write() and Settle() are the steps of
 * one round. Hand-overs gather in `local` and `cloud`, Take() moves them to `taking` and
 * `copying`, and Write() commits those through the two callbacks. Settle() ends the round and
 * keeps uncommitted local values in `failed`.
 */
#include "platform/cloud_save/CloudSaveWriter.h"

#include <utility>

namespace platform {

CloudSaveWriter::CloudSaveWriter(Commits writes) : CommitThread("Cloud save"), commits(std::move(writes))
{
    // Started here because the thread needs this class's members and overrides, which a base
    // constructor would not have yet.
    Start();
}

CloudSaveWriter::~CloudSaveWriter()
{
    Stop();
}

void CloudSaveWriter::HandLocal(const CloudSaveData& data, const std::vector<std::string>& keys, Meta meta)
{
    LocalValues values;
    // Records are copied before Hand(), so `data` may change afterwards.
    for (const std::string& key : keys) {
        const CloudSaveRecord* record = data.Find(key);
        values.records[key] = record ? std::optional<CloudSaveRecord>(*record) : std::nullopt;
    }
    values.meta = std::move(meta);
    values.any = true;
    Hand([&] { Fold(local, std::move(values)); });
}

void CloudSaveWriter::HandCloud(CloudSaveData newest)
{
    // Only the newest copy matters: each one holds every value the facility knew of.
    Hand([&] { cloud = std::move(newest); });
}

bool CloudSaveWriter::CloudPending() const
{
    return Locked([&] { return cloud.has_value() || copying.has_value(); });
}

bool CloudSaveWriter::LocalFailing() const
{
    return Locked([&] { return failed.any; });
}

// Older {a: 1, b: 2} under newer {b: none, c: 3} gives {a: 1, b: none, c: 3}; the meta texts are
// replaced whole.
void CloudSaveWriter::Fold(LocalValues& older, LocalValues newer)
{
    // Without this, an empty `newer` would wipe the older meta texts.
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

bool CloudSaveWriter::Pending() const
{
    return local.any || cloud.has_value();
}

bool CloudSaveWriter::Failed() const
{
    return failed.any;
}

void CloudSaveWriter::Take()
{
    // Values that failed before are older than anything handed over since.
    taking = std::exchange(failed, {});
    Fold(taking, std::exchange(local, {}));
    copying = std::exchange(cloud, std::nullopt);
}

void CloudSaveWriter::Write()
{
    localWritten = !taking.any || CommitLocal(taking);
    if (copying) {
        Guarded([&] { return commits.cloud(*copying); });
    }
}

void CloudSaveWriter::Settle()
{
    if (!localWritten) {
        failed = std::move(taking);
    }
    // A move leaves the plain flag `any` set, so the values are cleared explicitly.
    taking = {};
    copying.reset();
}

} // namespace platform
