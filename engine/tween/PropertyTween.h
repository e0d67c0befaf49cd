#pragma once

#include <functional>
#include <utility>

#include "engine/base/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Value between a and b at progress t, exact at t = 0 and t = 1 (t may leave 0..1 for overshooting eases).
inline float TweenLerp(float a, float b, float t)
{
    return a * (1.0f - t) + b * t;
}
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t)
{
    return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t)};
}
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t)
{
    return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t), TweenLerp(a.z, b.z, t)};
}
inline Color TweenLerp(Color a, Color b, float t)
{
    return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}
// Whole numbers step to the nearest value, halves to even.
inline int TweenLerp(int a, int b, float t)
{
    double v = static_cast<double>(a) * (1.0 - t) + static_cast<double>(b) * t;
    return RoundToIntHalfEven(v);
}

// Start plus a relative change.
template <class T> T TweenAdd(const T& a, const T& b)
{
    return a + b;
}
inline Color TweenAdd(const Color& a, const Color& b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A tween of one value read and written through a getter and a setter: the generic core of moves, scales,
// rotations, fades and value tweens. The start value is read when the tween starts (after its delay); with
// relative the end is the start plus the given value. T needs TweenLerp and TweenAdd.
template <class T> class PropertyTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Adjusts start and end once they are known (a rotation takes the shortest way, for instance).
    using Resolver = std::function<void(T& start, T& end)>;

    PropertyTween(Getter getValue, Setter setValue, T endValue, float seconds)
        : getter(std::move(getValue)), setter(std::move(setValue)), target(std::move(endValue))
    {
        duration = seconds;
    }

    Resolver resolve;

    // Start and end as resolved at the start (meaningful once HasStarted()).
    const T& StartValue() const { return startValue; }
    const T& EndValue() const { return endValue; }

protected:
    void Capture() override
    {
        Guarded([this] { startValue = getter(); });
        endValue = relative ? TweenAdd(startValue, target) : target;
        if (resolve) {
            resolve(startValue, endValue);
        }
    }

    void Evaluate(int, double loopTime, bool backward, bool) override
    {
        T value = TweenLerp(startValue, endValue, EasedProgress(loopTime, backward));
        Guarded([&] { setter(value); });
    }

private:
    Getter getter;
    Setter setter;
    T target;
    T startValue{};
    T endValue{};
};

} // namespace engine
