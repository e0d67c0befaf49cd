#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// What a store's writer thread does whatever it commits: counts hand-overs against finished rounds so that
// Wait() returns once everything handed over so far was committed or tried, tries failed work again on
// Retry(), Wait() and at the end, keeps error lines for the owner to log on its own thread, and commits
// what is left before its thread ends. A writer says what its pending and failed work are and how one round
// takes, commits and settles them. Hand-overs, waits and questions come from one thread (the store's); the
// rounds run on the writer's.
class CommitThread {
public:
    CommitThread(const CommitThread&) = delete;
    CommitThread& operator=(const CommitThread&) = delete;

    // Tries failed work again. Returns without waiting.
    void Retry();
    // Waits until everything handed over so far has been committed or tried, then gives failed work one
    // more try; false when some is still not on disk.
    bool Wait();

    // Keeps an error line of a commit (from any thread) for the owner to log on its own thread.
    void Report(std::string line);
    // The lines kept since the last call, oldest first.
    std::vector<std::string> TakeReports();

protected:
    // `store` begins the error line of a commit that throws ("Cloud save").
    explicit CommitThread(std::string store);
    virtual ~CommitThread();

    // Starts the thread: last in the writer's constructor, once everything a round reads is made.
    void Start();
    // Commits what is left (failed work gets one more try) and ends the thread: first in the writer's
    // destructor, while everything a round reads is still there.
    void Stop();

    // Runs `put` under the lock as one hand-over and wakes the thread.
    template <typename F> void Hand(F&& put)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            put();
            ++handed;
        }
        wake.notify_one();
    }
    // Runs `read` under the lock.
    template <typename F> auto Locked(F&& read) const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return read();
    }
    // Runs one commit; what it throws is kept as a report and counts as a failure.
    template <typename F> bool Guarded(F&& commit)
    {
        // Nothing may escape the writer's thread: a commit that throws (out of memory) counts as failed.
        try {
            return commit();
        } catch (const std::exception& e) {
            Report(store + ": a commit failed: " + e.what());
        } catch (...) {
            Report(store + ": a commit failed");
        }
        return false;
    }

    // Under the lock: whether a hand-over waits to be taken, and whether failed work waits for a try.
    virtual bool Pending() const = 0;
    virtual bool Failed() const = 0;
    // One round. Under the lock, Take() moves what is pending (with failed work) aside; Write() commits it
    // without the lock; under the lock again, Settle() keeps what failed.
    virtual void Take() = 0;
    virtual void Write() = 0;
    virtual void Settle() = 0;

private:
    void Run();
    // Under the lock: asks the thread for a round that tries failed work again; false when there is none.
    bool AskRetry();

    std::string store;
    mutable std::mutex mutex;
    // The thread waits on `wake` for work; Wait() on `done` for its end.
    std::condition_variable wake;
    std::condition_variable done;
    bool retry = false;
    bool stopping = false;
    // Hand-overs (and retries) so far, and how many of them the thread has finished.
    std::uint64_t handed = 0;
    std::uint64_t finished = 0;
    std::vector<std::string> reports;
    std::thread thread;
};

} // namespace platform
