#pragma once

#include "platform/CommitThread.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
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
class GameServiceWriter : public CommitThread {
public:
    // Writes the whole state in one transaction, on the writer's thread; false when it could not.
    using Commit = std::function<bool(const GameServiceState& state)>;

    explicit GameServiceWriter(Commit commit);
    ~GameServiceWriter() override;
    GameServiceWriter(const GameServiceWriter&) = delete;
    GameServiceWriter& operator=(const GameServiceWriter&) = delete;

    // Hands over the state as it is now. Returns without waiting.
    void Hand(GameServiceState state);
    // True while a state whose commit failed waits for another try.
    bool Failing() const;

private:
    bool Pending() const override;
    bool Failed() const override;
    void Take() override;
    void Write() override;
    void Settle() override;

    Commit commit;
    // Handed over and not yet taken by the writer.
    std::optional<GameServiceState> next;
    // Taken, and its commit failed.
    std::optional<GameServiceState> failed;
    // The round the writer runs now: its state and whether it is on disk.
    std::optional<GameServiceState> taking;
    bool written = true;
};

} // namespace platform
