#include "presentation/SpriteRendAnim.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void SpriteRendAnim::Start()
{
    if (baseStartDone) {
        return; // already run early by a frame query
    }
    if (!targetRenderer) {
        targetRenderer = GetComponent<engine::SpriteRenderer>();
    }
    if (!targetRendererCanvas) {
        targetRendererCanvas = GetComponent<engine::Image>();
    }
    if (!targetRenderer && !targetRendererCanvas) {
        DoError("has neither a sprite renderer nor a UI image to show its frames");
    }
    BaseStart(ClipsOf(animations));
}

void SpriteRendAnim::Update()
{
    if (curAnim == -1) {
        return;
    }
    BaseUpdate(CurrentFrameCount(), [this] { UpdateCurrentFrame(); });
}

void SpriteRendAnim::SetAnim(int index, bool forceRestart)
{
    BaseSetAnimIndex(index, forceRestart, ClipsOf(animations), [this] { UpdateCurrentFrame(); });
}

void SpriteRendAnim::SetCurFrame(int index)
{
    StartIfNeeded();
    if (curAnim == -1) {
        DoWarning("cannot set frame without setting animation");
        return;
    }
    BaseSetCurFrame(index, CurrentFrameCount(), ClipsOf(animations), [this] { UpdateCurrentFrame(); });
}

int SpriteRendAnim::GetTotalFrames()
{
    StartIfNeeded();
    return CurrentFrameCount();
}

void SpriteRendAnim::UpdateCurrentFrame()
{
    if (curAnim < 0 || curAnim >= static_cast<int>(animations.size())) {
        return;
    }
    const auto& frames = animations[static_cast<size_t>(curAnim)].frames;
    if (curFrame < 0 || curFrame >= static_cast<int>(frames.size())) {
        return; // a clip without frames shows nothing (reported by the step)
    }
    UpdateFrame(frames[static_cast<size_t>(curFrame)]);
}

void SpriteRendAnim::UpdateFrame(const std::shared_ptr<engine::Sprite>& frame)
{
    if (engine::SpriteRenderer* renderer = targetRenderer.Get()) {
        renderer->SetSprite(frame);
    }
    if (engine::Image* image = targetRendererCanvas.Get()) {
        image->SetSprite(frame);
    }
}

void SpriteRendAnim::RemapReferences(const engine::ObjectRemap& remap)
{
    if (auto* copy = remap.MapAs(targetRenderer.Get())) {
        targetRenderer = copy;
    }
    if (auto* copy = remap.MapAs(targetRendererCanvas.Get())) {
        targetRendererCanvas = copy;
    }
}

void SpriteRendAnim::StartIfNeeded()
{
    if (curAnim == -1 && !baseStartDone) {
        Start();
    }
}

int SpriteRendAnim::CurrentFrameCount() const
{
    if (curAnim < 0 || curAnim >= static_cast<int>(animations.size())) {
        return 0;
    }
    return static_cast<int>(animations[static_cast<size_t>(curAnim)].frames.size());
}
