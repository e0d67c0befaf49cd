#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class CatmullRomPath;

// How a tween with several loops goes round: back to the start each time, or forth and back.
enum class LoopType {
    Restart,
    Yoyo
};

// Which clock drives a tween: game time (scaled, stops at a time scale of 0) or real frame time.
enum class TweenClock {
    Game,
    Unscaled
};

// The time model shared by every tween and sequence: duration, delay, loops, ease, callbacks and the
// play state. Subclasses say how a position in time is shown on their target (Evaluate) and what they
// read when they start (Capture). Owned by the TweenManager and by the handles game code keeps;
// not thread-safe (main thread only).
class TweenCore {
    // The play state and the keys come first: with the record's reference counts in front of it they
    // share one cache line, so the pass over running tweens and the kill of a destroyed object's
    // tweens read one line of a tween that is done instead of several.
protected:
    bool killed = false;

private:
    bool completed = false;
    bool nested = false;
    bool paused = false;
    bool started = false;
    bool delayDone = false;
    bool atEnd = false;
    const void* targetKey = nullptr;
    const void* ownerKey = nullptr;
    std::shared_ptr<LifeToken> targetLife;
    std::vector<std::shared_ptr<LifeToken>> links;
    double delayElapsed = 0.0;
    double elapsed = 0.0;

public:
    // Seconds within which a position counts as having reached a boundary (guards against sums of frame
    // times landing a hair short of a whole duration).
    static constexpr double Epsilon = 1e-6;

    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Options; they take effect when set before the tween starts, except the callbacks. -------------

    float duration = 0.0f;
    // Seconds waited before the tween starts (in a sequence, from the start of its slot).
    float delay = 0.0f;
    Ease ease = DefaultEase;
    float overshootOrAmplitude = DefaultOvershoot;
    float period = 0.0f;
    // Number of loops; -1 loops without end. 0 counts as 1.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // End value = start value + the given value, read when the tween starts.
    bool relative = false;
    TweenClock clock = TweenClock::Game;
    // Id for TweenManager::KillById; none by default.
    std::optional<int64_t> id;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Target: the object the tween writes to (and its owning object). The tween dies silently once the
    // target is destroyed, and KillTweensOf matches either key. ---------------------------------------

    // Binds the tween's life to an engine object; the target and owner serve as identities only.
    template <class T> void SetTarget(const T* target, const void* owner = nullptr)
    {
        targetKey = static_cast<const void*>(target);
        ownerKey = owner;
        targetLife = target != nullptr ? static_cast<const Trackable*>(target)->LifeTokenOf() : nullptr;
    }
    // Adds a further object the tween dies with (for tweens without a target of their own).
    void SetLink(const Trackable& object) { links.push_back(object.LifeTokenOf()); }
    const void* TargetKey() const { return targetKey; }
    const void* OwnerKey() const { return ownerKey; }
    // False once a target or linked object was destroyed.
    virtual bool TargetAlive() const;

    // Play state ------------------------------------------------------------------------------------

    // Advances by dt seconds of the tween's clock (delay first). Does nothing while paused or finished.
    void Advance(double dt);
    // Stops the tween for good; with complete, it first jumps to its end and calls its completion.
    void Kill(bool complete = false);
    // Jumps to the end, calls the completion (once) and finishes the tween.
    void Complete() { Kill(true); }
    void Pause() { paused = true; }
    void Play() { paused = false; }

    // Not yet finished (neither killed nor completed, and its target lives).
    bool IsActive() const { return !killed && !completed && TargetAlive(); }
    // Active and not paused (a tween still in its delay counts as playing).
    bool IsPlaying() const { return IsActive() && !paused; }
    bool IsComplete() const { return completed; }
    bool IsKilled() const { return killed; }
    bool HasStarted() const { return started; }
    bool IsPaused() const { return paused; }
    // Share of the played time, 0..1: of the whole tween with includeLoops, else of the current loop.
    float ElapsedPercentage(bool includeLoops = true) const;
    // Number of loops the tween runs (-1 endless).
    int LoopCount() const { return loops == 0 ? 1 : loops; }
    // Seconds of the whole tween without its delay (infinite for endless loops).
    double TotalDuration() const;
    // The path a path tween follows (nullptr for other tweens or before the start).
    virtual const CatmullRomPath* Path() const { return nullptr; }

    // For sequences ---------------------------------------------------------------------------------

    // True once it was put into a sequence; the manager leaves it to the sequence from then on.
    bool IsNested() const { return nested; }
    void MarkNested() { nested = true; }
    // Shows the tween at `slotTime` seconds into its sequence slot (its delay first). Before the end of
    // its delay a tween that has not started stays untouched; one that has shows its start. withCallbacks
    // false starts and moves it silently (used for jumps).
    void GoToSlot(double slotTime, bool withCallbacks);
    // Seconds of the sequence slot (delay plus one pass over the loops; endless counts as one).
    double SlotLength() const;

protected:
    // Reads the start values (the tween starts now, after its delay).
    virtual void Capture() {}
    // Shows loop `loop` at `loopTime` seconds into it (already mirrored for a backward yoyo loop);
    // backward is true for yoyo loops that run back.
    virtual void Evaluate(int loop, double loopTime, bool backward, bool withCallbacks) = 0;

    // Normalised eased progress for loop time seconds (ends exact).
    float EasedProgress(double loopTime, bool backward) const;
    // Runs a game callback; a throw is logged and swallowed. Returns false when the tween died during it.
    bool Fire(const std::function<void()>& callback);
    // Runs game code (a setter) the same way, without the liveness checks.
    template <class F> void Guarded(F&& work)
    {
        try {
            work();
        } catch (const std::exception& e) {
            ReportFailure(e.what());
        } catch (...) {
            ReportFailure("unknown error");
        }
    }
    static void ReportFailure(const char* what);

private:
    void Render(double position, bool withCallbacks);
};

} // namespace engine
