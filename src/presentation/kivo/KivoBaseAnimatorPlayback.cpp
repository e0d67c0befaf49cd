/*
 * Keeps the playback clock and the per-layer switches. The Play overloads and the other calls that
 * choose a sequence go through SetSequence, which replaces the whole playback state; StepFrame
 * then advances sequenceTime, raises trigger events, wraps or completes the sequence and draws.
 * Pause, Resume and Stop change only the state, so the picture follows at the next draw. The layer
 * switches are lists of names holding the exceptions, and DrawLayer reads them through the
 * getters.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "presentation/kivo/KivoBaseAnimator.h"

using engine::Log;

namespace {

// Keeps each name at most once, so repeating a switch does not grow the list.
void AddName(std::vector<std::string>& list, const std::string& name)
{
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        list.push_back(name);
    }
}

void RemoveName(std::vector<std::string>& list, const std::string& name)
{
    std::erase(list, name);
}

bool HasName(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

void KivoBaseAnimator::Update()
{
    // This chooses only the clock; StepFrame still multiplies by the animator's own timeScale.
    StepFrame(ignoreGlobalTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
}

void KivoBaseAnimator::SetSequence(const std::string& sequenceName, float startTime, bool pause, bool reverse,
                                   KivoLoopType loopType, int loopCount)
{
    // Records that a sequence has been chosen, so the default selection no longer applies.
    shouldDefault = false;
    RestoreData();
    if (const KivoSequenceData* found = Sequence(sequenceName)) {
        // The current sequence is a copy, not a reference into the stored list.
        currentSequence = *found;
    } else if (!sequencesByNameValues.empty()) {
        currentSequence = sequencesByNameValues.front();
        Log::Warning("Sequence Does Not Exist: '" + sequenceName + "'. Using Sequence Instead: '" +
                     currentSequence.name + "'");
    } else {
        // The previous currentSequence stays, but the playback state below is still replaced.
        Log::Warning("Sequence Does Not Exist: '" + sequenceName + "'. The animator has no sequences.");
    }
    currentLoopType = loopType;
    currentLoopCount = loopCount;
    currentLoopIndex = 0;
    // Stored as given, without wrapping or clamping; the next StepFrame deals with a time past the
    // end.
    sequenceTime = startTime;
    isPaused = pause;
    isReverse = reverse;
    UpdateLayerNames();
    Draw(false);
}

void KivoBaseAnimator::Play()
{
    // The exact comparison works because completion sets the time to the duration itself. A
    // finished sequence restarts from 0, a paused one goes on from where it stood. The loop type
    // and count are kept, but the loop index starts again from 0.
    const float start = sequenceTime == currentSequence.duration ? 0.0f : sequenceTime;
    SetSequence(currentSequence.name, start, false, false, currentLoopType, currentLoopCount);
}

void KivoBaseAnimator::Play(const std::string& sequenceName)
{
    SetSequence(sequenceName, 0.0f, false, false, KivoLoopType::Once, -1);
}

// Unlike Play() without arguments, this drops the current loop settings and plays Once.
void KivoBaseAnimator::Play(float startTime)
{
    SetSequence(currentSequence.name, startTime, false, false, KivoLoopType::Once, -1);
}

void KivoBaseAnimator::Play(const std::string& sequenceName, float startTime)
{
    SetSequence(sequenceName, startTime, false, false, KivoLoopType::Once, -1);
}

void KivoBaseAnimator::Play(const std::string& sequenceName, float startTime, KivoLoopType loopType)
{
    SetSequence(sequenceName, startTime, false, false, loopType, -1);
}

void KivoBaseAnimator::Play(const std::string& sequenceName, float startTime, KivoLoopType loopType,
                            int loopCount)
{
    SetSequence(sequenceName, startTime, false, false, loopType, loopCount);
}

void KivoBaseAnimator::Play(const std::string& sequenceName, KivoLoopType loopType)
{
    SetSequence(sequenceName, 0.0f, false, false, loopType, -1);
}

void KivoBaseAnimator::Play(const std::string& sequenceName, KivoLoopType loopType, int loopCount)
{
    SetSequence(sequenceName, 0.0f, false, false, loopType, loopCount);
}

void KivoBaseAnimator::PlayBackward(const std::string& sequenceName)
{
    RestoreData();
    // Looked up here because the start time is the sequence's own duration, and because
    // SetSequence would replace an unknown name with the first sequence.
    if (const KivoSequenceData* found = Sequence(sequenceName)) {
        SetSequence(sequenceName, found->duration, false, true, KivoLoopType::Once, -1);
    }
}

void KivoBaseAnimator::SetSequencePercent(const std::string& sequenceName, float percent)
{
    // The selection must come first, so that the duration below belongs to the new sequence.
    // percent is a fraction: 0.5 of a 2-second sequence is 1 second. Once makes the time clamp, so
    // 1.5 lands on the end.
    SetSequence(sequenceName, 0.0f, true, false, KivoLoopType::Once, -1);
    SetCurrentSequenceTime(currentSequence.duration * percent);
}

void KivoBaseAnimator::SetSequencePercent(float percent)
{
    SetCurrentSequenceTime(currentSequence.duration * percent);
}

void KivoBaseAnimator::Pause()
{
    isPaused = true;
}

void KivoBaseAnimator::Resume()
{
    isPaused = false;
}

void KivoBaseAnimator::Stop()
{
    isPaused = true;
    sequenceTime = 0.0f;
}

bool KivoBaseAnimator::IsPlayingSequence(const std::string& sequenceName) const
{
    return currentSequence.name == sequenceName && !isPaused;
}

void KivoBaseAnimator::SetCurrentSequenceTime(float value)
{
    const float duration = currentSequence.duration;
    // Written as a negation so that a duration that is not a number is caught as well.
    if (!(duration > 0.0f)) {
        // Only an empty animator has no duration: there is no time to be in.
        sequenceTime = 0.0f;
    } else if (currentLoopType == KivoLoopType::Loop) {
        // With a duration of 2, a value of 5 becomes 1 here but 2 under Once. The duration itself
        // wraps to 0, so a looping sequence set to its full length shows its start.
        sequenceTime = std::fmod(value, duration);
    } else {
        sequenceTime = std::clamp(value, 0.0f, duration);
    }
    Draw(false);
}

void KivoBaseAnimator::SetTintColor(engine::Color value)
{
    storedTintColor = value;
    Draw(false);
}

void KivoBaseAnimator::SetTintPercent(float value)
{
    storedTintPercent = value;
    Draw(false);
}

void KivoBaseAnimator::StepFrame(float dt)
{
    // Kept from before the advance: the triggers are tested against the span between this time and
    // the new one.
    const float previous = sequenceTime;
    if (!isPaused) {
        const float delta = dt * timeScale;
        sequenceTime += isReverse ? -delta : delta;
        const float fps = currentSequence.fps;
        const float now = sequenceTime;
        if (fps > 0.0f && !currentSequence.triggers.empty()) {
            // A listener may choose another sequence: the triggers passed in this step still fire.
            const std::vector<KivoTriggerData> triggers = currentSequence.triggers;
            for (const KivoTriggerData& trigger : triggers) {
                // At 10 fps a trigger on frame 5 lies at 0.5, so a step from 0.48 to 0.52 passes
                // it. The test runs before any wrap or clamp, so a trigger on the end of the
                // sequence fires before the completion event.
                const float at = static_cast<float>(trigger.frameIndex) / fps;
                const bool passed = isReverse ? (now <= at && at <= previous) : (previous <= at && at <= now);
                if (passed) {
                    // The listeners get a copy, which stays intact if one of them calls
                    // SetSequence and replaces currentSequence.
                    const KivoSequenceData sequence = currentSequence;
                    AnimationEventTriggered.Raise(*this, sequence, trigger);
                }
            }
        }
    }

    // Read after the triggers, so if a listener chose another sequence, the end check applies to
    // that one. The check also runs while paused, where it can move the time but raises no
    // completion event.
    const float duration = currentSequence.duration;
    // An empty animator (no sequence) has nothing to end or wrap.
    if (duration > 0.0f) {
        bool complete = false;
        const float t = sequenceTime;
        if (!isReverse) {
            if (t >= duration) {
                if (currentLoopType == KivoLoopType::Loop) {
                    ++currentLoopIndex;
                    // The count is the number of passes: with 3, the first two ends wrap and the
                    // third completes. A negative count never completes.
                    if (currentLoopCount < 0 || currentLoopIndex < currentLoopCount) {
                        // Keeps the overshoot so that the loop does not lose time: with a duration
                        // of 2, 2.1 becomes 0.1.
                        sequenceTime = std::fmod(t, duration);
                    } else {
                        complete = true;
                    }
                } else if (currentLoopType == KivoLoopType::Once) {
                    complete = true;
                }
            }
        } else if (t <= 0.0f) {
            if (currentLoopType == KivoLoopType::Loop) {
                ++currentLoopIndex;
                if (currentLoopCount < 0 || currentLoopIndex < currentLoopCount) {
                    // The mirror of the forward wrap: with a duration of 2, -0.1 becomes 1.9, and
                    // exactly 0 becomes 2.
                    sequenceTime = duration + std::fmod(t, duration);
                } else {
                    complete = true;
                }
            } else if (currentLoopType == KivoLoopType::Once) {
                complete = true;
            }
        }
        if (complete) {
            // The time is pinned and the animator paused before the event is raised, so a listener
            // that starts another sequence does not have its new state overwritten afterwards.
            sequenceTime = isReverse ? 0.0f : duration;
            if (!isPaused) {
                isPaused = true;
                const KivoSequenceData sequence = currentSequence;
                AnimationCompleted.Raise(*this, sequence);
            }
        }
    }
    // Runs even when paused, which is how changes made without a draw, such as Stop, reach the
    // screen.
    Draw(false);
}

// Layer switches -------------------------------------------------------------------------------------

void KivoBaseAnimator::SetLayerVisibility(const std::string& name, bool isVisible)
{
    if (isVisible) {
        RemoveName(invisibleLayers, name);
    } else {
        AddName(invisibleLayers, name);
    }
    Draw(false);
}

bool KivoBaseAnimator::GetLayerVisibility(const std::string& name) const
{
    return !HasName(invisibleLayers, name);
}

void KivoBaseAnimator::ResetLayerVisibility()
{
    invisibleLayers.clear();
    placeholderLayers.clear();
}

void KivoBaseAnimator::SetLayerPlaceholder(const std::string& name, bool placeholder)
{
    // This matters only for a hidden layer: DrawLayer then keeps feeding its renderer instead of
    // returning early.
    if (placeholder) {
        AddName(placeholderLayers, name);
    } else {
        RemoveName(placeholderLayers, name);
    }
    Draw(false);
}

bool KivoBaseAnimator::GetLayerPlaceholder(const std::string& name) const
{
    return HasName(placeholderLayers, name);
}

void KivoBaseAnimator::ResetLayerPlaceholder()
{
    placeholderLayers.clear();
}

void KivoBaseAnimator::SetLayerShouldTint(const std::string& name, bool shouldTint)
{
    // The list holds the layers excluded from the animator-wide tint, so allowing the tint removes
    // the name. An unlisted layer is tinted, and the list has an effect only while tint is on.
    if (shouldTint) {
        RemoveName(tintLayers, name);
    } else {
        AddName(tintLayers, name);
    }
    Draw(false);
}

bool KivoBaseAnimator::GetLayerShouldTint(const std::string& name) const
{
    return !HasName(tintLayers, name);
}
