/*
 * Splits a frame's wall time by charging the stretch between two stamps to the phase that was
 * current. Enter(Time) resets the running totals, later Enter calls each close the phase before
 * them, and EndFrame closes the last one and publishes the totals, so readers see only finished
 * frames.
 */
#include "engine/scene/FramePhaseClock.h"

#include <chrono>

namespace engine {

namespace {

struct PhaseState {
    bool enabled = false;
    FramePhase current = FramePhase::Time;
    std::chrono::steady_clock::time_point since;
    FramePhaseClock::Seconds running{};
    FramePhaseClock::Seconds last{};
    std::string slowest;
    double slowestSeconds = 0;
    std::string lastSlowest;
    double lastSlowestSeconds = 0;
};

PhaseState& State()
{
    static PhaseState state;
    return state;
}

void CloseCurrent(PhaseState& state, std::chrono::steady_clock::time_point now)
{
    // Adds rather than assigns, so a phase entered twice in a frame sums its stretches: Update
    // entered at 5 ms and left at 8 ms gains 3 ms.
    state.running[static_cast<std::size_t>(state.current)] +=
        std::chrono::duration<double>(now - state.since).count();
    state.since = now;
}

} // namespace

void FramePhaseClock::SetEnabled(bool on)
{
    PhaseState& state = State();
    state.enabled = on;
    state.running.fill(0.0);
    state.last.fill(0.0);
    state.current = FramePhase::Time;
    state.since = std::chrono::steady_clock::now();
}

bool FramePhaseClock::Enabled()
{
    return State().enabled;
}

void FramePhaseClock::Enter(FramePhase phase)
{
    PhaseState& state = State();
    if (!state.enabled) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Nothing is closed here, so the time between EndFrame and the next Enter(Time) counts towards
    // no phase.
    if (phase == FramePhase::Time) {
        state.running.fill(0.0);
        state.slowest.clear();
        state.slowestSeconds = 0;
        state.since = now;
    } else {
        CloseCurrent(state, now);
    }
    state.current = phase;
}

void FramePhaseClock::EndFrame()
{
    PhaseState& state = State();
    if (!state.enabled) {
        return;
    }
    CloseCurrent(state, std::chrono::steady_clock::now());
    state.last = state.running;
    state.lastSlowest = state.slowest;
    state.lastSlowestSeconds = state.slowestSeconds;
}

void FramePhaseClock::NoteStep(const std::string& what, double seconds)
{
    PhaseState& state = State();
    // On a tie the earlier step stays, and a step of 0 seconds is never kept.
    if (state.enabled && seconds > state.slowestSeconds) {
        state.slowest = what;
        state.slowestSeconds = seconds;
    }
}

const std::string& FramePhaseClock::LastSlowestStep()
{
    return State().lastSlowest;
}

double FramePhaseClock::LastSlowestStepSeconds()
{
    return State().lastSlowestSeconds;
}

const FramePhaseClock::Seconds& FramePhaseClock::LastFrame()
{
    // The reference is to shared storage that the next EndFrame overwrites; copy it to compare
    // frames.
    return State().last;
}

} // namespace engine
