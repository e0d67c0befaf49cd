#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

// The light sweep over a store tile shared by the star and hat shines: two stripes cross the tile while two
// sparkles turn and pulse, and the cycle starts again after 1.75 s until it is stopped. The two kinds differ
// in how far the stripes travel, how large the sparkles grow and whether a cycle plays the shimmer sound.
class StoreCanvasShine : public engine::Component {
public:
    // Resets the cycle, which also cancels the pending restart.
    void OnDestroy() override;

    // Starts a cycle (and so the endless chain of cycles) from the reset pose.
    void StartAnimation();
    // Stops the chain: the count goes back to 0 and the pose is reset.
    void StopAnimation();

    // Cycles after which the shimmer sound plays again.
    static constexpr int SFXPlayCount = 2;

    engine::Handle<engine::Transform> Shine1;
    engine::Handle<engine::Transform> Shine2;
    engine::Handle<engine::Transform> Sparkle1;
    engine::Handle<engine::Transform> Sparkle2;
    // Cycles started since the last stop.
    int playCount = 0;
    // The pending restart of the next cycle.
    engine::Tween delayTween;

protected:
    // Kills the running tweens and puts the stripes and sparkles at their start.
    void ResetAnimation();
    // Where the stripes start and end (local x, or anchored x for canvas stripes).
    virtual float StripeStartX() const = 0;
    virtual float StripeEndX() const = 0;
    // The sparkles' largest scale.
    virtual float SparkleScale() const = 0;
    // Whether this cycle plays the shimmer sound.
    virtual bool PlaysShimmer() const = 0;

private:
    void SetStripeX(engine::Transform* stripe, float x) const;
    void MoveStripe(engine::Transform* stripe, float delay) const;
    void Sparkle(engine::Transform* sparkle, float delay) const;
};
