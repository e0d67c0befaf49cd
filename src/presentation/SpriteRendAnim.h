#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "presentation/CoreAnim.h"

namespace engine {
class Image;
class Sprite;
class SpriteRenderer;
} // namespace engine

// A frame-clip player whose frames are sprites, shown on a sprite renderer and/or a canvas image (those
// on its own object unless set). Hill objects and screens select clips by index or name and read the
// current frame.
class SpriteRendAnim : public engine::Cloneable<SpriteRendAnim, CoreAnim> {
public:
    // One clip: name, rate and its sprites in order.
    struct SpriteRendAnimDef : CoreAnimDef {
        std::vector<std::shared_ptr<engine::Sprite>> frames;
    };

    // Fills in missing targets and selects the initial clip.
    void Start() override;
    // Steps the current clip.
    void Update() override;

    using CoreAnim::SetAnim;
    void SetAnim(int index, bool forceRestart = false) override;
    void SetCurFrame(int index) override;
    // Frames of the current clip (0 without one); runs the start first when it has not run.
    int GetTotalFrames();
    // Shows the current clip's current frame.
    void UpdateCurrentFrame();
    // Shows one sprite on the targets.
    void UpdateFrame(const std::shared_ptr<engine::Sprite>& frame);

    // The clips in index order.
    std::vector<SpriteRendAnimDef> animations;
    engine::Handle<engine::SpriteRenderer> targetRenderer;
    engine::Handle<engine::Image> targetRendererCanvas;

private:
    int CurrentFrameCount() const;
};
