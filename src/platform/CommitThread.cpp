/*
 * Runs the writer's rounds on one thread, which sleeps until there is work, a retry or a stop.
 * Take() and Settle() run under the lock and Write() outside it, so hand-overs need not wait for a
 * commit. Wait() compares two counters, `handed` and `finished`, to know when its work was tried.
 */
#include "platform/CommitThread.h"

#include <cassert>
#include <utility>

namespace platform {

CommitThread::CommitThread(std::string name) : store(std::move(name)) {}

CommitThread::~CommitThread()
{
    // The writer's destructor stops the thread while the work a round reads still exists.
    assert(!thread.joinable());
}

void CommitThread::Start()
{
    thread = std::thread([this] { Run(); });
}

void CommitThread::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        AskRetry();
    }
    wake.notify_one();
    thread.join();
}

bool CommitThread::AskRetry()
{
    if (!Failed()) {
        return false;
    }
    retry = true;
    // A retry counts as a hand-over, so the target in Wait() covers its round too.
    ++handed;
    return true;
}

void CommitThread::Retry()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!AskRetry()) {
            return;
        }
    }
    wake.notify_one();
}

bool CommitThread::Wait()
{
    std::unique_lock<std::mutex> lock(mutex);
    // Everything handed over so far is tried first; work that failed (now or before) gets one more try.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            if (!AskRetry()) {
                break;
            }
            wake.notify_one();
        }
        const std::uint64_t target = handed;
        done.wait(lock, [&] { return finished >= target; });
    }
    return !Failed();
}

void CommitThread::Report(std::string line)
{
    std::lock_guard<std::mutex> lock(mutex);
    reports.push_back(std::move(line));
}

std::vector<std::string> CommitThread::TakeReports()
{
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(reports, {});
}

void CommitThread::Run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || Pending() || retry; });
        // A stop alone ends the loop only once nothing is pending, so work left over is still
        // written.
        if (!Pending() && !retry) {
            return;
        }
        Take();
        retry = false;
        // Read before unlocking: if `handed` goes from 5 to 6 during Write(), `finished` becomes 5
        // and a waiter for 6 sleeps on.
        const std::uint64_t taken = handed;
        lock.unlock();
        Write();
        lock.lock();
        Settle();
        finished = taken;
        done.notify_all();
    }
}

} // namespace platform
