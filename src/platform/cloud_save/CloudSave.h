#pragma once

#include "platform/cloud_save/CloudSaveData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The cloud-save facility: typed values (flag, integer, text) and currency counters kept in a local
// copy and merged with a cloud copy. Writes change the local copy only; Save() writes the cloud copy;
// Load() merges the cloud copy into the local copy. Results and events (initialisation complete,
// load complete) are delivered by Pump() on a later frame, never from the starting call.
// One facility is installed for the app (Install); main thread only; nothing here throws.
class CloudSave {
public:
    // Milliseconds since 1970-01-01 UTC; the write stamps of the merge rules.
    using Clock = std::function<std::int64_t()>;
    using InitCompleteListener = std::function<void()>;
    using LoadCompleteListener = std::function<void(bool success)>;

    // `deviceId` names this device's currency changes; `clock` gives the write stamps (the engine's wall
    // clock if empty).
    CloudSave(std::string deviceId, Clock clock);
    virtual ~CloudSave();
    CloudSave(const CloudSave&) = delete;
    CloudSave& operator=(const CloudSave&) = delete;

    // Creates a value. It keeps its locally kept copy when one of the same kind exists, else it takes
    // `initialValue`. `defaultValue` is what Reset() gives. Creating a key again replaces its settings.
    void CreateBool(const std::string& key, CloudSavePersistence persistence, bool initialValue,
                    bool defaultValue);
    void CreateInt(const std::string& key, CloudSavePersistence persistence, std::int32_t initialValue,
                   std::int32_t defaultValue);
    void CreateText(const std::string& key, CloudSavePersistence persistence, const std::string& initialValue,
                    const std::string& defaultValue);
    // Creates a currency counter whose per-device changes are summed; `allowNegative` false keeps it >= 0.
    void CreateCurrency(const std::string& key, std::int32_t defaultValue, bool allowNegative);
    // True once the key has been created in this app run.
    bool IsCreated(const std::string& key) const;

    // Reads a created value; `fallback` when the key was not created with that kind.
    bool GetBool(const std::string& key, bool fallback) const;
    std::int32_t GetInt(const std::string& key, std::int32_t fallback) const;
    std::string GetText(const std::string& key, const std::string& fallback) const;
    std::int32_t GetCurrency(const std::string& key, std::int32_t fallback) const;

    // Writes the local copy. A key not created with that kind is refused with an error line.
    void SetBool(const std::string& key, bool value);
    void SetInt(const std::string& key, std::int32_t value);
    void SetText(const std::string& key, const std::string& value);
    // Sets the counter's value by adding the difference to this device's changes (never below zero
    // unless the counter allows it).
    void SetCurrency(const std::string& key, std::int32_t value);
    // Returns the value to its default; writes made before the reset (on any device) stop counting in merges.
    void Reset(const std::string& key);

    // Starts the facility; the init-complete event follows on a later frame. With `autoLoad` a cloud
    // load follows the initialisation and the periodic automatic load is on.
    virtual void Initialise(bool cloudSaving, bool autoSignIn, bool autoLoad) = 0;
    // Switches the periodic automatic cloud load on or off.
    virtual void SetPeriodicAutoLoad(bool enabled) = 0;
    // Loads the cloud copy and merges it into the local copy; load-complete(success) follows on a later
    // frame.
    virtual void Load() = 0;
    // Writes the local copy into the cloud copy (merging what the cloud copy already holds).
    virtual void Save() = 0;
    // True once the init-complete event has been delivered.
    bool IsInitialised() const { return initialised; }

    // Device-only named texts kept in the local store beside the values: the next local write stores
    // them in the same transaction as the changed values, so a note can vouch for a value written with
    // it. They never reach the cloud copy. An empty value removes the note.
    void SetNote(const std::string& key, const std::string& value);
    // The note's text; empty when there is none.
    std::string Note(const std::string& key) const;

