#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks placed at times: appended one after another, joined to the last
// placed one, or inserted at a time. It plays them as one tween (with its own delay, loops and callbacks);
// a Restart loop takes every tween back to its start, a Yoyo loop plays the timeline backwards, calling the
// callbacks it passes either way. Its contents are fixed once it starts. It dies silently with the target
// of any tween in it.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Each returns false (with a warning) when the sequence already started or the tween is unusable.
    bool Append(std::shared_ptr<TweenCore> tween);
    bool Join(std::shared_ptr<TweenCore> tween);
    bool Insert(double atSeconds, std::shared_ptr<TweenCore> tween);
    bool AppendInterval(double seconds);
    bool AppendCallback(std::function<void()> callback);
    bool PrependCallback(std::function<void()> callback);
    bool InsertCallback(double atSeconds, std::function<void()> callback);

    bool TargetAlive() const override;

protected:
    void Evaluate(int loop, double loopTime, bool backward, bool withCallbacks) override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    bool CanEdit(const char* what) const;
    bool Place(double at, Item item);
    void BeginLoop(int loop, bool withCallbacks);
    void MoveTo(double to, bool withCallbacks);
    bool IsBackwardLoop(int loop) const { return loopType == LoopType::Yoyo && (loop % 2) == 1; }

    std::vector<Item> items;
    // Start of the last appended or inserted item, where Join places the next one.
    double lastStart = 0.0;
    // Position reached on the timeline; below 0 before the first item of a pass.
    double cursor = -1.0;
    int currentLoop = -1;
};

} // namespace engine
