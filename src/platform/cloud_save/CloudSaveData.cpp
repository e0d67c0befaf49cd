/*
 * Merges two copies of the cloud-saved values and works out what a currency counter is worth.
 * MergeFrom walks the other copy, adopts keys it lacks and passes shared keys of equal kind to
 * MergeRecords. That settles flags, integers and texts by reset time, write time and persistence,
 * and leaves counters to MergeCurrency, which keeps the newest delta per device and charges a
 * negative total to the calling device.
 */
#include "platform/cloud_save/CloudSaveData.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <limits>

namespace platform {

std::int64_t CloudSaveRecord::AddSaturated(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // Addition overflows only when both operands have the same sign, so the sign of b tells which
    // limit was passed.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

std::int64_t CloudSaveRecord::RawCurrencyTotal() const
{
    // A base of 100 with device changes of -30 and +5 gives 75.
    std::int64_t total = number;
    for (const auto& [device, delta] : deltas) {
        total = AddSaturated(total, delta.amount);
    }
    return total;
}

std::int64_t CloudSaveRecord::CurrencyTotal() const
{
    std::int64_t total = RawCurrencyTotal();
    // The clamp affects just the returned value; the deltas still hold the deficit, which is why
    // MergeCurrency tests the raw total.
    if (nonNegative && total < 0) {
        return 0;
    }
    return total;
}

const CloudSaveRecord* CloudSaveData::Find(const std::string& key) const
{
    auto it = records.find(key);
    return it == records.end() ? nullptr : &it->second;
}

CloudSaveRecord* CloudSaveData::Find(const std::string& key)
{
    auto it = records.find(key);
    return it == records.end() ? nullptr : &it->second;
}

namespace {

bool Greater(const CloudSaveRecord& a, const CloudSaveRecord& b)
{
    // Texts compare character by character, so "9" is greater than "10".
    if (a.kind == CloudSaveKind::Text) {
        return a.text > b.text;
    }
    return a.number > b.number;
}

void CopyValue(CloudSaveRecord& to, const CloudSaveRecord& from)
{
    // The times are left alone, because each caller decides which write time goes with the value.
    to.number = from.number;
    to.text = from.text;
}

CloudSaveRecord MergeCurrency(const CloudSaveRecord& mine, const CloudSaveRecord& theirs,
                              const std::string& ownDevice, std::int64_t nowMs)
{
    // Base, persistence and the non-negative rule come from our copy; only times and deltas are
    // merged.
    CloudSaveRecord out = mine;
    out.resetTime = std::max(mine.resetTime, theirs.resetTime);
    out.writeTime = std::max(mine.writeTime, theirs.writeTime);
    out.deltas.clear();
    // Each device's entry is only ever written by that device, so the newer entry is the whole truth.
    for (const auto* side : {&mine, &theirs}) {
        for (const auto& [device, delta] : side->deltas) {
            // With a reset at 1000, a change stamped 999 is dropped and one stamped 1000 still
            // counts.
            if (delta.writeTime < out.resetTime) {
                continue;
            }
            auto it = out.deltas.find(device);
            // Our side is visited first and the comparison is strict, so a tie keeps our entry.
            if (it == out.deltas.end() || delta.writeTime > it->second.writeTime) {
                out.deltas[device] = delta;
            }
        }
    }
    if (out.nonNegative) {
        std::int64_t raw = out.RawCurrencyTotal();
        if (raw < 0) {
            // Two devices spent the same stars while apart: this device takes the shortfall, so the
            // counter reads zero now and every later change counts in full.
            CloudSaveDelta& own = out.deltas[ownDevice];
            // Base 100 with -80 here and -70 elsewhere totals -50; adding 50 makes our entry -30
            // and the total 0. The lowest 64-bit value has no positive counterpart, hence the
            // special case.
            own.amount =
                CloudSaveRecord::AddSaturated(own.amount, raw == std::numeric_limits<std::int64_t>::min()
                                                              ? std::numeric_limits<std::int64_t>::max()
                                                              : -raw);
            // The stamp must not predate the reset, or the next merge would drop the corrected
            // entry.
            own.writeTime = std::max({own.writeTime, nowMs, out.resetTime});
        }
    }
    return out;
}

} // namespace

CloudSaveRecord CloudSaveData::MergeRecords(const CloudSaveRecord& mine, const CloudSaveRecord& theirs,
                                            const std::string& ownDevice, std::int64_t nowMs)
{
    if (mine.kind != theirs.kind) {
        return mine;
    }
    if (mine.kind == CloudSaveKind::Currency) {
        return MergeCurrency(mine, theirs, ownDevice, nowMs);
    }
    CloudSaveRecord out = mine;
    out.resetTime = std::max(mine.resetTime, theirs.resetTime);
    // A write older than the newest reset of either copy no longer counts.
    bool mineValid = mine.writeTime >= out.resetTime;
    bool theirsValid = theirs.writeTime >= out.resetTime;
    // When both writes predate the reset, the later one still supplies the value, ours on a tie.
    if (!mineValid && !theirsValid) {
        mineValid = mine.writeTime >= theirs.writeTime;
        theirsValid = !mineValid;
    }
    if (!theirsValid) {
        return out;
    }
    if (!mineValid) {
        CopyValue(out, theirs);
        out.writeTime = theirs.writeTime;
        return out;
    }
    if (mine.persistence == CloudSavePersistence::Highest) {
        if (Greater(theirs, mine)) {
            CopyValue(out, theirs);
        }
        out.writeTime = std::max(mine.writeTime, theirs.writeTime);
    } else if (theirs.writeTime > mine.writeTime) {
        CopyValue(out, theirs);
        out.writeTime = theirs.writeTime;
    }
    return out;
}

std::vector<std::string> CloudSaveData::MergeFrom(const CloudSaveData& other, const std::string& ownDevice,
                                                  std::int64_t nowMs)
{
    std::vector<std::string> changed;
    for (const auto& [key, theirs] : other.records) {
        auto it = records.find(key);
        if (it == records.end()) {
            records.emplace(key, theirs);
            changed.push_back(key);
            continue;
        }
        if (it->second.kind != theirs.kind) {
            engine::Log::Warning("Cloud save: \"" + key +
                                 "\" has a different kind in the other copy; kept ours");
            continue;
        }
        CloudSaveRecord merged = MergeRecords(it->second, theirs, ownDevice, nowMs);
        // The comparison covers every field, so a record that gained only a newer time is also
        // reported as changed.
        if (!(merged == it->second)) {
            it->second = std::move(merged);
            changed.push_back(key);
        }
    }
    return changed;
}

} // namespace platform
