#pragma once

#include "platform/cloud_save/CloudSave.h"
#include "platform/cloud_save/CloudSaveStore.h"
#include "platform/cloud_save/CloudSaveWriter.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// The cloud-save facility on this machine: the local copy and the "cloud" copy are two SQLite stores
// (empty paths keep them in memory). Sign-in always succeeds when asked for; a load merges the cloud
// store into the local copy, a save merges the local copy into the cloud store. The stores' commits
// (synced to disk) run on a writer thread: the pump and a save hand their writes over and go on, Flush()
// waits for them, and reads of the cloud copy while a save of it is still being committed take the copy
// handed over, which is what the store is about to hold.
class CloudSaveLocal final : public CloudSave {
public:
    struct Options {
        // SQLite file of the local copy; empty keeps it in memory.
        std::string localPath;
        // SQLite file of the cloud copy; empty keeps it in memory.
        std::string cloudPath;
        // This device's id; empty takes the one kept in the local store, or makes a new one.
        std::string deviceId;
        // Write stamps in UTC milliseconds; empty uses the engine's wall clock.
        Clock clock;
        // Seconds between periodic automatic loads while they are on.
        double periodicLoadSeconds = 300.0;
        // Commits on a writer thread; false commits on the calling thread (a process whose SQLite runs
        // single-threaded, as the fuzz harnesses' in-memory files do).
        bool commitOnWriter = true;
    };

    explicit CloudSaveLocal(Options options);
    ~CloudSaveLocal() override;

    // The facility over the two stores of the data folder ("cloudsave-local.db", "cloudsave-cloud.db").
    static std::unique_ptr<CloudSaveLocal> Open(const std::string& dataFolder);

    void Initialise(bool cloudSaving, bool autoSignIn, bool autoLoad) override;
    void SetPeriodicAutoLoad(bool enabled) override;
    void Load() override;
    void Save() override;

    // True while the periodic automatic load is on.
    bool PeriodicAutoLoad() const { return periodicAutoLoad; }

protected:
    void OnPump() override;
    bool WriteLocal(const CloudSaveData& data, const std::vector<std::string>& changedKeys) override;
    bool AwaitWrites() override;

private:
    // The cloud copy as stored (or as handed over and not yet committed); nullopt when it had to be set
    // aside.
    std::optional<CloudSaveData> ReadCloud();
    // Replaces the stored cloud copy (through the writer when there is one).
    void WriteCloud(CloudSaveData copy);
    // Logs what the writer's commits reported.
    void LogReports();
    bool Connected() const;

    Options options;
    std::unique_ptr<CloudSaveStore> localStore;
    std::unique_ptr<CloudSaveStore> cloudStore;
    CloudSaveData memoryCloud;
    // The cloud copy last handed to the writer.
    CloudSaveData handedCloud;
    CloudSaveStore::Meta meta;
    std::int64_t lastLoadMs = 0;
    bool initRequested = false;
    bool cloudSaving = false;
    bool signedIn = false;
    bool periodicAutoLoad = false;
    // Last, so that it ends (committing what it holds) before the stores close.
    std::unique_ptr<CloudSaveWriter> writer;
};

} // namespace platform
