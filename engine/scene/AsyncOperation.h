#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Log.h"

namespace engine {

// Progress of an asynchronous engine operation (scene load, asset release). Completes on a
// later frame, never inside the call that started it.
class AsyncOperation {
public:
    bool isDone() const { return done; }
    // 0..1; a scene load with activation held stops at 0.9.
    float progress() const { return progressValue; }
    // While false, a scene load finishes loading but does not activate.
    bool allowSceneActivation = true;
    // Called once when the operation completes; what it throws is logged as an error.
    std::function<void()> completed;
    // For custom routine waits.
    bool keepWaiting() const { return !done; }

    void SetProgress(float value) { progressValue = value; }
    void Complete()
    {
        if (done) {
            return;
        }
        done = true;
        progressValue = 1.0f;
        if (completed) {
            auto callback = completed;
            try {
                callback();
            } catch (const std::exception& e) {
                Log::Error(std::string("Completion of an asynchronous operation failed: ") + e.what());
            } catch (...) {
                Log::Error("Completion of an asynchronous operation failed");
            }
        }
    }

private:
    bool done = false;
    float progressValue = 0.0f;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

} // namespace engine
