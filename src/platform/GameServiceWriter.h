#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// The whole state the local game service keeps in its store.
struct GameServiceState {
    std::set<std::string> unlocked;
    std::map<std::string, std::int64_t> best;
    bool signedIn = true;

    bool operator==(const GameServiceState&) const = default;
};

// Commits the local game service's store on a thread of its own, so that the main thread never waits on a
// commit's syncs during play. The main thread hands over the whole state after each change and goes on at
// once; the writer commits the states in the order they were handed over, and as each one holds every
// value, states that pile up while a commit runs are skipped for the newest. A state whose commit failed
// stays with the writer and is tried again with the next Retry() or Wait(), unless a newer one replaces
// it. Destroying the writer commits what was handed over (a failed state gets one more try) before its
// thread ends. Hand-overs, waits and questions come from one thread (the service's); the commits run on
// the writer's.
class GameServiceWriter {
public:
    // Writes the whole state in one transaction, on the writer's thread; false when it could not.
    using Commit = std::function<bool(const GameServiceState& state)>;

    explicit GameServiceWriter(Commit commit);
    ~GameServiceWriter();
    GameServiceWriter(const GameServiceWriter&) = delete;
    GameServiceWriter& operator=(const GameServiceWriter&) = delete;

    // Hands over the state as it is now. Returns without waiting.
    void Hand(GameServiceState state);
    // Tries a state whose commit failed again. Returns without waiting.
    void Retry();
    // Waits until everything handed over so far has been committed or tried, then gives a state whose
    // commit failed one more try; false when the newest state is still not on disk.
    bool Wait();
    // True while a state whose commit failed waits for another try.
    bool Failing() const;

    // Keeps an error line of a commit (from any thread) for the service to log on its own thread.
    void Report(std::string line);
    // The lines kept since the last call, oldest first.
    std::vector<std::string> TakeReports();

private:
    // Runs one commit; what it throws is kept as a report and counts as a failure.
    bool Guarded(const GameServiceState& state);
    void Run();

    Commit commit;
    mutable std::mutex mutex;
    // The writer waits on `wake` for work; Wait() on `done` for its end.
    std::condition_variable wake;
    std::condition_variable done;
    // Handed over and not yet taken by the writer.
    std::optional<GameServiceState> next;
    // Taken, and its commit failed.
    std::optional<GameServiceState> failed;
    bool retry = false;
    bool stopping = false;
    // Hand-overs (and retries) so far, and how many of them the writer has finished.
    std::uint64_t handed = 0;
    std::uint64_t finished = 0;
    std::vector<std::string> reports;
    // Last, so that it starts once everything above is made.
    std::thread thread;
};

} // namespace platform
