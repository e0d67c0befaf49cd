/*
 * Plays clips by stepping a frame index on accumulated game time and passing each frame to the
 * toolkit sprite. The Play methods and Start go through Begin, which resets the whole playback
 * state; Update then advances it until a clip played once runs out. `playing` stays true during a
 * pause, so a paused clip differs from a stopped one, and `current` outlives both.
 */
#include "engine/toolkit/SpriteAnimator.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ToolkitSprite.h"

namespace engine {

void SpriteAnimator::Start()
{
    // A clip already started by other code before Start is not replaced by the default one.
    if (playAutomatically && defaultClipId >= 0 && defaultClipId < static_cast<int>(clips.size()) &&
        !playing) {
        Begin(defaultClipId, 0);
    }
}

void SpriteAnimator::Update()
{
    if (!playing || paused || current < 0) {
        return;
    }
    const SpriteAnimationClip& clip = clips[static_cast<std::size_t>(current)];
    if (clip.frames.empty() || fps <= 0) {
        return;
    }
    // At 10 fps a frame lasts 0.1 s. An update of 0.35 s steps one frame and keeps 0.1 of the
    // remaining 0.25, so the next update steps again.
    const float duration = 1.0f / fps;
    elapsed += Time::deltaTime();
    if (elapsed < duration) {
        return;
    }
    // One frame per engine frame at most; leftover time beyond one more frame is dropped.
    elapsed = std::min(elapsed - duration, duration);
    const int last = static_cast<int>(clip.frames.size()) - 1;
    if (frame < last) {
        ++frame;
        ShowFrame();
        return;
    }
    if (clip.wrap == ClipWrap::Loop) {
        frame = 0;
        ShowFrame();
        return;
    }
    // State is settled before the event: a handler that plays the same clip again then gets a
    // fresh start, as Play finds nothing playing.
    playing = false;
    elapsed = 0;
    // Copy: a handler may edit the clip list or play another clip.
    const SpriteAnimationClip finished = clip;
    animationCompleted.Raise(*this, finished);
}

int SpriteAnimator::GetClipIdByName(const std::string& clipName) const
{
    // With duplicate names the first clip wins.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == clipName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const SpriteAnimationClip* SpriteAnimator::GetClipByName(const std::string& clipName) const
{
    const int id = GetClipIdByName(clipName);
    return id < 0 ? nullptr : &clips[static_cast<std::size_t>(id)];
}

bool SpriteAnimator::Play(const std::string& clipName)
{
    const int id = GetClipIdByName(clipName);
    if (id < 0) {
        Log::Warning("SpriteAnimator: no clip '" + clipName + "' on " +
                     (gameObject() ? gameObject()->name() : "?"));
        return false;
    }
    // A paused clip resumes where it was, while one that finished or was stopped starts over from
    // frame 0.
    if (id == current && playing) {
        paused = false;
        return true;
    }
    Begin(id, 0);
    return true;
}

bool SpriteAnimator::PlayFromStart(const std::string& clipName)
{
    return PlayFromFrame(clipName, 0);
}

bool SpriteAnimator::PlayFromFrame(const std::string& clipName, int startFrame)
{
    const int id = GetClipIdByName(clipName);
    if (id < 0) {
        Log::Warning("SpriteAnimator: no clip '" + clipName + "' on " +
                     (gameObject() ? gameObject()->name() : "?"));
        return false;
    }
    Begin(id, startFrame);
    return true;
}

void SpriteAnimator::Begin(int clipIndex, int startFrame)
{
    current = clipIndex;
    const SpriteAnimationClip& clip = clips[static_cast<std::size_t>(clipIndex)];
    // A copy of the clip's rate, so SetClipFps affects this playback alone and lasts until the
    // next Begin.
    fps = clip.fps;
    // An empty clip is handled apart because std::clamp requires its upper bound, here -1, not to
    // be below the lower.
    frame = clip.frames.empty() ? 0 : std::clamp(startFrame, 0, static_cast<int>(clip.frames.size()) - 1);
    elapsed = 0;
    playing = true;
    paused = false;
    ShowFrame();
}

void SpriteAnimator::Stop()
{
    // The clip and frame are kept, so CurrentClip and SetFrame still work after stopping.
    playing = false;
    paused = false;
}

void SpriteAnimator::Pause()
{
    // Ignored when nothing plays, so a stopped animator never reports itself as paused.
    if (playing) {
        paused = true;
    }
}

void SpriteAnimator::Resume()
{
    paused = false;
}

bool SpriteAnimator::IsPlaying(const std::string& clipName) const
{
    // False for a paused clip, since Playing excludes pauses.
    return Playing() && current >= 0 && clips[static_cast<std::size_t>(current)].name == clipName;
}

const SpriteAnimationClip* SpriteAnimator::CurrentClip() const
{
    return current >= 0 && current < static_cast<int>(clips.size())
               ? &clips[static_cast<std::size_t>(current)]
               : nullptr;
}

void SpriteAnimator::SetFrame(int index)
{
    const SpriteAnimationClip* clip = CurrentClip();
    if (clip == nullptr || clip->frames.empty()) {
        return;
    }
    frame = std::clamp(index, 0, static_cast<int>(clip->frames.size()) - 1);
    // The chosen frame gets its full duration if the clip is playing.
    elapsed = 0;
    ShowFrame();
}

void SpriteAnimator::SetClipFps(float value)
{
    // Zero, negative and NaN rates are ignored and the previous one stays.
    if (value > 0) {
        fps = value;
    }
}

void SpriteAnimator::ShowFrame()
{
    const SpriteAnimationClip* clip = CurrentClip();
    if (clip == nullptr || clip->frames.empty() || gameObject() == nullptr) {
        return;
    }
    if (auto* sprite = gameObject()->GetComponent<ToolkitSprite>()) {
        const SpriteAnimationFrame& shown = clip->frames[static_cast<std::size_t>(frame)];
        sprite->SetSprite(shown.collection, shown.spriteId);
    }
}

} // namespace engine
