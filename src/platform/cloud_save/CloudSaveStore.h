#pragma once

#include "platform/SqliteHandles.h"
#include "platform/cloud_save/CloudSaveData.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One SQLite file holding a copy of the cloud-saved values (records, currency deltas and a few
// named texts such as the device id). Every write is one transaction, so a crash or a kill never
// leaves a half-written store. A file that cannot be read is set aside under a new name, logged as
// an error and replaced by a fresh file holding whatever could still be read. The store keeps its file
// open from the first read or write to its end; the whole file is checked each time it is opened.
class CloudSaveStore {
public:
    // Named texts kept beside the records.
    using Meta = std::map<std::string, std::string>;

    // What Read() found.
    struct ReadResult {
        CloudSaveData data;
        Meta meta;
        // The file existed before the read.
        bool existed = false;
        // The file was damaged and has been set aside at `asidePath`.
        bool damaged = false;
        std::string asidePath;
    };

    // `path` of the SQLite file; the folder must exist.
    explicit CloudSaveStore(std::string path);

    const std::string& Path() const { return path; }

    // Takes the error lines of failed writes, which go to the log when none is set (a store written on
    // another thread hands them to its owner, who logs them on the main thread).
    void SetReporter(std::function<void(std::string line)> sink) { reporter = std::move(sink); }

    // Reads the whole store. A missing file gives an empty result. Never throws.
    ReadResult Read();
    // Replaces the whole content in one transaction; false on failure (an error line at the first of a run).
    bool WriteAll(const CloudSaveData& data, const Meta& meta);
    // Writes the given keys (removing those `data` no longer holds) and the meta texts in one transaction.
    bool WriteRecords(const CloudSaveData& data, const std::vector<std::string>& keys, const Meta& meta);

private:
    bool Write(const CloudSaveData& data, const std::vector<std::string>* keys, const Meta& meta);
    std::string SetAside();

    std::string path;
    KeptSqliteConnection store;
    std::function<void(std::string line)> reporter;
    bool failing = false;
};

} // namespace platform
