/*
 * Keeps the playback state of one selected clip and moves it on with the frame time. A derived
 * player hands its clips to BaseStart, which maps names to indices, and calls BaseUpdate each
 * frame with the current clip's frame count. Selecting by name ends in the virtual SetAnim(int),
 * so the player's own override does the selecting. curAnim is -1 until a clip is selected, and
 * until then nothing steps. The callbacks passed in do the drawing; this code changes only numbers
 * and flags.
 */
#include "presentation/CoreAnim.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"

std::function<bool()> CoreAnim::runPausedQuery;

bool CoreAnim::IsPaused()
{
    // Calling an empty std::function throws, so a missing query is answered here as not paused.
    return runPausedQuery ? runPausedQuery() : false;
}

void CoreAnim::SetAnim(const std::string& clipName, bool forceRestart)
{
    auto it = animDict.find(clipName);
    if (it == animDict.end()) {
        DoWarning("clip not found for \"" + clipName + "\"");
        return;
    }
    SetAnim(it->second, forceRestart);
}

void CoreAnim::SetAnim(int /*index*/, bool /*forceRestart*/)
{
    DoError("SetAnim(int, bool) was not implemented");
}

void CoreAnim::SetCurFrame(int /*index*/)
{
    DoError("SetCurFrame(int) was not implemented");
}

void CoreAnim::SetPaused(bool state)
{
    if (curAnim != -1) {
        isPlaying = !state;
    }
    // The request is recorded even with no clip selected, so that BaseStart can honour a resume
    // that came before the start.
    if (!state) {
        playInstructionJustGiven = true;
    }
}

void CoreAnim::Play()
{
    if (curAnim != -1) {
        isPlaying = true;
    }
    playInstructionJustGiven = true;
}

void CoreAnim::Stop(bool reset)
{
    if (curAnim != -1) {
        isPlaying = false;
    }
    if (reset) {
        SetCurFrame(0);
    }
}

void CoreAnim::SetFPS(float value)
{
    if (value > 0.0f) {
        // 20 frames per second gives 0.05 s per frame. The time already gathered in curTime is
        // kept.
        curFrameTime = 1.0f / value;
    } else {
        // A rate of 0 would make the frame time endless; 0 says "never advances" without the division.
        if (value == 0.0f) {
            DoWarning("SetFPS(0) freezes the clip on its frame");
        }
        curFrameTime = 0.0f;
    }
}

int CoreAnim::GetAnimIndex(const std::string& clipName) const
{
    auto it = animDict.find(clipName);
    return it == animDict.end() ? -1 : it->second;
}

void CoreAnim::StartIfNeeded()
{
    if (curAnim == -1 && !baseStartDone) {
        // Start is the player's override. When it runs again at its usual time, baseStartDone
        // makes BaseStart return at once.
        Start();
    }
}

void CoreAnim::BaseStart(const ClipList& clips)
{
    if (baseStartDone) {
        return;
    }
    animDict.clear();
    for (size_t i = 0; i < clips.size(); ++i) {
        const std::string& name = clips[i]->name;
        // emplace keeps the first entry, so with clips idle, run, idle the name "idle" means index
        // 0, and the third clip can be reached by index only.
        if (!animDict.emplace(name, static_cast<int>(i)).second) {
            DoWarning("name collision for \"" + name + "\"");
        }
    }
    if (playOnStart) {
        SetAnim(initialAnimation);
    } else if (!initialAnimation.empty()) {
        SetAnim(initialAnimation);
        // Selecting a clip also starts it, so it is stopped again to rest on its first frame,
        // unless Play or a resume was called before the start. That request is still set because
        // BaseUpdate does not clear it while no clip is selected.
        if (!playInstructionJustGiven) {
            Stop();
        }
    }
    baseStartDone = true;
}

