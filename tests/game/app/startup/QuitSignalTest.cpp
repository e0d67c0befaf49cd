/*
 * Starts the game program as a child process, signals it once it has reached the title, and checks
 * that it exits with code 0 and that preferences it had merely buffered are in the store
 * afterwards. Both output streams of the child go into one pipe, which the test polls for a log
 * line before the signal and drains after the child has ended. WaitFor has to come before Stop, or
 * the signal could arrive before the defaults are buffered.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/platform/TempFolder.h"
#include "platform/SqlitePreferences.h"

namespace {

// The game program started headless for a very long run, its output read through a pipe.
class RunningGame {
public:
    RunningGame(const std::string& dataDir)
    {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        pid = ::fork();
        // _exit is reached only when execl fails; unlike exit it does not run the exit handlers
        // copied from the test program.
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execl(TZ_APP_BINARY, TZ_APP_BINARY, "--headless", "--frames", "100000000", "--data-dir",
                    dataDir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        output = fds[0];
        ::fcntl(output, F_SETFL, O_NONBLOCK);
    }
    ~RunningGame()
    {
        // A failed ASSERT skips Stop, so the child is killed and reaped here; after Stop its pid
        // may belong to another process and must not be signalled.
        if (pid > 0 && !exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (output >= 0) {
            ::close(output);
        }
    }

    // Reads the output until it holds `line` (false after `seconds`).
    bool WaitFor(const std::string& line, double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            // The pipe is non-blocking, so this returns when nothing is waiting and the deadline
            // still holds.
            Read();
            if (text.find(line) != std::string::npos) {
                return true;
            }
            ::usleep(10000);
        }
        return false;
    }
    // Sends the signal and waits for the program to end; its exit code, or -1 when a signal ended it.
    int Stop(int signal)
    {
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        exited = true;
        // The lines printed while quitting are still in the pipe after the child has ended.
        Read();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& Output() const { return text; }
    bool Started() const { return pid > 0 && output >= 0; }

private:
    void Read()
    {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(output, buffer, sizeof buffer)) > 0) {
            // Output is kept from the start, so a line split over two reads is still found.
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }

    pid_t pid = -1;
    int output = -1;
    bool exited = false;
    std::string text;
};

struct SignalCase {
    const char* name;
    int signal;
};

class QuitSignalTest : public testing::TestWithParam<SignalCase> {};

TEST_P(QuitSignalTest, QuitsThroughTheGamesQuitPathKeepingBufferedPreferences)
{
    // Declared before the game, so the child is gone before the folder object is destroyed.
    TempFolder folder;
    RunningGame game(folder.Path().string());
    ASSERT_TRUE(game.Started());
    // By the title the first start's preference defaults are written, but only buffered: no explicit
    // save follows them.
    ASSERT_TRUE(game.WaitFor("LOADER: Finishing load to Title", 60)) << game.Output();
    EXPECT_EQ(game.Stop(GetParam().signal), 0) << game.Output();
    EXPECT_NE(game.Output().find("Quitting on signal " + std::to_string(GetParam().signal)),
              std::string::npos);
    EXPECT_NE(game.Output().find("headless: "), std::string::npos);

    platform::SqlitePreferences store(platform::SqlitePreferences::DefaultFile(folder.Path()));
    EXPECT_EQ(store.GetInt("rated-remind", -1), 1);
    EXPECT_TRUE(store.HasKey("stickerpopup"));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest,
                         testing::Values(SignalCase{"Terminate", SIGTERM}, SignalCase{"Interrupt", SIGINT}),
                         [](const testing::TestParamInfo<SignalCase>& param) { return param.param.name; });

} // namespace
