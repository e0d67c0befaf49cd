/*
 * Turns each co_await in a routine into a wait record on the shared core: a kind, a target time or
 * a predicate, and the frame it began. Nothing here resumes a routine; that is left to the
 * scheduler. A Routine object owns the coroutine frame, while the core can outlive it.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Engine.h"

namespace engine {

void Routine::promise_type::unhandled_exception()
{
    try {
        // Throwing again inside the handler recovers the exception's type for the log. The
        // coroutine then goes on to its final suspend, which sets done, so a failed routine counts
        // as finished and a parent waiting for it carries on.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown exception");
    }
}

void Routine::promise_type::Awaiter::await_suspend(std::coroutine_handle<>) noexcept
{
    const Clock& clock = Engine::Current().clock();
    core->kind = kind;
    core->target = target;
    core->keepWaiting = std::move(keepWaiting);
    core->suspendFrame = clock.frameCount;
    core->suspendFixedStep = clock.fixedStepCount;
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitGame w)
{
    // The target is an absolute time fixed when the wait starts: 1.5 seconds asked for at game
    // time 12.0 gives 13.5.
    return {core.get(), WaitKind::GameTime, Engine::Current().clock().gameTime + w.seconds, {}};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitReal w)
{
    return {core.get(), WaitKind::RealTime, Engine::Current().clock().realTime + w.seconds, {}};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame)
{
    return {core.get(), WaitKind::NextFrame, 0.0, {}};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFixedStep)
{
    return {core.get(), WaitKind::FixedStep, 0.0, {}};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(EndOfFrame)
{
    return {core.get(), WaitKind::EndOfFrame, 0.0, {}};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w)
{
    auto predicate = std::move(w.predicate);
    // Polling goes on while the function returns true, so the condition is negated. An empty
    // predicate yields false and ends the wait instead of throwing.
    return {core.get(), WaitKind::Poll, 0.0, [predicate] { return predicate && !predicate(); }};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitWhile w)
{
    auto predicate = std::move(w.predicate);
    return {core.get(), WaitKind::Poll, 0.0, [predicate] { return predicate && predicate(); }};
}

Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& child)
{
    return {std::make_shared<Routine>(std::move(child)), core.get()};
}

bool Routine::promise_type::NestedAwaiter::await_suspend(std::coroutine_handle<>) noexcept
{
    // Returning false resumes the parent at once, so an empty child costs no wait; the same goes
    // for a child that is already done after being started.
    if (!child || !child->Valid()) {
        return false;
    }
    RoutineScheduler::Current().StartNested(child->Core(), parent->shared_from_this());
    if (child->Done()) {
        return false;
    }
    std::shared_ptr<Routine> held = child;
    parent->kind = WaitKind::Nested;
    // The captured pointer keeps the child's frame alive for as long as the parent's wait refers
    // to it.
    parent->keepWaiting = [held] { return !held->Done(); };
    parent->suspendFrame = Engine::Current().clock().frameCount;
    return true;
}

Routine::Routine(Routine&& other) noexcept : handle(other.handle), core(std::move(other.core))
{
    // Copying a coroutine handle does not clear the source, and two owners would destroy the same
    // frame twice.
    other.handle = {};
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        Destroy();
        handle = other.handle;
        core = std::move(other.core);
        other.handle = {};
    }
    return *this;
}

Routine::~Routine()
{
    Destroy();
}

void Routine::Destroy()
{
    if (!handle) {
        return;
    }
    // Others may still hold the core, so it is marked dead and loses its handle before the frame
    // goes; destructors of the routine's locals run inside destroy and already see it that way.
    core->alive = false;
    core->handle = {};
    handle.destroy();
    handle = {};
}

} // namespace engine
