/*
 * Runs one path flight at a time and can bend the rest of it to a shifted world without losing its
 * completion callback.
 */
#include "hill_objects/Jellyfish.h"

#include <utility>

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

void Jellyfish::StartFlight(std::vector<engine::Vec3> waypoints, float seconds,
                            std::function<void()> onComplete)
{
    flightTween.Kill();
    onFlightComplete = std::move(onComplete);
    // The tween holds a handle, so a jellyfish that is gone when the path ends is skipped.
    engine::Handle<Jellyfish> self(this);
    flightTween = engine::Tweens::Path(transform(), std::move(waypoints), seconds).OnComplete([self] {
        if (Jellyfish* jellyfish = self.Get(); jellyfish != nullptr && jellyfish->onFlightComplete) {
            jellyfish->onFlightComplete();
        }
    });
}

void Jellyfish::OffsetMoveFromCurrentPosition(float x, float y, float z)
{
    if (!flightTween.IsPlaying()) {
        return;
    }
    const float done = flightTween.ElapsedPercentage(false);
    // At 60% done the middle is taken at 0.6 + 0.4 * 0.5 = 0.8 of the old path; a 10 second flight
    // then has 4 seconds left.
    const std::optional<engine::Vec3> middle = flightTween.PathPointAt(done + (1.0f - done) * 0.5f);
    const std::optional<engine::Vec3> end = flightTween.PathPointAt(1.0f);
    if (!middle || !end) {
        return;
    }
    const engine::Vec3 offset{x, y, z};
    const float remaining = flightTween.Duration() * (1.0f - done);
    StartFlight({*middle + offset, *end + offset}, remaining, std::move(onFlightComplete));
}
