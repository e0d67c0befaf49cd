/*
 * Supplies the key poses for the clip player in the base class, which is handed the clips, the
 * current frame count and a callback that shows the current frame. SetCurFrame and GetTotalFrames
 * can be called before Start, so they run it first if needed.
 */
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
    BaseUpdate(CurrentFrameCount(), [this] { UpdateCurrentFrame(); });
}

void TransformAnim::SetAnim(int index, bool forceRestart)
{
    BaseSetAnimIndex(index, forceRestart, ClipsOf(animations), [this] { UpdateCurrentFrame(); });
}

void TransformAnim::SetCurFrame(int index)
{
    StartIfNeeded();
    BaseSetCurFrame(index, CurrentFrameCount(), ClipsOf(animations), [this] { UpdateCurrentFrame(); });
}

int TransformAnim::GetTotalFrames()
{
    StartIfNeeded();
    return CurrentFrameCount();
}

void TransformAnim::UpdateCurrentFrame()
{
    // Without a frame at these indices the target keeps its last pose.
    if (const auto* frame = FrameOf(animations, curAnim, curFrame)) {
        UpdateFrame(frame->Get());
    }
}

void TransformAnim::UpdateFrame(const engine::Transform* frame)
{
    engine::Transform* target = targetTransform.Get();
    if (frame == nullptr || target == nullptr) {
        return; // a key pose or target that is gone leaves the pose as it is
    }
    // Local values are relative to each object's own parent; world values put the target exactly
    // on the key pose even under another parent.
    if (useLocalProperties) {
        target->SetLocalPosition(frame->localPosition());
        target->SetLocalRotation(frame->localRotation());
    } else {
        target->SetPosition(frame->position());
        target->SetRotation(frame->rotation());
    }
    // Scale is copied locally in both modes.
    if (!ignoreScale) {
        target->SetLocalScale(frame->localScale());
    }
}

int TransformAnim::CurrentFrameCount() const
{
    return FrameCountOf(animations, curAnim);
}
