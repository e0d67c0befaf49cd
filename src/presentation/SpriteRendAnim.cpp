/*
 * Connects the clip logic of the base class to sprite frames. The calls into the base pass the
 * clip list or the frame count, mostly with a callback that looks up curAnim and curFrame and puts
 * that sprite on whichever targets exist. SetCurFrame and GetTotalFrames may be called before
 * Start, so they go through StartIfNeeded first.
 */
#include "presentation/SpriteRendAnim.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void SpriteRendAnim::Start()
{
    if (baseStartDone) {
        return; // already run early by a frame query
    }
    // A target assigned beforehand is kept; only an empty one is looked up on this object.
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
    BaseUpdate(CurrentFrameCount(), [this] { UpdateCurrentFrame(); });
}

void SpriteRendAnim::SetAnim(int index, bool forceRestart)
{
    BaseSetAnimIndex(index, forceRestart, ClipsOf(animations), [this] { UpdateCurrentFrame(); });
}

void SpriteRendAnim::SetCurFrame(int index)
{
    StartIfNeeded();
    BaseSetCurFrame(index, CurrentFrameCount(), ClipsOf(animations), [this] { UpdateCurrentFrame(); });
}

int SpriteRendAnim::GetTotalFrames()
{
    StartIfNeeded();
    return CurrentFrameCount();
}

void SpriteRendAnim::UpdateCurrentFrame()
{
    // When there is no such frame, the targets keep the sprite they already show.
    if (const auto* frame = FrameOf(animations, curAnim, curFrame)) {
        UpdateFrame(*frame);
    }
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

int SpriteRendAnim::CurrentFrameCount() const
{
    return FrameCountOf(animations, curAnim);
}
