#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "presentation/CoreAnim.h"

namespace engine {
class Transform;
} // namespace engine

// A frame-clip player whose frames are key poses: each frame's position, rotation and (unless ignored)
// scale are copied onto a target transform (its own unless set), locally or in world space.
class TransformAnim : public engine::Cloneable<TransformAnim, CoreAnim> {
public:
    // One clip: name, rate and its key poses in order.
    struct TransformAnimDef : CoreAnimDef {
        std::vector<engine::Handle<engine::Transform>> frames;
    };

    // Fills in a missing target and selects the initial clip.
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
    // Copies one key pose onto the target.
    void UpdateFrame(const engine::Transform* frame);

    // The clips in index order.
    std::vector<TransformAnimDef> animations;
    engine::Handle<engine::Transform> targetTransform;
    // Copies local (true) or world pose.
    bool useLocalProperties = true;
    // Leaves the target's scale alone.
    bool ignoreScale = false;

private:
    int CurrentFrameCount() const;
};
