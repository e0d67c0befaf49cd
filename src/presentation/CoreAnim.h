#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

// Base of the frame-clip players: named clips, each with a frame rate, one of them selected by index or
// name and stepped one frame per step, forward or backward, looping or stopping at its end with a finish
// callback. It follows the run's pause unless told to play through it. The players derive from it, say
// what a frame is, and run the start and the per-frame step themselves.
class CoreAnim : public engine::Component {
public:
    // One clip: its name and frames per second (0 or less never advances).
    struct CoreAnimDef {
        std::string name;
        float fps = 0.0f;
    };

    // Selects a clip by name; a warning when no clip has it.
    void SetAnim(const std::string& clipName, bool forceRestart = false);
    // Selects a clip by index; the players implement it.
    virtual void SetAnim(int index, bool forceRestart = false);
    // Jumps to a frame of the current clip; the players implement it.
    virtual void SetCurFrame(int index);

    // Pauses (true) or resumes (false) the current clip; resuming also records a play request.
    void SetPaused(bool state);
    // Plays the current clip and records a play request.
    void Play();
    // Stops the current clip; with reset, frame 0 is shown.
    void Stop(bool reset = false);
    // Overrides the current clip's rate until the next clip selection; 0 or less freezes the clip.
    void SetFPS(float value);
    // Index of the named clip, or -1.
    int GetAnimIndex(const std::string& clipName) const;
    int GetCurFrame() const { return curFrame; }
    bool GetIsPlaying() const { return isPlaying; }
    // Replaces or removes the callback of a non-looping clip's end.
    void SetOnFinish(std::function<void()> callback) { onFinish = std::move(callback); }
    // Kept: an operation callers may use, though nothing calls it yet.
    void ClearOnFinish() { onFinish = nullptr; }

    // Whether the run is paused. Without a run (no query installed) it never is.
    static bool IsPaused();
    // Installed by the run object while it exists; answers whether the run is paused.
    static std::function<bool()> runPausedQuery;

    // Settings, stored with the object.
    bool playOnStart = false;
    std::string initialAnimation;
    bool playDuringPause = false;
    bool playReversed = false;
    bool playLoop = true;

    // Run-time state.
    int curAnim = -1;
    int curFrame = 0;
    // Seconds per frame of the current clip; 0 or less never steps.
    float curFrameTime = 0.0f;
    // Time gathered toward the next frame.
    float curTime = 0.0f;
    bool isPlaying = false;
    std::map<std::string, int> animDict;
    bool playInstructionJustGiven = false;
    std::function<void()> onFinish;
    bool baseStartDone = false;

protected:
    using ClipList = std::vector<const CoreAnimDef*>;
    template <class Def> static ClipList ClipsOf(const std::vector<Def>& animations)
    {
        ClipList clips;
        clips.reserve(animations.size());
        for (const Def& def : animations) {
            clips.push_back(&def);
        }
        return clips;
    }

    // Frames in clip `index` of a player's clips (0 when there is no such clip).
    template <class Def> static int FrameCountOf(const std::vector<Def>& animations, int index)
    {
        if (index < 0 || index >= static_cast<int>(animations.size())) {
            return 0;
        }
        return static_cast<int>(animations[static_cast<size_t>(index)].frames.size());
    }
    // Frame `frame` of clip `index`, or null when either is out of range (a clip without frames shows
    // nothing; the step reports it).
    template <class Def>
    static const typename decltype(Def::frames)::value_type* FrameOf(const std::vector<Def>& animations,
                                                                     int index, int frame)
    {
        if (frame < 0 || frame >= FrameCountOf(animations, index)) {
            return nullptr;
        }
        return &animations[static_cast<size_t>(index)].frames[static_cast<size_t>(frame)];
    }

    // Runs the player's start early (a frame query before the first step); nothing once it has run or a
    // clip is selected.
    void StartIfNeeded();
    // Builds the name table and selects the initial clip; runs once.
    void BaseStart(const ClipList& clips);
    // One per-frame step of a clip of frameCount frames; onUpdate shows the current frame. Nothing
    // without a selected clip.
    void BaseUpdate(int frameCount, const std::function<void()>& onUpdate);
    // Selects clip `index` at frame 0 and plays it (the current clip again only with forceRestart).
    void BaseSetAnimIndex(int index, bool forceRestart, const ClipList& clips,
                          const std::function<void()>& doUpdate);
    // Jumps to frame `index` of the current clip of animLength frames.
    void BaseSetCurFrame(int index, int animLength, const ClipList& clips,
                         const std::function<void()>& doUpdate);

    // Log lines naming the player's class and object.
    void DoLog(const std::string& message) const;
    void DoWarning(const std::string& message) const;
    void DoError(const std::string& message) const;

private:
    std::string Decorate(const std::string& message) const;
    // Set while the clip's frame count is 0, so the warning is given once per selection.
    bool emptyClipReported = false;
};
