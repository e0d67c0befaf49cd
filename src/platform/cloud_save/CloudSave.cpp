/*
 * Keeps the local copy of the saved values and the bookkeeping around it, while derived classes
 * supply the transport and the disk writes. A key must be created in this run before it can be
 * read or written, because the getters and setters check its kind against the created settings.
 * Setters stamp the record and mark its key as changed; Pump or Flush then passes the marked keys
 * to WriteLocal. Events travel as posted tasks that Pump runs, and they reach listeners through
 * the Raise methods. Merges use the same stamps and the same list of changed keys.
 */
#include "platform/cloud_save/CloudSave.h"

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "platform/cloud_save/CloudSaveLocal.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace platform {

namespace {

// A function-local static is built on first use, so Get and Install work however early they are
// called.
std::unique_ptr<CloudSave>& Installed()
{
    static std::unique_ptr<CloudSave> facility;
    return facility;
}

const char* KindName(CloudSaveKind kind)
{
    switch (kind) {
    case CloudSaveKind::Bool:
        return "flag";
    case CloudSaveKind::Int:
        return "integer";
    case CloudSaveKind::Text:
        return "text";
    case CloudSaveKind::Currency:
        return "currency counter";
    }
    // Reached only when the value is none of the enumerators.
    return "value";
}

// Clamps instead of wrapping: a total of 3,000,000,000 reads as 2,147,483,647, not as a negative
// number.
std::int32_t ToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Runs one game callback; what it throws is logged and stops nothing else.
template <typename F> void Guarded(const char* what, F&& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Cloud save ") + what + " listener failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("Cloud save ") + what + " listener failed");
    }
}

} // namespace

CloudSave::CloudSave(std::string device, Clock clockSource)
    : deviceId(std::move(device)), clock(std::move(clockSource))
{
    // Calling an empty std::function would throw, so the clock is always given a target here.
    if (!clock) {
        clock = [] { return engine::WallClock::Get().UtcMillis(); };
    }
}

CloudSave::~CloudSave() = default;

void CloudSave::CreateBool(const std::string& key, CloudSavePersistence persistence, bool initialValue,
                           bool defaultValue)
{
    CloudSaveRecord record;
    record.kind = CloudSaveKind::Bool;
    record.persistence = persistence;
    record.number = initialValue ? 1 : 0;
    // The default is kept only in the settings of this run, where Reset finds it; the record
    // itself holds just the current value, a flag being stored as 1 or 0.
    Create(key, std::move(record), {CloudSaveKind::Bool, defaultValue ? 1 : 0, {}});
}

void CloudSave::CreateInt(const std::string& key, CloudSavePersistence persistence, std::int32_t initialValue,
                          std::int32_t defaultValue)
{
    CloudSaveRecord record;
    record.kind = CloudSaveKind::Int;
    record.persistence = persistence;
    record.number = initialValue;
    Create(key, std::move(record), {CloudSaveKind::Int, defaultValue, {}});
}

void CloudSave::CreateText(const std::string& key, CloudSavePersistence persistence,
                           const std::string& initialValue, const std::string& defaultValue)
{
    CloudSaveRecord record;
    record.kind = CloudSaveKind::Text;
    record.persistence = persistence;
    record.text = initialValue;
    Create(key, std::move(record), {CloudSaveKind::Text, 0, defaultValue});
}

// One value serves as both the starting number and the reset default. The persistence is not a
// parameter, so the record's own default applies.
void CloudSave::CreateCurrency(const std::string& key, std::int32_t defaultValue, bool allowNegative)
{
    CloudSaveRecord record;
    record.kind = CloudSaveKind::Currency;
    record.number = defaultValue;
    record.nonNegative = !allowNegative;
    Create(key, std::move(record), {CloudSaveKind::Currency, defaultValue, {}});
}

