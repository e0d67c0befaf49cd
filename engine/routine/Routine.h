#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Handle.h"

namespace engine {

class Component;
class Routine;

// What a suspended routine waits for.
enum class WaitKind {
    None,
    NextFrame,  // the next frame's routine phase
    GameTime,   // game time reaches a target
    RealTime,   // real time reaches a target
    Poll,       // a predicate turns false (keep waiting while it is true), polled per frame
    FixedStep,  // the next fixed step
    EndOfFrame, // the end of this frame, after rendering
    Nested,     // a nested routine finishes
};

// Shared state of one running routine, seen by the scheduler and the awaitables.
struct RoutineCore : std::enable_shared_from_this<RoutineCore> {
    std::coroutine_handle<> handle;
    Handle<Component> owner;
    bool hasOwner = false;
    std::string name;
    int id = 0;
    bool done = false;
    bool alive = true; // false once the frame is destroyed
    WaitKind kind = WaitKind::None;
    double target = 0.0;
    std::function<bool()> keepWaiting;
    int64_t suspendFrame = -1;
    int64_t suspendFixedStep = -1;
    int64_t suspendEndFrame = -1;
    bool running = false;       // inside resume()
    bool stopRequested = false; // stopped: its frame goes at the next sweep, and it never resumes
    // The routine whose wait holds this nested one.
    std::weak_ptr<RoutineCore> parent;
    bool nested = false;
    // Where the scheduler keeps it (its list of every routine, and of top-level ones), and whether
    // it waits in the scheduler's list of ended routines for the next sweep.
    size_t coreSlot = SIZE_MAX;
    size_t topSlot = SIZE_MAX;
    bool sweepQueued = false;
    // Serial of its current entry in the scheduler's timer queue (older entries are stale).
    uint64_t timerSerial = 0;
};

// Wait for s seconds of game time (stretched by the time scale).
struct WaitGame {
    double seconds;
};
// Wait for s seconds of real time (ignores the time scale).
struct WaitReal {
    double seconds;
};
// Wait for the next frame.
struct NextFrame {};
// Wait for the next fixed step.
struct NextFixedStep {};
// Wait for the end of this frame, after rendering.
struct EndOfFrame {};
// Wait until the predicate is true, polled once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
};
// Wait while the predicate is true, polled once per frame.
struct WaitWhile {
    std::function<bool()> predicate;
};

// A custom awaitable: any object with keepWaiting(), polled once per frame.
template <class T>
concept KeepWaitingAwaitable = requires(T& t)
{
    {
        t.keepWaiting()
        } -> std::convertible_to<bool>;
};

// A timed routine: a C++20 coroutine owned by a component, resumed by the engine's scheduler.
// Write routines as functions returning Routine; take parameters by value, put each co_await in
// its own statement and never build capturing lambdas inside a co_await expression.
class Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::shared_ptr<RoutineCore> core = std::make_shared<RoutineCore>();

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept
        {
            core->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            RoutineCore* core;
            WaitKind kind;
            double target;
            std::function<bool()> keepWaiting;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };

        Awaiter await_transform(WaitGame w);
        Awaiter await_transform(WaitReal w);
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(NextFixedStep);
        Awaiter await_transform(EndOfFrame);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(WaitWhile w);
        template <KeepWaitingAwaitable T> Awaiter await_transform(T& custom)
        {
            return {core.get(), WaitKind::Poll, 0.0,
                    [&custom] { return static_cast<bool>(custom.keepWaiting()); }};
        }
        template <KeepWaitingAwaitable T> Awaiter await_transform(T&& custom)
        {
            auto held = std::make_shared<std::decay_t<T>>(std::forward<T>(custom));
            return {core.get(), WaitKind::Poll, 0.0,
                    [held] { return static_cast<bool>(held->keepWaiting()); }};
        }

        // Nested routine: starts it under the same owner and waits for it to finish.
        struct NestedAwaiter {
            std::shared_ptr<Routine> child;
            RoutineCore* parent;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        NestedAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || core->done; }
    const std::shared_ptr<RoutineCore>& Core() const { return core; }

private:
    explicit Routine(HandleType h) : handle(h), core(h.promise().core) { core->handle = h; }
    void Destroy();

    HandleType handle;
    std::shared_ptr<RoutineCore> core;
};

} // namespace engine
