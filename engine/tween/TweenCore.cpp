/*
 * Turns elapsed time into a loop number and a time within that loop, and hands both to the
 * subclass. A free tween is driven by Advance, which uses up the delay first; a nested one by its
 * sequence through GoToSlot, which sets the position outright. Both end in Render, which captures
 * on the first step, evaluates, then fires the callbacks. Callbacks may kill the tween or destroy
 * its target, so liveness is checked again around them.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/base/Log.h"

namespace engine {

// A tween without target or links always counts as alive.
bool TweenCore::TargetAlive() const
{
    if (targetLife && !targetLife->alive) {
        return false;
    }
    for (const auto& link : links) {
        if (!link->alive) {
            return false;
        }
    }
    return true;
}

double TweenCore::TotalDuration() const
{
    if (LoopCount() < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(duration) * LoopCount();
}

// A delay of 0.5 and 3 loops of 2 s give 6.5.
double TweenCore::SlotLength() const
{
    int count = LoopCount() < 0 ? 1 : LoopCount();
    return static_cast<double>(delay) + static_cast<double>(duration) * count;
}

float TweenCore::ElapsedPercentage(bool includeLoops) const
{
    if (completed) {
        return 1.0f;
    }
    // Avoids dividing by zero below.
    if (duration <= 0.0f) {
        return started ? 1.0f : 0.0f;
    }
    if (includeLoops && LoopCount() > 0) {
        return static_cast<float>(Clamp01(static_cast<float>(elapsed / TotalDuration())));
    }
    double within = std::fmod(elapsed, static_cast<double>(duration));
    return Clamp01(static_cast<float>(within / duration));
}

float TweenCore::EasedProgress(double loopTime, bool backward) const
{
    if (duration <= 0.0f) {
        return backward ? 0.0f : 1.0f;
    }
    return EaseValue(ease, static_cast<float>(loopTime / duration), overshootOrAmplitude, period);
}

// An empty callback skips the liveness check and only reports whether the tween was killed
// already.
bool TweenCore::Fire(const std::function<void()>& callback)
{
    if (!callback) {
        return !killed;
    }
    // A target destroyed by earlier work this frame silences the tween before it calls back.
    if (!TargetAlive()) {
        killed = true;
        return false;
    }
    Guarded(callback);
    return !killed;
}

void TweenCore::ReportFailure(const char* what)
{
    Log::Error(std::string("Tween callback failed: ") + what);
}

void TweenCore::Advance(double dt)
{
    if (killed || completed || paused || nested) {
        return;
    }
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    if (!delayDone) {
        delayElapsed += dt;
        // With a delay of 0.5 and steps of 0.2, the third step reaches 0.6 and passes on 0.1 as
        // played time.
        if (delayElapsed < static_cast<double>(delay) - Epsilon) {
            return;
        }
        // Whatever the last frame gave beyond the delay already counts as played time.
        dt = std::max(0.0, delayElapsed - static_cast<double>(delay));
        delayDone = true;
    }
    elapsed += dt;
    Render(elapsed, true);
}

void TweenCore::GoToSlot(double slotTime, bool withCallbacks)
{
    if (killed) {
        return;
    }
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    double position = slotTime - static_cast<double>(delay);
    if (position < -Epsilon && !started) {
        return;
    }
    // An endless tween inside a sequence plays a single pass there.
    double total = LoopCount() < 0 ? static_cast<double>(duration) : TotalDuration();
    position = std::clamp(position, 0.0, total);
    if (position < total - Epsilon) {
        // Moving back from the end arms the completion again, so a sequence loop that replays this
        // tween calls it once per pass.
        atEnd = false;
    }
    elapsed = position;
    Render(position, withCallbacks);
}

void TweenCore::Render(double position, bool withCallbacks)
{
    if (!started) {
        started = true;
        Capture();
        if (withCallbacks && !Fire(onStart)) {
            return;
        }
    }
    int count = LoopCount();
    bool endless = count < 0;
    if (endless && nested) {
        count = 1;
        endless = false;
    }
    double total = endless ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * count;
    bool reachedEnd = !endless && position >= total - Epsilon;

    int loop;
    double loopTime;
    // Without this case, position 6 of 3 loops of 2 s would fall into a fourth loop at time 0
    // instead of the third at 2.
    if (reachedEnd) {
        loop = count - 1;
        loopTime = duration;
    } else if (duration <= 0.0f) {
        loop = 0;
        loopTime = 0.0;
    } else {
        double d = duration;
        double whole = std::floor(position / d);
        // Converting a double too large for int is undefined, so endless tweens stop counting
        // here.
        loop = whole > static_cast<double>(std::numeric_limits<int>::max() - 1)
                   ? std::numeric_limits<int>::max() - 1
                   : static_cast<int>(whole);
        loopTime = position - whole * d;
        if (!endless && loop >= count) {
            loop = count - 1;
            loopTime = d;
        }
    }
    bool backward = loopType == LoopType::Yoyo && (loop % 2) == 1;
    // With a duration of 2, position 3.5 is loop 1 at 1.5, shown at 0.5 when that loop runs back.
    if (backward) {
        loopTime = static_cast<double>(duration) - loopTime;
    }
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    Evaluate(loop, loopTime, backward, withCallbacks);
    if (killed || !TargetAlive()) {
        killed = true;
        return;
    }
    if (withCallbacks && !Fire(onUpdate)) {
        return;
    }
    if (reachedEnd && !atEnd) {
        atEnd = true;
        // A nested tween is never marked completed, since its sequence may play it again.
        if (!nested) {
            completed = true;
        }
        if (withCallbacks) {
            Fire(onComplete);
        }
    }
}

// Without complete this only sets a flag.
void TweenCore::Kill(bool complete)
{
    if (killed || completed) {
        return;
    }
    if (complete && TargetAlive()) {
        // Jump to the end without the in-between callbacks, then call the completion once.
        if (!started) {
            started = true;
            Capture();
        }
        int count = LoopCount() < 0 ? 1 : LoopCount();
        bool backward = loopType == LoopType::Yoyo && ((count - 1) % 2) == 1;
        // Two yoyo loops end at time 0, three at the full duration.
        Evaluate(count - 1, backward ? 0.0 : static_cast<double>(duration), backward, false);
        elapsed = static_cast<double>(duration) * count;
        // Set before the callback, so a Kill or Complete called from it returns at once.
        completed = true;
        atEnd = true;
        if (!killed) {
            Fire(onComplete);
        }
    }
    killed = true;
}

} // namespace engine