void CloudSave::Create(const std::string& key, CloudSaveRecord initial, Created settings)
{
    // Stored before the kept copy is looked at, so the new default and kind hold even when the
    // kept value stays.
    created[key] = settings;
    CloudSaveRecord* kept = local.Find(key);
    if (kept && kept->kind == initial.kind) {
        // The locally kept copy stands; only the settings of this app run are applied.
        bool settingsChanged =
            kept->persistence != initial.persistence || kept->nonNegative != initial.nonNegative;
        kept->persistence = initial.persistence;
        kept->nonNegative = initial.nonNegative;
        // Creating the same keys with the same settings at each start therefore causes no disk
        // write.
        if (settingsChanged) {
            MarkChanged(key);
        }
        return;
    }
    if (kept) {
        engine::Log::Warning("Cloud save: the kept value of \"" + key + "\" is not a " +
                             KindName(initial.kind) + "; it starts from its initial value");
    }
    // Replaces the whole record, so a kept value of another kind is lost here along with its
    // stamps and currency changes.
    local.records[key] = std::move(initial);
    MarkChanged(key);
}

bool CloudSave::IsCreated(const std::string& key) const
{
    return created.count(key) != 0;
}

// Unlike Writable, a miss is silent: null makes the getter return its fallback.
const CloudSaveRecord* CloudSave::Readable(const std::string& key, CloudSaveKind kind) const
{
    auto it = created.find(key);
    if (it == created.end() || it->second.kind != kind) {
        return nullptr;
    }
    return local.Find(key);
}

// Returns a pointer into the local copy, so setters change the stored record in place and must
// then stamp it and mark the key themselves.
CloudSaveRecord* CloudSave::Writable(const std::string& key, CloudSaveKind kind)
{
    auto it = created.find(key);
    CloudSaveRecord* record = local.Find(key);
    if (it == created.end() || it->second.kind != kind || !record) {
        engine::Log::Error("Cloud save: \"" + key + "\" was not created as a " + KindName(kind) +
                           "; the write is ignored");
        return nullptr;
    }
    return record;
}

bool CloudSave::GetBool(const std::string& key, bool fallback) const
{
    const CloudSaveRecord* record = Readable(key, CloudSaveKind::Bool);
    return record ? record->number != 0 : fallback;
}

std::int32_t CloudSave::GetInt(const std::string& key, std::int32_t fallback) const
{
    const CloudSaveRecord* record = Readable(key, CloudSaveKind::Int);
    return record ? ToInt32(record->number) : fallback;
}

std::string CloudSave::GetText(const std::string& key, const std::string& fallback) const
{
    const CloudSaveRecord* record = Readable(key, CloudSaveKind::Text);
    return record ? record->text : fallback;
}

std::int32_t CloudSave::GetCurrency(const std::string& key, std::int32_t fallback) const
{
    const CloudSaveRecord* record = Readable(key, CloudSaveKind::Currency);
    // The sum over the devices is taken in 64 bits and narrowed only for the caller.
    return record ? ToInt32(record->CurrencyTotal()) : fallback;
}

// The old value is not compared, so even writing the same flag takes a new stamp and queues a
// write. SetInt and SetText work the same way.
void CloudSave::SetBool(const std::string& key, bool value)
{
    if (CloudSaveRecord* record = Writable(key, CloudSaveKind::Bool)) {
        record->number = value ? 1 : 0;
        record->writeTime = Stamp();
        MarkChanged(key);
    }
}

void CloudSave::SetInt(const std::string& key, std::int32_t value)
{
    if (CloudSaveRecord* record = Writable(key, CloudSaveKind::Int)) {
        record->number = value;
        record->writeTime = Stamp();
        MarkChanged(key);
    }
}

void CloudSave::SetText(const std::string& key, const std::string& value)
{
    if (CloudSaveRecord* record = Writable(key, CloudSaveKind::Text)) {
        record->text = value;
        record->writeTime = Stamp();
        MarkChanged(key);
    }
}

