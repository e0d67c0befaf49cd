#include "platform/GameServiceWriter.h"

#include <exception>
#include <utility>

namespace platform {

GameServiceWriter::GameServiceWriter(Commit write) : commit(std::move(write)), thread([this] { Run(); }) {}

GameServiceWriter::~GameServiceWriter()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        if (failed) {
            retry = true;
            ++handed;
        }
    }
    wake.notify_one();
    thread.join();
}

void GameServiceWriter::Hand(GameServiceState state)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        next = std::move(state);
        ++handed;
    }
    wake.notify_one();
}

void GameServiceWriter::Retry()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!failed) {
            return;
        }
        retry = true;
        ++handed;
    }
    wake.notify_one();
}

bool GameServiceWriter::Wait()
{
    std::unique_lock<std::mutex> lock(mutex);
    // Everything handed over so far is tried first; a state that failed (now or before) gets one more try.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            if (!failed) {
                break;
            }
            retry = true;
            ++handed;
            wake.notify_one();
        }
        const std::uint64_t target = handed;
        done.wait(lock, [&] { return finished >= target; });
    }
    return !failed;
}

bool GameServiceWriter::Failing() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return failed.has_value();
}

void GameServiceWriter::Report(std::string line)
{
    std::lock_guard<std::mutex> lock(mutex);
    reports.push_back(std::move(line));
}

std::vector<std::string> GameServiceWriter::TakeReports()
{
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(reports, {});
}

bool GameServiceWriter::Guarded(const GameServiceState& state)
{
    // Nothing may escape the writer's thread: a commit that throws (out of memory) counts as failed.
    try {
        return commit(state);
    } catch (const std::exception& e) {
        Report(std::string("Game service: a commit failed: ") + e.what());
    } catch (...) {
        Report("Game service: a commit failed");
    }
    return false;
}

void GameServiceWriter::Run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || next || retry; });
        if (!next && !retry) {
            return;
        }
        // A newer state holds everything a failed one did.
        std::optional<GameServiceState> state =
            next ? std::exchange(next, std::nullopt) : std::exchange(failed, {});
        failed.reset();
        retry = false;
        const std::uint64_t taken = handed;
        lock.unlock();
        const bool written = !state || Guarded(*state);
        lock.lock();
        if (!written && !next) {
            failed = std::move(state);
        }
        finished = taken;
        done.notify_all();
    }
}

} // namespace platform
