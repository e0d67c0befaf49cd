#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/toolkit/SpriteAnimator.h"

namespace engine {

// An animated figure played by named animation on track 0, at its own time scale on top of game time.
// Its animations are frame clips shown on the object's toolkit sprite (their own wrap setting is not
// used: SetAnimation says whether one loops). It advances at most one frame per engine frame; an
// animation played once stops on its last frame.
class SkeletalFigure : public Cloneable<SkeletalFigure> {
public:
    std::vector<SpriteAnimationClip> animations;
    // Playback speed factor (1 = the clips' own rate; 0 holds the frame).
    float timeScale = 1.0f;

    // Plays the named animation on a track from its first frame, looping or once. Only track 0 exists;
    // another track, or an unknown name, logs a warning and returns false, leaving playback as it was.
    bool SetAnimation(int track, const std::string& name, bool loop);
    // Stops the track, keeping the frame shown.
    void ClearTrack(int track);

    // Name of the animation on a track ("" when none).
    std::string CurrentAnimation(int track) const;
    bool IsLooping() const { return looping; }
    bool IsPlaying() const { return playing; }
    int CurrentFrame() const { return frame; }

    void Update() override;

private:
    const SpriteAnimationClip* Current() const;
    void ShowFrame();

    int current = -1;
    int frame = 0;
    float elapsed = 0;
    bool looping = false;
    bool playing = false;
};

} // namespace engine
