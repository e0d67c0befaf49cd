#pragma once

#include "platform/CommitThread.h"
#include "platform/cloud_save/CloudSaveData.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Commits the cloud-save facility's writes on a thread of its own, so that the main thread never waits on
// a commit's syncs during play. The main thread hands over the local copy's changed values and whole new
// cloud copies and goes on at once; the writer commits them in the order they were handed over. What piles
// up while a commit runs goes into the next commit of its store, the newest value of each key winning, and
// local values go first: a cloud copy is never committed before the local values handed over before it.
// Local values whose commit failed stay with the writer and are tried again with the next hand-over, a
// Retry() or a Wait(). Destroying the writer commits everything handed over before its thread ends.
// Hand-overs, waits and questions come from one thread (the facility's); the commits run on the writer's.
class CloudSaveWriter : public CommitThread {
public:
    using Meta = std::map<std::string, std::string>;

    // The two commits, run on the writer's thread, one at a time.
    struct Commits {
        // Writes the records of `keys` as `data` holds them (removing the keys it does not hold) and the meta
        // texts in one transaction; false when it could not.
        std::function<bool(const CloudSaveData& data, const std::vector<std::string>& keys, const Meta& meta)>
            local;
        // Replaces the whole cloud copy in one transaction; false when it could not (the copy is given up,
        // the next save makes a new one).
        std::function<bool(const CloudSaveData& copy)> cloud;
    };

    explicit CloudSaveWriter(Commits commits);
    // Commits everything handed over (failed local values get one more try), then ends the thread.
    ~CloudSaveWriter() override;
    CloudSaveWriter(const CloudSaveWriter&) = delete;
    CloudSaveWriter& operator=(const CloudSaveWriter&) = delete;

    // Hands over the records of `keys` as `data` holds them now (a key it does not hold is to be removed)
    // and the meta texts, which replace those handed over before. Returns without waiting.
    void HandLocal(const CloudSaveData& data, const std::vector<std::string>& keys, Meta meta);
    // Hands over a whole new cloud copy. Returns without waiting.
    void HandCloud(CloudSaveData copy);
    // True while a cloud copy handed over is neither committed nor given up.
    bool CloudPending() const;
    // True while local values whose commit failed wait for another try.
    bool LocalFailing() const;

private:
    // Local values not yet committed: each key's newest record (none: the key is to be removed) and the
    // newest meta texts.
    struct LocalValues {
        std::map<std::string, std::optional<CloudSaveRecord>> records;
        Meta meta;
        bool any = false;
    };

    // Lays `newer` over `older`.
    static void Fold(LocalValues& older, LocalValues newer);
    bool CommitLocal(const LocalValues& values);

    bool Pending() const override;
    bool Failed() const override;
    void Take() override;
    void Write() override;
    void Settle() override;

    Commits commits;
    // Handed over and not yet taken by the writer.
    LocalValues local;
    std::optional<CloudSaveData> cloud;
    // Taken, and their commit failed.
    LocalValues failed;
    // The round the writer runs now: its local values, its cloud copy (if any) and whether the values are
    // on disk.
    LocalValues taking;
    std::optional<CloudSaveData> copying;
    bool localWritten = true;
};

} // namespace platform
