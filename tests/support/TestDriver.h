#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Engine.h"

namespace tz {

// Drives a headless engine at exactly 1/60 s per frame through the real frame order.
// Owns the engine, so each test starts clean.
class TestDriver {
public:
    static constexpr double FrameTime = 1.0 / 60.0;

    explicit TestDriver(engine::EngineConfig config = {});
    ~TestDriver();

    engine::Engine& engine() { return *eng; }

    // Runs the given number of frames.
    void Step(int frames = 1);
    // Runs frames until at least the given game-time seconds have passed (at time scale 1).
    void RunFor(double seconds);
    // Runs frames until the predicate holds; fails the current test (and returns false) when it
    // does not within timeoutSeconds of frames.
    bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds,
                  const std::string& what = "condition");
    // A real-time jump without game time (watchdogs, retry schedules).
    void JumpRealTime(double seconds) { eng->AdvanceRealTime(seconds); }
    // Object by '/' path from a scene root, or by name when there is no '/'.
    engine::GameObject* Find(const std::string& pathOrName) const;

private:
    std::unique_ptr<engine::Engine> eng;
};

} // namespace tz