// Turns an absolute value into a change for this device. With a total of 50, of which this
// device's changes are 5, setting 30 gives a difference of -20 and leaves this device at -15; the
// other devices' entries are not touched.
void CloudSave::SetCurrency(const std::string& key, std::int32_t value)
{
    CloudSaveRecord* record = Writable(key, CloudSaveKind::Currency);
    if (!record) {
        return;
    }
    std::int64_t target = value;
    if (record->nonNegative && target < 0) {
        target = 0;
    }
    const std::int64_t total = record->CurrencyTotal();
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(target, total, &difference)) {
        // Only a total near the 64-bit limits gets here; the change is held at the limit on its side.
        difference =
            total > 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    // An unchanged total takes no stamp and queues no write; a negative value on a non-negative
    // counter already at 0 ends here too.
    if (difference == 0) {
        return;
    }
    // The index operator creates this device's entry on its first change.
    CloudSaveDelta& own = record->deltas[deviceId];
    own.amount = CloudSaveRecord::AddSaturated(own.amount, difference);
    own.writeTime = Stamp();
    record->writeTime = own.writeTime;
    MarkChanged(key);
}

void CloudSave::Reset(const std::string& key)
{
    auto it = created.find(key);
    CloudSaveRecord* record = local.Find(key);
    if (it == created.end() || !record) {
        engine::Log::Error("Cloud save: \"" + key + "\" was not created; nothing to reset");
        return;
    }
    // One stamp serves both times, since a second Stamp() call would put the write after the
    // reset.
    std::int64_t stamp = Stamp();
    record->number = it->second.defaultNumber;
    record->text = it->second.defaultText;
    // Drops the changes of all devices, not just this one's, so a counter is back at its default
    // number.
    record->deltas.clear();
    record->resetTime = stamp;
    record->writeTime = stamp;
    MarkChanged(key);
}

// The order matters: tasks that OnPump posts still run in this pump, and values that listeners
// change are written at its end.
void CloudSave::Pump()
{
    OnPump();
    std::vector<std::function<void()>> due;
    // Swapping empties the queue before any task runs, so a task may call Post without disturbing
    // the loop; what it posts waits for the next Pump.
    due.swap(pending);
    for (auto& task : due) {
        Guarded("event", task);
    }
    WriteChanged();
}

void CloudSave::SetNote(const std::string& key, const std::string& value)
{
    auto it = notes.find(key);
    // Nothing to do when removing a note that is absent or storing the text it already has. Past
    // this check, an empty value means the iterator points at a real note and can be erased.
    if (value.empty() ? it == notes.end() : it != notes.end() && it->second == value) {
        return;
    }
    if (value.empty()) {
        notes.erase(it);
    } else {
        notes[key] = value;
    }
    notesChanged = true;
}

std::string CloudSave::Note(const std::string& key) const
{
    auto it = notes.find(key);
    return it == notes.end() ? std::string() : it->second;
}

bool CloudSave::Flush()
{
    // Even with nothing changed, what an earlier pump handed over must be on disk before this returns.
    return WriteChanged() && AwaitWrites();
}

bool CloudSave::WriteChanged()
{
    // Changed notes alone are enough to call WriteLocal, which then gets an empty key list.
    if (changed.empty() && !notesChanged) {
        return true;
    }
    // On failure the keys and the notes flag are kept, so the next Pump or Flush tries again.
    if (!WriteLocal(local, changed)) {
        return false;
    }
    changed.clear();
    notesChanged = false;
    return true;
}

int CloudSave::AddInitCompleteListener(InitCompleteListener listener)
{
    // Both listener lists draw from this counter, so an id is never shared between them; removing
    // an id from the wrong list does nothing.
    int id = nextListenerId++;
    initListeners.emplace_back(id, std::move(listener));
    return id;
}

void CloudSave::RemoveInitCompleteListener(int id)
{
    std::erase_if(initListeners, [id](const auto& entry) { return entry.first == id; });
}

int CloudSave::AddLoadCompleteListener(LoadCompleteListener listener)
{
    int id = nextListenerId++;
    loadListeners.emplace_back(id, std::move(listener));
    return id;
}

void CloudSave::RemoveLoadCompleteListener(int id)
{
    std::erase_if(loadListeners, [id](const auto& entry) { return entry.first == id; });
}

void CloudSave::Post(std::function<void()> task)
{
    pending.push_back(std::move(task));
}

