/*
 * Steps through a clip's frames by accumulated game time and hands each one to the object's
 * toolkit sprite. SetAnimation selects a clip by index and resets the playback state, Update
 * advances it, and both display through ShowFrame.
 */
#include "engine/toolkit/SkeletalFigure.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ToolkitSprite.h"

namespace engine {

namespace {

std::string OwnerName(const Component& component)
{
    return component.gameObject() != nullptr ? component.gameObject()->name() : "?";
}

} // namespace

bool SkeletalFigure::SetAnimation(int track, const std::string& name, bool loop)
{
    if (track != 0) {
        Log::Warning("SkeletalFigure: only track 0 is supported (asked for track " + std::to_string(track) +
                     " on " + OwnerName(*this) + ")");
        return false;
    }
    for (std::size_t i = 0; i < animations.size(); ++i) {
        if (animations[i].name == name) {
            current = static_cast<int>(i);
            frame = 0;
            elapsed = 0;
            looping = loop;
            playing = true;
            // Shown at once, so the old picture does not linger until the first step in Update.
            ShowFrame();
            return true;
        }
    }
    Log::Warning("SkeletalFigure: no animation '" + name + "' on " + OwnerName(*this));
    return false;
}

void SkeletalFigure::ClearTrack(int track)
{
    if (track == 0) {
        // `current` stays set, so CurrentAnimation still names the stopped animation.
        playing = false;
    }
}

std::string SkeletalFigure::CurrentAnimation(int track) const
{
    const SpriteAnimationClip* clip = Current();
    return track == 0 && clip != nullptr ? clip->name : std::string();
}

const SpriteAnimationClip* SkeletalFigure::Current() const
{
    // The list is public and may have shrunk since the index was stored, so it is checked on each
    // use.
    return current >= 0 && current < static_cast<int>(animations.size())
               ? &animations[static_cast<std::size_t>(current)]
               : nullptr;
}

void SkeletalFigure::Update()
{
    const SpriteAnimationClip* clip = Current();
    if (!playing || clip == nullptr || clip->frames.empty() || !(clip->fps > 0)) {
        return;
    }
    const float rate = clip->fps * timeScale;
    // Written as a negated comparison to catch NaN too; a zero or negative time scale holds the
    // frame without gathering time.
    if (!(rate > 0) || !std::isfinite(rate)) {
        return;
    }
    // At 10 fps and time scale 2 a frame lasts 0.05 s. After a 0.12 s hitch one frame is stepped
    // and 0.05 of the remaining 0.07 is kept, so the next update steps again.
    const float duration = 1.0f / rate;
    elapsed += Time::deltaTime();
    if (elapsed < duration) {
        return;
    }
    // One frame per engine frame at most; leftover time beyond one more frame is dropped.
    elapsed = std::min(elapsed - duration, duration);
    const int last = static_cast<int>(clip->frames.size()) - 1;
    if (frame < last) {
        ++frame;
    } else if (looping) {
        frame = 0;
    } else {
        // Reached only after the last frame has had its full duration.
        playing = false;
        return;
    }
    ShowFrame();
}

void SkeletalFigure::ShowFrame()
{
    const SpriteAnimationClip* clip = Current();
    if (clip == nullptr || frame < 0 || frame >= static_cast<int>(clip->frames.size())) {
        return;
    }
    ToolkitSprite* sprite = GetComponent<ToolkitSprite>();
    const SpriteAnimationFrame& shown = clip->frames[static_cast<std::size_t>(frame)];
    // A frame without a collection leaves the previous sprite showing.
    if (sprite != nullptr && shown.collection) {
        sprite->SetSprite(shown.collection, shown.spriteId);
    }
}

} // namespace engine
