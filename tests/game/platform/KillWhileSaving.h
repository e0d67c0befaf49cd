#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

// Runs `saves` in a forked child and SIGKILLs it `delayMs` after the child first reports a state as on
// disk. `saves(report)` never returns: it saves state after state and calls report(n) for each state n
// that its store confirmed written. Returns the last state the child reported before it died (0, with a
// test failure, when it never reported).
template <class Saves>
std::int32_t KillWhileSaving(int delayMs, Saves saves)
{
    int reported[2];
    if (::pipe(reported) != 0) {
        ADD_FAILURE() << "no pipe";
        return 0;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "no fork";
        return 0;
    }
    if (child == 0) {
        ::close(reported[0]);
        saves([&](std::int32_t state) { (void)!::write(reported[1], &state, sizeof state); });
        ::_exit(0);
    }
    ::close(reported[1]);
    std::int32_t last = 0;
    if (::read(reported[0], &last, sizeof last) != static_cast<ssize_t>(sizeof last)) {
        ADD_FAILURE() << "the child never reported a saved state";
    }
    // A while of saves and commits after the first report, then the kill.
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(child, SIGKILL);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    std::int32_t next = 0;
    while (::read(reported[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) {
        last = next;
    }
    ::close(reported[0]);
    return last;
}
