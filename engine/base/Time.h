#pragma once

#include <cstdint>

namespace engine {

// The engine's clocks. Game time is the sum of scaled frame times; real time advances with the
// real frame time (in tests, by hand). Static accessors read the running engine's clock.
class Time {
public:
    // Seconds of game time since start (sum of scaled dt).
    static double time();
    // Scaled duration of the current frame (or of the fixed step inside fixed callbacks).
    static float deltaTime();
    // Unscaled duration of the current frame.
    static float unscaledDeltaTime();
    // Seconds of real time since start.
    static double realtimeSinceStartup();
    static float timeScale();
    // Sets the global time scale; 0 is allowed (game time stops, real time goes on).
    static void SetTimeScale(float scale);
    // Fixed step length in game time.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float h);
    // Number of frames begun since start.
    static int64_t frameCount();
    // Number of fixed steps taken since start.
    static int64_t fixedStepCount();
};

// The state behind Time, owned by the engine.
struct Clock {
    double gameTime = 0.0;
    double realTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 1.0f / 60.0f;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
};

} // namespace engine
