#pragma once

#include <functional>

#include "engine/base/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// A punch: the value swings out by `punch` and back, past its start on the return swings, with the swings
// dying away so it ends exactly where it started. vibrato is the number of swings per second (at least one
// swing in all); elasticity 0..1 is how far a return swing goes past the start, as a share of the swing out.
class PunchTween final : public TweenCore {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    PunchTween(Getter getValue, Setter setValue, Vec3 punch, float seconds, int vibrato, float elasticity);

    // Offset from the start value at normalised progress t (0..1).
    Vec3 OffsetAt(float t) const;

protected:
    void Capture() override;
    void Evaluate(int loop, double loopTime, bool backward, bool withCallbacks) override;

private:
    Getter getter;
    Setter setter;
    Vec3 punch;
    int vibrato;
    float elasticity;
    Vec3 startValue;
};

} // namespace engine
