/*
 * Keeps a list of tweens and callbacks ordered by start time and plays it as the body of one
 * tween. The editing calls go through CanEdit and, for timed items, Place, which also stretches
 * the duration. During play the base class calls Evaluate with a loop and a time; it finishes
 * loops left behind, then MoveTo carries the cursor there, driving tweens through GoToSlot and
 * firing callbacks the cursor crosses. The cursor and currentLoop carry over from step to step, so
 * each step covers only the stretch since the last one.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Loops skipped in a single step are played through at most this many times; beyond, they are jumped.
constexpr int MaxLoopsPerStep = 64;

} // namespace

// The sequence counts as started once its delay has run out, so it can still be edited while it
// waits.
bool SequenceCore::CanEdit(const char* what) const
{
    if (HasStarted() || IsKilled()) {
        Log::Warning(std::string("Sequence: ") + what + " ignored, the sequence already started");
        return false;
    }
    return true;
}

// Negative times become 0. A placed tween is marked nested, which stops its own Advance. Its slot
// length is read here, so changing its delay, duration or loops afterwards no longer stretches the
// sequence.
bool SequenceCore::Place(double at, Item item)
{
    at = std::max(0.0, at);
    item.start = at;
    double end = at;
    if (item.tween) {
        if (item.tween.get() == this || item.tween->IsNested() || item.tween->HasStarted()) {
            Log::Warning("Sequence: a tween can join one sequence only, before it starts");
            return false;
        }
        if (item.tween->LoopCount() < 0) {
            Log::Warning("Sequence: an endless tween plays a single loop inside a sequence");
        }
        item.tween->MarkNested();
        end = at + item.tween->SlotLength();
    }
    // Items stay ordered by start; equal starts keep the order they were placed in.
    auto pos = std::upper_bound(items.begin(), items.end(), at,
                                [](double t, const Item& existing) { return t < existing.start; });
    items.insert(pos, std::move(item));
    duration = std::max(duration, static_cast<float>(end));
    return true;
}

bool SequenceCore::Append(std::shared_ptr<TweenCore> tween)
{
    if (!tween || !CanEdit("Append")) {
        return false;
    }
    double at = duration;
    if (!Place(at, Item{0.0, std::move(tween), {}})) {
        return false;
    }
    // Moved only after Place succeeds, so a refused tween leaves Join aiming at the previous one.
    lastStart = at;
    return true;
}

bool SequenceCore::Join(std::shared_ptr<TweenCore> tween)
{
    if (!tween || !CanEdit("Join")) {
        return false;
    }
    return Place(lastStart, Item{0.0, std::move(tween), {}});
}

bool SequenceCore::Insert(double atSeconds, std::shared_ptr<TweenCore> tween)
{
    if (!tween || !CanEdit("Insert")) {
        return false;
    }
    if (!Place(atSeconds, Item{0.0, std::move(tween), {}})) {
        return false;
    }
    lastStart = std::max(0.0, atSeconds);
    return true;
}

// Moves the end but not lastStart: after a 2 s tween at 0 and an interval of 1, Append places at 3
// while Join still places at 0.
bool SequenceCore::AppendInterval(double seconds)
{
    if (!CanEdit("AppendInterval")) {
        return false;
    }
    duration += static_cast<float>(std::max(0.0, seconds));
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback)
{
    if (!callback || !CanEdit("AppendCallback")) {
        return false;
    }
    return Place(duration, Item{0.0, nullptr, std::move(callback)});
}

bool SequenceCore::PrependCallback(std::function<void()> callback)
{
    if (!callback || !CanEdit("PrependCallback")) {
        return false;
    }
    // Ahead of everything else placed at the start.
    items.insert(items.begin(), Item{0.0, nullptr, std::move(callback)});
    return true;
}

bool SequenceCore::InsertCallback(double atSeconds, std::function<void()> callback)
{
    if (!callback || !CanEdit("InsertCallback")) {
        return false;
    }
    return Place(atSeconds, Item{0.0, nullptr, std::move(callback)});
}

// Nested sequences are asked in turn. A tween that was merely killed does not end the sequence;
// GoToSlot just skips it.
bool SequenceCore::TargetAlive() const
{
    if (!TweenCore::TargetAlive()) {
        return false;
    }
    for (const Item& item : items) {
        if (item.tween && !item.tween->TargetAlive()) {
            return false;
        }
    }
    return true;
}

void SequenceCore::BeginLoop(int loop, bool withCallbacks)
{
    (void)withCallbacks;
    // Only a forward loop after a forward loop rewinds. At a yoyo turn the cursor stays where it
    // is, so a callback right at the turning point is not fired a second time.
    if (loop > 0 && !IsBackwardLoop(loop) && !IsBackwardLoop(loop - 1)) {
        // A restart shows every tween at its start again, latest first, without calling back.
        for (auto it = items.rbegin(); it != items.rend() && !killed; ++it) {
            if (it->tween && it->tween->HasStarted()) {
                it->tween->GoToSlot(0.0, false);
            }
        }
        // Below 0, so that callbacks placed at exactly 0 count as crossed by the first move.
        cursor = -1.0;
    } else if (loop == 0 || currentLoop < 0) {
        cursor = -1.0;
    }
}

void SequenceCore::MoveTo(double to, bool withCallbacks)
{
    double from = cursor;
    if (to >= from) {
        // Forward: everything whose time lies in (from, to], boundaries widened by Epsilon.
        for (size_t i = 0; i < items.size() && !killed; ++i) {
            Item& item = items[i];
            if (item.tween) {
                double end = item.start + item.tween->SlotLength();
                // A tween the cursor had already passed is left alone. One jumped over entirely
                // still gets a call, and GoToSlot clamps the time to its end.
                if (to + Epsilon >= item.start && from < end) {
                    item.tween->GoToSlot(to - item.start, withCallbacks);
                }
            } else if ((from < 0.0 || from + Epsilon < item.start) && item.start <= to + Epsilon) {
                if (withCallbacks && !Fire(item.callback)) {
                    break;
                }
            }
        }
    } else {
        // Backward (yoyo): everything in [to, from), latest first.
        for (size_t i = items.size(); i-- > 0 && !killed;) {
            Item& item = items[i];
            if (item.tween) {
                double end = item.start + item.tween->SlotLength();
                // Tweens that never started have nothing to undo. The time is held at 0 or above,
                // so a tween passed backwards lands on its start.
                if (to <= end + Epsilon && from + Epsilon > item.start && item.tween->HasStarted()) {
                    item.tween->GoToSlot(std::max(0.0, to - item.start), withCallbacks);
                }
            } else if (to - Epsilon <= item.start && item.start < from - Epsilon) {
                if (withCallbacks && !Fire(item.callback)) {
                    break;
                }
            }
        }
    }
    cursor = to;
}

// Example with a duration of 2 and Restart loops: going from loop 0 at 1.5 to loop 2 at 0.5 first
// moves to 2, plays loop 1 from start to 2, then begins loop 2 and moves to 0.5. No callback in
// between is lost.
void SequenceCore::Evaluate(int loop, double loopTime, bool, bool withCallbacks)
{
    if (loop != currentLoop) {
        if (currentLoop >= 0) {
            // Finish the pass that was running, then play any loops skipped within this one step.
            MoveTo(IsBackwardLoop(currentLoop) ? 0.0 : static_cast<double>(duration), withCallbacks);
            int first = std::max(currentLoop + 1, loop - MaxLoopsPerStep);
            for (int l = first; l < loop && !killed; ++l) {
                BeginLoop(l, withCallbacks);
                currentLoop = l;
                MoveTo(IsBackwardLoop(l) ? 0.0 : static_cast<double>(duration), withCallbacks);
            }
        }
        if (killed) {
            return;
        }
        BeginLoop(loop, withCallbacks);
        // Recorded before moving, so the next step in this loop continues from the cursor.
        currentLoop = loop;
    }
    MoveTo(loopTime, withCallbacks);
}

} // namespace engine
