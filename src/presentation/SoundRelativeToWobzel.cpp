/*
 * Sets one sound's volume on each unpaused update from the flat x/y distance between this object
 * and the position the wobzelPosition hook supplies; without a position the volume stays
 * unchanged.
 */
#include "presentation/SoundRelativeToWobzel.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "presentation/SoundManager.h"

std::function<std::optional<engine::Vec3>()> SoundRelativeToWobzel::wobzelPosition;
std::function<bool()> SoundRelativeToWobzel::isPaused;

void SoundRelativeToWobzel::Start()
{
    if (playOnStart) {
        PlaySound();
    }
}

void SoundRelativeToWobzel::PlaySound()
{
    SoundManager::PlaySound(soundName, !loopSound, true, 0.0f, 1.0f, 1.0f);
}

void SoundRelativeToWobzel::StopSound()
{
    SoundManager::StopSound(soundName);
}

void SoundRelativeToWobzel::Update()
{
    if (isPaused && isPaused()) {
        return;
    }
    const std::optional<engine::Vec3> wobzel = wobzelPosition ? wobzelPosition() : std::nullopt;
    if (!wobzel) {
        return;
    }
    const engine::Vec3 here = transform()->position();
    const float d = engine::Vec2::Distance(engine::Vec2(wobzel->x, wobzel->y), engine::Vec2(here.x, here.y));
    distance = d;
    if (d > minSoundDistance) {
        volume = 0.0f;
    } else if (d <= maxSoundDistance) {
        volume = 1.0f;
    } else {
        // Here minSoundDistance is the larger bound. With bounds 10 and 30, a distance of 15 gives
        // 1 - 5 / 20 = 0.75.
        volume =
            std::clamp(1.0f - (d - maxSoundDistance) / (minSoundDistance - maxSoundDistance), 0.0f, 1.0f);
    }
    SoundManager::changeVolume(soundName, volume);
}

void SoundRelativeToWobzel::OnDestroy()
{
    // The source belongs to SoundManager's object, so a loop would otherwise play on after this
    // component is gone.
    StopSound();
}
