#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteCollection;

// One frame of a clip: a sprite of a collection.
struct SpriteAnimationFrame {
    std::shared_ptr<SpriteCollection> collection;
    int spriteId = -1;
};

enum class ClipWrap {
    Loop,
    Once
};

// A named frame sequence played at a rate.
struct SpriteAnimationClip {
    std::string name;
    float fps = 30.0f;
    ClipWrap wrap = ClipWrap::Loop;
    std::vector<SpriteAnimationFrame> frames;
};

// Plays named clips on the toolkit sprite of its object, in game time, at most one frame per engine
// frame. A clip played once stops on its last frame and raises `animationCompleted` once; looping clips
// never complete. Stop keeps the frame shown; pause and resume keep the position.
class SpriteAnimator : public Cloneable<SpriteAnimator> {
public:
    std::vector<SpriteAnimationClip> clips;
    // Index into clips of the clip played on start when playAutomatically is set.
    int defaultClipId = 0;
    bool playAutomatically = false;

    void Start() override;
    void Update() override;

    // Plays a clip from frame 0 unless it is already the playing clip (then nothing changes). False when
    // no clip has that name.
    bool Play(const std::string& clipName);
    // Plays a clip from its first frame, restarting it when it is playing.
    bool PlayFromStart(const std::string& clipName);
    // Plays a clip from a given frame (clamped to the clip).
    bool PlayFromFrame(const std::string& clipName, int frame);
    // Stops, keeping the frame shown.
    void Stop();
    void Pause();
    void Resume();

    bool Playing() const { return playing && !paused; }
    bool Paused() const { return paused; }
    bool IsPlaying(const std::string& clipName) const;
    // The current clip (playing or last played), or null.
    const SpriteAnimationClip* CurrentClip() const;
    int CurrentFrame() const { return frame; }
    // Shows a frame of the current clip without changing playing state.
    void SetFrame(int index);
    // Frame rate for the current clip on this animator (defaults to the clip's own when played).
    float ClipFps() const { return fps; }
    void SetClipFps(float value);
    int GetClipIdByName(const std::string& clipName) const;
    const SpriteAnimationClip* GetClipByName(const std::string& clipName) const;

    // Raised when a clip played once reached its end; subscribers run in subscription order.
    Event<SpriteAnimator&, const SpriteAnimationClip&> animationCompleted;

private:
    void Begin(int clipIndex, int startFrame);
    void ShowFrame();

    int current = -1;
    int frame = 0;
    float fps = 30.0f;
    float elapsed = 0;
    bool playing = false;
    bool paused = false;
};

} // namespace engine
