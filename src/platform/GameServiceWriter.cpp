/*
 * Runs the commit callback in rounds on the base class's thread: Take() picks a state, Write()
 * commits it, Settle() keeps it if that failed.
 */
#include "platform/GameServiceWriter.h"

#include <utility>

namespace platform {

GameServiceWriter::GameServiceWriter(Commit write) : CommitThread("Game service"), commit(std::move(write))
{
    Start();
}

GameServiceWriter::~GameServiceWriter()
{
    // Stopped here because the thread still needs this class's overrides and members, which are
    // gone once the base destructor runs.
    Stop();
}

void GameServiceWriter::Hand(GameServiceState state)
{
    CommitThread::Hand([&] { next = std::move(state); });
}

bool GameServiceWriter::Failing() const
{
    return Locked([&] { return failed.has_value(); });
}

bool GameServiceWriter::Pending() const
{
    return next.has_value();
}

bool GameServiceWriter::Failed() const
{
    return failed.has_value();
}

void GameServiceWriter::Take()
{
    // A newer state holds everything a failed one did.
    taking = next ? std::exchange(next, std::nullopt) : std::exchange(failed, std::nullopt);
    failed.reset();
}

void GameServiceWriter::Write()
{
    written = !taking || Guarded([&] { return commit(*taking); });
}

void GameServiceWriter::Settle()
{
    // A failed state is dropped when a newer one arrived meanwhile, as that one replaces it.
    if (!written && !next) {
        failed = std::move(taking);
    }
    taking.reset();
}

} // namespace platform
