/*
 * Steps a canvas image through its sprites, one per frame time, and keeps a cover rectangle in
 * line with the image's position and rotation. Start looks up the components and turns FPS into
 * seconds per frame, against which Update gathers game time; Play restarts the sequence, and Show
 * is where the image's sprite changes. The frame index names the sprite to show next, not the one
 * on screen.
 */
#include "presentation/AnimatedImage.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Frame number from which the cover shows.
constexpr int CoverFromSprite = 4;

} // namespace

void AnimatedImage::Start()
{
    parentCanvasGroup = gameObject()->GetComponentInParent<engine::CanvasGroup>(true);
    rt = GetComponent<engine::RectTransform>();
    AnimImage = GetComponent<engine::Image>();
    if (engine::RectTransform* cover = Cover.Get()) {
        cover->gameObject()->SetActive(false);
    }
    if (FPS > 0) {
        animFPS = 1.0f / static_cast<float>(FPS);
    } else {
        // A rate of 0 would give an endless frame time: the book stays on its first sprite.
        engine::Log::Warning("AnimatedImage: FPS " + std::to_string(FPS) + " never advances on object " +
                             gameObject()->name());
        animFPS = 0.0f;
    }
    if (AutoPlay) {
        Play();
    }
}

void AnimatedImage::Play()
{
    if (Sprites.empty()) {
        engine::Log::Warning("AnimatedImage: no sprites to play on object " + gameObject()->name());
        isPlaying = false;
        return;
    }
    // The index stays at 0 after this first show, so the first step in Update shows sprite 0 again
    // and the second step moves on to sprite 1.
    currSprite = 0;
    Show(0, true);
    isPlaying = true;
}

void AnimatedImage::Update()
{
    engine::RectTransform* cover = Cover.Get();
    engine::RectTransform* own = rt.Get();
    // Runs before the early returns below, so the cover keeps following while the group is
    // transparent or playback is stopped.
    if (cover != nullptr && own != nullptr) {
        cover->SetAnchoredPosition(own->anchoredPosition());
        cover->SetLocalRotationZ(own->localRotationZ());
    }
    if (const engine::CanvasGroup* group = parentCanvasGroup.Get();
        group != nullptr && group->alpha() <= 0.0f) {
        return;
    }
    if (!isPlaying || animFPS <= 0.0f || Sprites.empty()) {
        return;
    }
    animTimer += engine::Time::deltaTime();
    if (animTimer >= animFPS) {
        animTimer = 0.0f;
        Show(currSprite, !IgnoreNativeSize);
        ++currSprite;
        if (currSprite >= static_cast<int>(Sprites.size())) {
            if (Loop) {
                currSprite = 0;
            } else {
                isPlaying = false;
            }
        }
    }
    // Tested after the step: with five or more sprites, showing sprite 3 leaves the index at 4, so
    // the cover appears together with the fourth sprite.
    if (cover != nullptr && currSprite >= CoverFromSprite) {
        cover->gameObject()->SetActive(true);
    }
}

float AnimatedImage::GetDuration() const
{
    return animFPS * static_cast<float>(Sprites.size());
}

void AnimatedImage::Show(int index, bool nativeSize)
{
    engine::Image* image = AnimImage.Get();
    if (image == nullptr || index < 0 || index >= static_cast<int>(Sprites.size())) {
        return;
    }
    image->SetSprite(Sprites[static_cast<size_t>(index)]);
    if (nativeSize) {
        image->SetNativeSize();
    }
}
