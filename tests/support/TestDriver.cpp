/*
 * Advances the engine in fixed FrameTime steps, so waits are measured in simulated frames, not
 * wall-clock time.
 */
#include "support/TestDriver.h"

#include <cmath>

#include <gtest/gtest.h>

namespace tz {

TestDriver::TestDriver(engine::EngineConfig config) : eng(std::make_unique<engine::Engine>(config)) {}

TestDriver::~TestDriver() = default;

void TestDriver::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        eng->Frame(FrameTime);
    }
}

void TestDriver::RunFor(double seconds)
{
    // Rounds up to whole frames; the small subtraction absorbs division error, so a quotient of
    // 3.0000001 gives 3 frames, not 4.
    int frames = static_cast<int>(std::ceil(seconds / FrameTime - 1e-6));
    Step(frames);
}

bool TestDriver::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds,
                          const std::string& what)
{
    int limit = static_cast<int>(std::ceil(timeoutSeconds / FrameTime));
    for (int i = 0; i < limit; ++i) {
        if (predicate()) {
            return true;
        }
        eng->Frame(FrameTime);
    }
    // The loop checks before each frame, so this catches a condition met by the last one; a zero
    // timeout still gets this single check.
    if (predicate()) {
        return true;
    }
    ADD_FAILURE() << "Timed out after " << timeoutSeconds << " s waiting for " << what;
    return false;
}

engine::GameObject* TestDriver::Find(const std::string& pathOrName) const
{
    if (pathOrName.find('/') != std::string::npos) {
        return eng->FindByPath(pathOrName);
    }
    // A root path wins over a name match found elsewhere.
    if (engine::GameObject* o = eng->FindByPath(pathOrName)) {
        return o;
    }
    for (engine::GameObject* o : eng->AllObjects(true)) {
        if (o->name() == pathOrName) {
            return o;
        }
    }
    return nullptr;
}

} // namespace tz