void CoreAnim::BaseUpdate(int frameCount, const std::function<void()>& onUpdate)
{
    if (curAnim == -1) {
        return;
    }
    if (frameCount <= 0) {
        // A clip without frames has nothing to step through or show.
        if (!emptyClipReported) {
            DoWarning("clip " + std::to_string(curAnim) + " has no frames and will not play");
            emptyClipReported = true;
        }
        playInstructionJustGiven = false;
        return;
    }
    // Time is not gathered while stopped, paused or frozen, so the clip later goes on from the
    // same point within its frame.
    if (isPlaying && (playDuringPause || !IsPaused()) && curFrameTime > 0.0f) {
        curTime += engine::Time::deltaTime();
        if (curTime >= curFrameTime) {
            // The remainder carries over, and a call steps one frame at most. With 0.1 s per
            // frame, 0.09 gathered and 0.05 added, one step leaves 0.04; after a long hitch the
            // clip catches up one frame per call.
            curTime -= curFrameTime;
            bool ended = false;
            if (!playReversed) {
                ++curFrame;
                if (curFrame >= frameCount) {
                    if (playLoop) {
                        curFrame = 0;
                    } else {
                        curFrame = frameCount - 1;
                        ended = true;
                    }
                }
            } else {
                --curFrame;
                if (curFrame < 0) {
                    if (playLoop) {
                        curFrame = frameCount - 1;
                    } else {
                        curFrame = 0;
                        ended = true;
                    }
                }
            }
            if (ended) {
                // Cleared before the callback, so that a callback selecting another clip leaves
                // that clip playing. onUpdate then shows whatever frame is current after it.
                isPlaying = false;
                // A copy, so the callback may replace or clear itself.
                if (std::function<void()> finish = onFinish) {
                    finish();
                }
            }
            onUpdate();
        }
    }
    playInstructionJustGiven = false;
}

void CoreAnim::BaseSetAnimIndex(int index, bool forceRestart, const ClipList& clips,
                                const std::function<void()>& doUpdate)
{
    if (index < 0 || index >= static_cast<int>(clips.size())) {
        DoWarning("animation out of range for " + std::to_string(index));
        return;
    }
    // Selecting the current clip again does nothing at all: it does not resume a stopped clip or
    // rewind a finished one.
    if (index == curAnim && !forceRestart) {
        return;
    }
    curAnim = index;
    curFrame = 0;
    curTime = 0.0f;
    emptyClipReported = false;
    const CoreAnimDef& clip = *clips[static_cast<size_t>(index)];
    if (clip.fps > 0.0f) {
        curFrameTime = 1.0f / clip.fps;
    } else {
        curFrameTime = 0.0f;
        DoLog("FPS for animation \"" + clip.name + "\" is 0 or less and will not play by default");
    }
    doUpdate();
    // Set even when the clip's rate is 0 or less; curFrameTime of 0 is what holds such a clip
    // still, and a later SetFPS sets it moving.
    isPlaying = true;
}

void CoreAnim::BaseSetCurFrame(int index, int animLength, const ClipList& clips,
                               const std::function<void()>& doUpdate)
{
    if (curAnim == -1) {
        DoWarning("cannot set frame without setting animation");
        return;
    }
    if (index >= 0 && index < animLength) {
        // The new frame gets its full time on screen. Whether the clip is playing stays as it was.
        curTime = 0.0f;
        curFrame = index;
        doUpdate();
        return;
    }
    const std::string clipName =
        curAnim < static_cast<int>(clips.size()) ? clips[static_cast<size_t>(curAnim)]->name : std::string();
    DoWarning("cannot set out of range frame " + std::to_string(index) + " in animation " + clipName);
}

std::string CoreAnim::Decorate(const std::string& message) const
{
    const std::string objectName = gameObject() ? gameObject()->name() : std::string();
    return ClassName() + ": " + message + " on object " + objectName;
}

void CoreAnim::DoLog(const std::string& message) const
{
    engine::Log::Info(Decorate(message));
}

void CoreAnim::DoWarning(const std::string& message) const
{
    engine::Log::Warning(Decorate(message));
}

void CoreAnim::DoError(const std::string& message) const
{
    engine::Log::Error(Decorate(message));
}
