#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One ask for the server time (FirebaseManager::GetServerTime): a routine waits for it with co_await and
// then reads the result. The result is Unix milliseconds in UTC, always whole seconds; 0 when no time was
// obtained (no connection, an error status, no time server set). A reply without a readable "Date" fails
// the ask instead, with its own error text. Copies share one ask.
class ServerTimeRequest {
public:
    struct State {
        bool done = false;
        bool asked = true;
        std::int64_t milliseconds = 0;
        std::optional<std::string> error;
    };

    ServerTimeRequest() : state(std::make_shared<State>()) {}

    // Keeps a routine waiting until the ask has ended.
    bool keepWaiting() const { return !state->done; }
    bool IsDone() const { return state->done; }
    // True when the reply carried no readable time.
    bool Failed() const { return state->error.has_value(); }
    const std::string& Error() const { return *state->error; }
    // The time in Unix milliseconds; 0 when none was obtained or the ask failed.
    std::int64_t Result() const { return state->milliseconds; }

    // False when no time server is set, so nothing was asked (the result is 0 and nothing failed).
    bool Asked() const { return state->asked; }

    // Ends the ask without asking anyone: no time server is set.
    void FinishUnasked() const
    {
        state->asked = false;
        state->done = true;
    }
    // Ends the ask with a time (0 for none).
    void Finish(std::int64_t milliseconds) const
    {
        state->milliseconds = milliseconds;
        state->done = true;
    }
    // Ends the ask as failed.
    void Fail(std::string error) const
    {
        state->error = std::move(error);
        state->done = true;
    }

private:
    std::shared_ptr<State> state;
};
