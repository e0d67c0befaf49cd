#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/scene/FrameOrder.h"

namespace engine {

// Wall time spent in each phase of the last whole frame (see FrameOrder.h), for finding what makes a
// frame long. Off until switched on (the windowed game's frame report does): then the engine stamps
// the clock as a frame enters each phase. Main thread only.
class FramePhaseClock {
public:
    static constexpr std::size_t PhaseCount = static_cast<std::size_t>(FramePhase::Flush) + 1;
    using Seconds = std::array<double, PhaseCount>;

    static void SetEnabled(bool on);
    static bool Enabled();
    // The frame enters `phase`; entering Time starts a new frame.
    static void Enter(FramePhase phase);
    // The frame's last phase has ended: its figures become the last frame's.
    static void EndFrame();
    // Seconds per phase of the last frame ended, by FramePhase; zeros before the first.
    static const Seconds& LastFrame();
    // Notes one step of the frame (a service's pump, a component's update, a picture's painting) that
    // took `seconds`; the frame keeps the slowest.
    static void NoteStep(const std::string& what, double seconds);
    // The last frame's slowest noted step and its seconds (empty and 0 when none was noted).
    static const std::string& LastSlowestStep();
    static double LastSlowestStepSeconds();
};

} // namespace engine
