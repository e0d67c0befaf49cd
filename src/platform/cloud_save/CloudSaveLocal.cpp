/*
 * Runs the cloud-save facility over a local and a cloud store, either of which may be replaced by
 * memory. The constructor loads the local copy, notes and device id, and then starts the writer
 * thread. Load merges the cloud copy into the local one, and Save does the reverse. Both get the
 * cloud copy from ReadCloud, which prefers a copy still waiting in the writer to the file.
 * Failures met on the writer thread are queued and logged from OnPump or AwaitWrites.
 */
#include "platform/cloud_save/CloudSaveLocal.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string_view>

namespace platform {

namespace {

constexpr const char* deviceMetaKey = "device";
// Meta names of the facility's notes start with this.
constexpr std::string_view notePrefix = "note:";

std::string NewDeviceId()
{
    std::uint64_t high = engine::OsRandomBits();
    std::uint64_t low = engine::OsRandomBits();
    // Two 64-bit numbers padded to 16 hex digits each make 32 characters, plus the terminator.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return text;
}

} // namespace

// The base class is initialised before the members, so it reads the parameter and not options.
CloudSaveLocal::CloudSaveLocal(Options settings)
    : CloudSave(settings.deviceId, settings.clock), options(settings)
{
    if (!options.localPath.empty()) {
        localStore = std::make_unique<CloudSaveStore>(options.localPath);
    }
    if (!options.cloudPath.empty()) {
        cloudStore = std::make_unique<CloudSaveStore>(options.cloudPath);
    }
    bool existed = false;
    if (localStore) {
        CloudSaveStore::ReadResult kept = localStore->Read();
        // A damaged store counts as not existing, so that it is written again below once the
        // device id is known.
        existed = kept.existed && !kept.damaged;
        std::map<std::string, std::string> notes;
        for (auto it = kept.meta.begin(); it != kept.meta.end();) {
            // Notes share the meta table with the facility's own entries. "note:abc" becomes note
            // "abc" here, and WriteLocal puts the prefix back.
            if (it->first.starts_with(notePrefix)) {
                notes[it->first.substr(notePrefix.size())] = it->second;
                it = kept.meta.erase(it);
            } else {
                ++it;
            }
        }
        meta = std::move(kept.meta);
        ReplaceLocal(std::move(kept.data));
        ReplaceNotes(std::move(notes));
    }
    if (options.deviceId.empty()) {
        auto it = meta.find(deviceMetaKey);
        SetDeviceId(it != meta.end() && !it->second.empty() ? it->second : NewDeviceId());
    }
    meta[deviceMetaKey] = DeviceId();
    // This direct write has to come before the writer exists; afterwards local commits go through
    // its thread.
    if (localStore && !existed) {
        localStore->WriteAll(LocalCopy(), meta);
    }
    if (options.commitOnWriter && (localStore || cloudStore)) {
        CloudSaveWriter::Commits commits;
        // Neither callback checks its store: WriteLocal returns early without a local store, and
        // WriteCloud is reached only with a cloud store.
        commits.local = [this](const CloudSaveData& data, const std::vector<std::string>& keys,
                               const CloudSaveStore::Meta& written) {
            return localStore->WriteRecords(data, keys, written);
        };
        commits.cloud = [this](const CloudSaveData& copy) { return cloudStore->WriteAll(copy, {}); };
        writer = std::make_unique<CloudSaveWriter>(std::move(commits));
        // The stores' write failures reach the log from the main thread.
        for (CloudSaveStore* store : {localStore.get(), cloudStore.get()}) {
            if (store) {
                store->SetReporter(
                    [sink = writer.get()](std::string line) { sink->Report(std::move(line)); });
            }
        }
    }
}

CloudSaveLocal::~CloudSaveLocal()
{
    // Flushing in this destructor matters, because a virtual call made from the base destructor
    // would no longer reach WriteLocal or AwaitWrites.
    Flush();
    // The stores' reporters hold a plain pointer to the writer, so no store may be written after
    // this.
    writer.reset();
}

std::unique_ptr<CloudSaveLocal> CloudSaveLocal::Open(const std::string& dataFolder)
{
    Options settings;
    std::filesystem::path folder(dataFolder);
    settings.localPath = (folder / "cloudsave-local.db").string();
    settings.cloudPath = (folder / "cloudsave-cloud.db").string();
    return std::make_unique<CloudSaveLocal>(std::move(settings));
}

void CloudSaveLocal::Initialise(bool withCloudSaving, bool autoSignIn, bool autoLoad)
{
    if (initRequested) {
        engine::Log::Warning("Cloud save: Initialise called again; ignored");
        return;
    }
    initRequested = true;
    Post([this, withCloudSaving, autoSignIn, autoLoad] {
        cloudSaving = withCloudSaving;
        signedIn = autoSignIn;
        periodicAutoLoad = autoLoad;
        lastLoadMs = Now();
        if (cloudSaving && cloudStore) {
            // Signing in makes the cloud container exist; a damaged one is set aside here.
            ReadCloud();
        }
        // Set before the event, so that handlers already see the facility as initialised.
        SetInitialised(true);
        RaiseInitComplete();
        if (autoLoad) {
            Load();
        }
    });
}

void CloudSaveLocal::SetPeriodicAutoLoad(bool enabled)
{
    periodicAutoLoad = enabled;
}

bool CloudSaveLocal::Connected() const
{
    return IsInitialised() && cloudSaving && signedIn;
}

void CloudSaveLocal::Load()
{
    // Stamped when the load is requested, not when it runs, so OnPump does not queue another one
    // every frame meanwhile.
    lastLoadMs = Now();
    Post([this] {
        if (!Connected()) {
            engine::Log::Warning("Cloud save: load asked for while not signed in");
            RaiseLoadComplete(false);
            return;
        }
        std::optional<CloudSaveData> cloud = ReadCloud();
        if (cloud) {
            MergeIntoLocal(*cloud);
        }
        RaiseLoadComplete(cloud.has_value());
    });
}

void CloudSaveLocal::Save()
{
    if (!Connected()) {
        engine::Log::Warning("Cloud save: save asked for while not signed in; kept locally");
        return;
    }
    std::optional<CloudSaveData> cloud = ReadCloud();
    // Without a readable cloud copy, the local copy alone becomes the new cloud copy.
    CloudSaveData merged = cloud ? MergeForSave(*cloud) : LocalCopy();
    if (cloudStore) {
        // A cloud copy that already holds every merged value is on the disk as it is: writing it again
        // would only cost a commit and its syncs (saves come in pairs when the title opens).
        if (cloud && merged == *cloud) {
            return;
        }
        WriteCloud(std::move(merged));
    } else {
        memoryCloud = std::move(merged);
    }
}

std::optional<CloudSaveData> CloudSaveLocal::ReadCloud()
{
    if (!cloudStore) {
        return memoryCloud;
    }
    if (writer && writer->CloudPending()) {
        // The store is about to hold the copy handed over; reading the file now would give an older one.
        return handedCloud;
    }
    CloudSaveStore::ReadResult stored = cloudStore->Read();
    if (!stored.existed) {
        // Writing an empty copy creates the store, so later reads find it.
        WriteCloud({});
    }
    if (stored.damaged) {
        // An empty result makes Load report failure, unlike a new store, which counts as a valid
        // empty copy.
        return std::nullopt;
    }
    return std::move(stored.data);
}

void CloudSaveLocal::WriteCloud(CloudSaveData copy)
{
    if (!writer) {
        cloudStore->WriteAll(copy, {});
        return;
    }
    // Kept before the handover, so that ReadCloud can answer with it while the commit is pending.
    handedCloud = copy;
    writer->HandCloud(std::move(copy));
}

void CloudSaveLocal::OnPump()
{
    if (writer) {
        LogReports();
        // Local values whose commit failed are tried again each frame until the disk takes them.
        writer->Retry();
    }
    // With the default of 300 seconds, a load is due once 300000 ms have passed since the last
    // request.
    if (periodicAutoLoad && Connected() &&
        static_cast<double>(Now() - lastLoadMs) >= options.periodicLoadSeconds * 1000.0) {
        Load();
    }
}

bool CloudSaveLocal::WriteLocal(const CloudSaveData& data, const std::vector<std::string>& changedKeys)
{
    if (!localStore) {
        return true;
    }
    // The store replaces its whole meta table on each write, so the device id and all notes are
    // sent every time.
    CloudSaveStore::Meta written = meta;
    for (const auto& [key, value] : Notes()) {
        written[std::string(notePrefix) + key] = value;
    }
    if (writer) {
        writer->HandLocal(data, changedKeys, std::move(written));
        // True means handed over, not yet on disk; AwaitWrites gives the outcome.
        return true;
    }
    return localStore->WriteRecords(data, changedKeys, written);
}

bool CloudSaveLocal::AwaitWrites()
{
    if (!writer) {
        return true;
    }
    const bool written = writer->Wait();
    // Logged after the wait, so failures of the commits just awaited are included.
    LogReports();
    return written;
}

void CloudSaveLocal::LogReports()
{
    for (const std::string& line : writer->TakeReports()) {
        engine::Log::Error(line);
    }
}

} // namespace platform
