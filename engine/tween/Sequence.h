#pragma once

#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class TweenManager;

// Handle to a sequence: tweens and callbacks on one timeline, played as one tween. Build it in the frame
// it is created (its contents are fixed once it starts); a tween put in it is driven by it alone.
class Sequence final : public TweenControls<Sequence> {
public:
    Sequence() = default;
    // A new empty sequence, running on the engine's tween manager.
    static Sequence Create();
    // A new empty sequence on the given manager.
    static Sequence Create(TweenManager& manager);

    // After everything placed so far.
    Sequence& Append(const Tween& tween)
    {
        return Place([&](SequenceCore& s) { s.Append(tween.Core()); });
    }
    Sequence& Append(const Sequence& inner)
    {
        return Place([&](SequenceCore& s) { s.Append(inner.Core()); });
    }
    // At the start of the last appended or inserted tween.
    Sequence& Join(const Tween& tween)
    {
        return Place([&](SequenceCore& s) { s.Join(tween.Core()); });
    }
    Sequence& Join(const Sequence& inner)
    {
        return Place([&](SequenceCore& s) { s.Join(inner.Core()); });
    }
    // At a time in seconds from the sequence's start.
    Sequence& Insert(float atSeconds, const Tween& tween)
    {
        return Place([&](SequenceCore& s) { s.Insert(atSeconds, tween.Core()); });
    }
    Sequence& Insert(float atSeconds, const Sequence& inner)
    {
        return Place([&](SequenceCore& s) { s.Insert(atSeconds, inner.Core()); });
    }
    // A pause of the given seconds at the end.
    Sequence& AppendInterval(float seconds)
    {
        return Place([&](SequenceCore& s) { s.AppendInterval(seconds); });
    }
    // A callback at the end of what was placed so far.
    Sequence& AppendCallback(std::function<void()> fn)
    {
        return Place([&](SequenceCore& s) { s.AppendCallback(std::move(fn)); });
    }
    // A callback at the start, ahead of everything else there.
    Sequence& PrependCallback(std::function<void()> fn)
    {
        return Place([&](SequenceCore& s) { s.PrependCallback(std::move(fn)); });
    }
    // A callback at a time in seconds from the sequence's start.
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn)
    {
        return Place([&](SequenceCore& s) { s.InsertCallback(atSeconds, std::move(fn)); });
    }

    // The same sequence seen as a plain tween handle.
    Tween AsTween() const { return Tween(core); }

private:
    explicit Sequence(std::shared_ptr<SequenceCore> value) : TweenControls(std::move(value)) {}

    template <class Fn> Sequence& Place(Fn&& fn)
    {
        if (core) {
            fn(static_cast<SequenceCore&>(*core));
        }
        return *this;
    }
};

} // namespace engine
