#pragma once

#include "platform/cloud_save/CloudSaveData.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
class CloudSaveWriter {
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
    ~CloudSaveWriter();
    CloudSaveWriter(const CloudSaveWriter&) = delete;
    CloudSaveWriter& operator=(const CloudSaveWriter&) = delete;

    // Hands over the records of `keys` as `data` holds them now (a key it does not hold is to be removed)
    // and the meta texts, which replace those handed over before. Returns without waiting.
    void HandLocal(const CloudSaveData& data, const std::vector<std::string>& keys, Meta meta);
    // Hands over a whole new cloud copy. Returns without waiting.
    void HandCloud(CloudSaveData copy);
    // Tries the local values whose commit failed again. Returns without waiting.
    void Retry();
    // Waits until everything handed over so far has been committed or tried, then gives local values whose
    // commit failed one more try; false when local values are still not on disk.
    bool Wait();
    // True while a cloud copy handed over is neither committed nor given up.
    bool CloudPending() const;
    // True while local values whose commit failed wait for another try.
    bool LocalFailing() const;

    // Keeps an error line of a commit (from any thread) for the facility to log on its own thread.
    void Report(std::string line);
    // The lines kept since the last call, oldest first.
    std::vector<std::string> TakeReports();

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
    // Runs one commit; what it throws is kept as a report and counts as a failure.
    template <typename F> bool Guarded(F&& commit);
    void Run();

    Commits commits;
    mutable std::mutex mutex;
    // The writer waits on `wake` for work; Wait() on `done` for its end.
    std::condition_variable wake;
    std::condition_variable done;
    // Handed over and not yet taken by the writer.
    LocalValues local;
    std::optional<CloudSaveData> cloud;
    // Taken, and their commit failed.
    LocalValues failed;
    bool retry = false;
    // The cloud copy the writer is committing now, if any.
    bool committingCloud = false;
    bool stopping = false;
    // Hand-overs (and retries) so far, and how many of them the writer has finished.
    std::uint64_t handed = 0;
    std::uint64_t finished = 0;
    std::vector<std::string> reports;
    // Last, so that it starts once everything above is made.
    std::thread thread;
};

} // namespace platform
