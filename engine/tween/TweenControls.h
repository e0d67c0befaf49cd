#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/Handle.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Options and controls shared by the Tween and Sequence handles. Setters return the handle so they chain;
// every call on an empty handle does nothing and every query reads as a finished tween.
template <class Self> class TweenControls {
public:
    // Ease of the progress (default OutQuad; sequences run linear unless set).
    Self& SetEase(Ease value)
    {
        return Set([&](TweenCore& c) { c.ease = value; });
    }
    // Ease with the Back overshoot or the OutElastic amplitude.
    Self& SetEase(Ease value, float overshootOrAmplitude)
    {
        return Set([&](TweenCore& c) {
            c.ease = value;
            c.overshootOrAmplitude = overshootOrAmplitude;
        });
    }
    // OutElastic with amplitude and period (a share of the duration).
    Self& SetEase(Ease value, float amplitude, float period)
    {
        return Set([&](TweenCore& c) {
            c.ease = value;
            c.overshootOrAmplitude = amplitude;
            c.period = period;
        });
    }
    // Seconds before the tween starts; its start value is read then.
    Self& SetDelay(float seconds)
    {
        return Set([&](TweenCore& c) { c.delay = seconds; });
    }
    // Number of loops (-1 endless) and how each goes round.
    Self& SetLoops(int count, LoopType type = LoopType::Restart)
    {
        return Set([&](TweenCore& c) {
            c.loops = count;
            c.loopType = type;
        });
    }
    // End value = start value + the given value.
    Self& SetRelative(bool value = true)
    {
        return Set([&](TweenCore& c) { c.relative = value; });
    }
    // Runs on real frame time, unaffected by the time scale (0 included).
    Self& SetUnscaled(bool value = true)
    {
        return Set([&](TweenCore& c) { c.clock = value ? TweenClock::Unscaled : TweenClock::Game; });
    }
    // Id for TweenManager::KillById.
    Self& SetId(int64_t value)
    {
        return Set([&](TweenCore& c) { c.id = value; });
    }
    // The tween also dies (silently) with this object.
    Self& SetLink(const Trackable& object)
    {
        return Set([&](TweenCore& c) { c.SetLink(object); });
    }
    // Called once when the tween starts, after its delay.
    Self& OnStart(std::function<void()> fn)
    {
        return Set([&](TweenCore& c) { c.onStart = std::move(fn); });
    }
    // Called after every step that moved the tween.
    Self& OnUpdate(std::function<void()> fn)
    {
        return Set([&](TweenCore& c) { c.onUpdate = std::move(fn); });
    }
    // Called once when the tween reaches its end (not when it is killed without completing).
    Self& OnComplete(std::function<void()> fn)
    {
        return Set([&](TweenCore& c) { c.onComplete = std::move(fn); });
    }

    // Stops the tween; with complete, it first lands on its end and calls its completion.
    void Kill(bool complete = false) const
    {
        if (core) {
            core->Kill(complete);
        }
    }
    // Lands on the end, calls the completion once and finishes.
    void Complete() const { Kill(true); }
    void Pause() const
    {
        if (core) {
            core->Pause();
        }
    }
    void Play() const
    {
        if (core) {
            core->Play();
        }
    }

    // Not finished, killed or orphaned by its target's destruction.
    bool IsActive() const { return core && core->IsActive(); }
    // Active and not paused.
    bool IsPlaying() const { return core && core->IsPlaying(); }
    bool IsComplete() const { return core && core->IsComplete(); }
    // Share of the time played, 0..1 (of the whole tween with includeLoops, else of the loop).
    float ElapsedPercentage(bool includeLoops = true) const
    {
        return core ? core->ElapsedPercentage(includeLoops) : 0.0f;
    }
    // Seconds of one loop.
    float Duration() const { return core ? core->duration : 0.0f; }
    // True when the handle refers to a tween (running or not).
    bool IsValid() const { return core != nullptr; }
    // Lets go of the tween without stopping it.
    void Reset() { core.reset(); }
    const std::shared_ptr<TweenCore>& Core() const { return core; }

protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<TweenCore> value) : core(std::move(value)) {}

    template <class Fn> Self& Set(Fn&& fn)
    {
        if (core) {
            fn(*core);
        }
        return static_cast<Self&>(*this);
    }

    std::shared_ptr<TweenCore> core;
};

} // namespace engine
