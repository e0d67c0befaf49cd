#pragma once

#include "platform/cloud_save/CloudSaveRecord.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

// A whole copy of the cloud-saved values (the local copy or the cloud copy): records by key.
// Merging two copies applies each record's persistence rule; keys only one copy holds are kept.
class CloudSaveData {
public:
    std::map<std::string, CloudSaveRecord> records;

    // Record of the key, or nullptr.
    const CloudSaveRecord* Find(const std::string& key) const;
    CloudSaveRecord* Find(const std::string& key);

    // Merges `other` into this copy. Ties between equally new writes keep this copy's value.
    // `ownDevice` is the device whose currency changes absorb any shortfall below zero, so that a
    // counter reads zero and later earnings count in full. Returns the keys whose record changed.
    std::vector<std::string> MergeFrom(const CloudSaveData& other, const std::string& ownDevice,
                                       std::int64_t nowMs);

    // The merge of one record pair (same key). `mine` wins ties.
    static CloudSaveRecord MergeRecords(const CloudSaveRecord& mine, const CloudSaveRecord& theirs,
                                        const std::string& ownDevice, std::int64_t nowMs);

    bool operator==(const CloudSaveData&) const = default;
};

} // namespace platform