    // Per-frame step (the platform pump): advances the facility, delivers the events queued before
    // this call and writes the changed local values. A facility with stores on disk hands them to its
    // writer thread and does not wait for the commit.
    void Pump();
    // Writes the changed local values (and notes) now and returns once they, and everything written
    // before them (the cloud copy's saves too), are on disk (pause, quit, a collected gift); false when
    // the local values could not be written (they stay pending).
    bool Flush();

    // Subscriptions; the returned id removes the listener. Listeners may subscribe or unsubscribe
    // (themselves included) while an event is delivered.
    int AddInitCompleteListener(InitCompleteListener listener);
    void RemoveInitCompleteListener(int id);
    int AddLoadCompleteListener(LoadCompleteListener listener);
    void RemoveLoadCompleteListener(int id);

    // The local copy as it stands.
    const CloudSaveData& LocalCopy() const { return local; }
    // This device's id in the currency counters.
    const std::string& DeviceId() const { return deviceId; }

    // The installed facility (a memory-only local facility when none was installed).
    static CloudSave& Get();
    // Installs a facility (nullptr restores the memory-only default). Returns the previous one.
    static std::unique_ptr<CloudSave> Install(std::unique_ptr<CloudSave> facility);

protected:
    // Transport work at the start of each Pump().
    virtual void OnPump() {}
    // Persists the changed keys of the local copy, or hands them to a writer that will; false when it
    // could not (they stay pending).
    virtual bool WriteLocal(const CloudSaveData& data, const std::vector<std::string>& changedKeys) = 0;
    // Waits until every write handed over is on disk; false when local values are still not written.
    virtual bool AwaitWrites() { return true; }
    // Hands the changed local values (and notes) to WriteLocal without waiting; false when it refused them.
    bool WriteChanged();

    // Queues work for the next Pump().
    void Post(std::function<void()> task);
    // Deliver an event to the current listeners now (call from posted work only).
    void RaiseInitComplete();
    void RaiseLoadComplete(bool success);
    void SetInitialised(bool value) { initialised = value; }

    // Replaces the local copy (at start, from the stored copy) without marking anything changed.
    void ReplaceLocal(CloudSaveData data);
    // The notes as they stand, and their replacement at start (from the stored copy).
    const std::map<std::string, std::string>& Notes() const { return notes; }
    void ReplaceNotes(std::map<std::string, std::string> kept) { notes = std::move(kept); }
    // Merges another copy into the local copy and marks the changed keys for writing.
    void MergeIntoLocal(const CloudSaveData& other);
    // The local copy merged with the cloud copy, to be written as the new cloud copy. Where the merge
    // makes this device take a currency shortfall (two devices spent the same stars), the local copy
    // takes the merged counter too, so this device's next changes build on the correction instead of
    // undoing it at the next merge.
    CloudSaveData MergeForSave(const CloudSaveData& cloud);
    std::int64_t Now() const;
    void SetDeviceId(std::string id) { deviceId = std::move(id); }

private:
    struct Created {
        CloudSaveKind kind = CloudSaveKind::Int;
        std::int64_t defaultNumber = 0;
        std::string defaultText;
    };

    CloudSaveRecord* Writable(const std::string& key, CloudSaveKind kind);
    const CloudSaveRecord* Readable(const std::string& key, CloudSaveKind kind) const;
    void Create(const std::string& key, CloudSaveRecord initial, Created created);
    // A write stamp: the clock, kept strictly increasing within this facility.
    std::int64_t Stamp();
    void MarkChanged(const std::string& key);

    std::string deviceId;
    Clock clock;
    CloudSaveData local;
    std::map<std::string, Created> created;
    std::vector<std::string> changed;
    std::map<std::string, std::string> notes;
    bool notesChanged = false;
    std::vector<std::function<void()>> pending;
    std::vector<std::pair<int, InitCompleteListener>> initListeners;
    std::vector<std::pair<int, LoadCompleteListener>> loadListeners;
    int nextListenerId = 1;
    std::int64_t lastStamp = 0;
    bool initialised = false;
};

} // namespace platform
