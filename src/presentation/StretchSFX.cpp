/*
 * Measures the x-y distance of two points every frame and uses hasStretchedBack as a latch, so
 * that a stretch sounds once however long it is held.
 */
#include "presentation/StretchSFX.h"

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "presentation/SoundManager.h"

void StretchSFX::Update()
{
    engine::Transform* start = startPoint.Get();
    engine::Transform* end = endPoint.Get();
    if (start == nullptr || end == nullptr) {
        return;
    }
    const engine::Vec3 a = useWorldSpace ? start->position() : start->localPosition();
    const engine::Vec3 b = useWorldSpace ? end->position() : end->localPosition();
    const float d = engine::Vec2::Distance(engine::Vec2(a.x, a.y), engine::Vec2(b.x, b.y));
    if (hasStretchedBack && d > stretchThreshold) {
        hasStretchedBack = false;
        // The latch has already changed here, so a list without names just skips the sound for
        // this stretch.
        if (!sfxNames.empty()) {
            const int index = engine::Random::RangeInt(0, static_cast<int>(sfxNames.size()));
            SoundManager::PlaySound(sfxNames[static_cast<size_t>(index)]);
        }
    } else if (!hasStretchedBack && d <= stretchThreshold) {
        hasStretchedBack = true;
    }
}
