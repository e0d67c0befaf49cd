#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine {

// A relative tween that adds its progress to the value as it stands each step, so several of them on one
// target add up instead of fighting (blendable moves). T needs operator+, operator- and * float.
template <class T> class BlendTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    BlendTween(Getter getValue, Setter setValue, T change, float seconds)
        : getter(std::move(getValue)), setter(std::move(setValue)), delta(std::move(change))
    {
        duration = seconds;
        relative = true;
    }

protected:
    void Capture() override { applied = T{}; }

    void Evaluate(int, double loopTime, bool backward, bool) override
    {
        float progress = EasedProgress(loopTime, backward);
        T offset = progress >= 1.0f ? delta : delta * progress;
        Guarded([&] { setter(getter() + (offset - applied)); });
        applied = offset;
    }

private:
    Getter getter;
    Setter setter;
    T delta;
    T applied{};
};

} // namespace engine
