#include "presentation/TransformAnim.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void TransformAnim::Start()
{
    if (baseStartDone) {
        return; // already run early by a frame query
    }
    if (!targetTransform) {
        targetTransform = transform();
    }
    BaseStart(ClipsOf(animations));
}

void TransformAnim::Update()
{
    if (curAnim == -1) {
        return;
    }
    BaseUpdate(CurrentFrameCount(), [this] { UpdateCurrentFrame(); });
}

void TransformAnim::SetAnim(int index, bool forceRestart)
{
    BaseSetAnimIndex(index, forceRestart, ClipsOf(animations), [this] { UpdateCurrentFrame(); });
}

void TransformAnim::SetCurFrame(int index)
{
    StartIfNeeded();
    if (curAnim == -1) {
        DoWarning("cannot set frame without setting animation");
        return;
    }
    BaseSetCurFrame(index, CurrentFrameCount(), ClipsOf(animations), [this] { UpdateCurrentFrame(); });
}

int TransformAnim::GetTotalFrames()
{
    StartIfNeeded();
    return CurrentFrameCount();
}

void TransformAnim::UpdateCurrentFrame()
{
    if (curAnim < 0 || curAnim >= static_cast<int>(animations.size())) {
        return;
    }
    const auto& frames = animations[static_cast<size_t>(curAnim)].frames;
    if (curFrame < 0 || curFrame >= static_cast<int>(frames.size())) {
        return; // a clip without frames shows nothing (reported by the step)
    }
    UpdateFrame(frames[static_cast<size_t>(curFrame)].Get());
}

void TransformAnim::UpdateFrame(const engine::Transform* frame)
{
    engine::Transform* target = targetTransform.Get();
    if (frame == nullptr || target == nullptr) {
        return; // a key pose or target that is gone leaves the pose as it is
    }
    if (useLocalProperties) {
        target->SetLocalPosition(frame->localPosition());
        target->SetLocalRotation(frame->localRotation());
    } else {
        target->SetPosition(frame->position());
        target->SetRotation(frame->rotation());
    }
    if (!ignoreScale) {
        target->SetLocalScale(frame->localScale());
    }
}

void TransformAnim::RemapReferences(const engine::ObjectRemap& remap)
{
    if (auto* copy = remap.MapAs(targetTransform.Get())) {
        targetTransform = copy;
    }
    for (TransformAnimDef& clip : animations) {
        for (auto& frame : clip.frames) {
            if (auto* copy = remap.MapAs(frame.Get())) {
                frame = copy;
            }
        }
    }
}

void TransformAnim::StartIfNeeded()
{
    if (curAnim == -1 && !baseStartDone) {
        Start();
    }
}

int TransformAnim::CurrentFrameCount() const
{
    if (curAnim < 0 || curAnim >= static_cast<int>(animations.size())) {
        return 0;
    }
    return static_cast<int>(animations[static_cast<size_t>(curAnim)].frames.size());
}