// Works from a snapshot of ids, because a listener may add or remove entries and so invalidate
// iterators. One removed during delivery is skipped, and one added during it waits for the next
// event.
void CloudSave::RaiseInitComplete()
{
    std::vector<int> ids;
    for (const auto& entry : initListeners) {
        ids.push_back(entry.first);
    }
    for (int id : ids) {
        auto it = std::find_if(initListeners.begin(), initListeners.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it != initListeners.end()) {
            // Called through a copy, so a listener that unsubscribes itself does not destroy the
            // function being run.
            InitCompleteListener listener = it->second;
            Guarded("init-complete", [&] { listener(); });
        }
    }
}

void CloudSave::RaiseLoadComplete(bool success)
{
    std::vector<int> ids;
    for (const auto& entry : loadListeners) {
        ids.push_back(entry.first);
    }
    for (int id : ids) {
        auto it = std::find_if(loadListeners.begin(), loadListeners.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it != loadListeners.end()) {
            LoadCompleteListener listener = it->second;
            Guarded("load-complete", [&] { listener(success); });
        }
    }
}

void CloudSave::ReplaceLocal(CloudSaveData data)
{
    local = std::move(data);
    // Raises the last stamp to the newest one stored, so new writes are stamped later than the
    // kept ones even if the device clock has been set back.
    for (const auto& [key, record] : local.records) {
        lastStamp = std::max({lastStamp, record.writeTime, record.resetTime});
    }
}

void CloudSave::MergeIntoLocal(const CloudSaveData& other)
{
    for (const auto& key : local.MergeFrom(other, deviceId, Stamp())) {
        MarkChanged(key);
    }
}

// Merges into a copy, so what the cloud adds does not reach the local values. The exception is a
// currency counter in which the merge changed this device's own entry: the local record is
// replaced and marked for writing.
CloudSaveData CloudSave::MergeForSave(const CloudSaveData& cloud)
{
    CloudSaveData merged = local;
    merged.MergeFrom(cloud, deviceId, Stamp());
    for (const auto& [key, record] : merged.records) {
        CloudSaveRecord* mine = local.Find(key);
        if (record.kind != CloudSaveKind::Currency || !mine || mine->kind != CloudSaveKind::Currency) {
            continue;
        }
        auto own = record.deltas.find(deviceId);
        auto kept = mine->deltas.find(deviceId);
        // Applies when the merge gave this device an entry it lacked or altered the one it had,
        // say from -30 to -10. A difference in another device's entry alone does not count.
        if (own != record.deltas.end() && (kept == mine->deltas.end() || !(own->second == kept->second))) {
            *mine = record;
            MarkChanged(key);
        }
    }
    return merged;
}

// The plain clock reading; unlike Stamp it does not advance the last stamp.
std::int64_t CloudSave::Now() const
{
    return clock();
}

std::int64_t CloudSave::Stamp()
{
    // With a last stamp of 1000, a clock at 990 gives 1001 and a clock at 1500 gives 1500, so two
    // writes in the same millisecond still differ.
    lastStamp = std::max(clock(), lastStamp + 1);
    return lastStamp;
}

void CloudSave::MarkChanged(const std::string& key)
{
    // Each key is listed once, however often it changes between two writes.
    if (std::find(changed.begin(), changed.end(), key) == changed.end()) {
        changed.push_back(key);
    }
}

CloudSave& CloudSave::Get()
{
    auto& facility = Installed();
    // Also taken after Install(nullptr), which leaves the slot empty until the next call.
    if (!facility) {
        facility = std::make_unique<CloudSaveLocal>(CloudSaveLocal::Options{});
    }
    return *facility;
}

// Ownership of the previous facility passes to the caller; if the result is dropped, that facility
// is destroyed and references obtained from Get() dangle.
std::unique_ptr<CloudSave> CloudSave::Install(std::unique_ptr<CloudSave> facility)
{
    auto previous = std::move(Installed());
    Installed() = std::move(facility);
    return previous;
}

} // namespace platform
