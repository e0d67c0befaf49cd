#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"

class KivoBaseAnimator;
struct KivoSequenceData;

// A routine awaitable that ends at the next completion of any sequence of one layered animator:
// `co_await animator.WaitForKivoAnimationComplete();`. It subscribes when made and unsubscribes once
// the completion came (or when it is dropped before). Move-only.
class WaitForKivoAnimationComplete {
public:
    explicit WaitForKivoAnimationComplete(KivoBaseAnimator& animator);
    WaitForKivoAnimationComplete(WaitForKivoAnimationComplete&& other) noexcept = default;
    WaitForKivoAnimationComplete& operator=(WaitForKivoAnimationComplete&& other) noexcept;
    WaitForKivoAnimationComplete(const WaitForKivoAnimationComplete&) = delete;
    WaitForKivoAnimationComplete& operator=(const WaitForKivoAnimationComplete&) = delete;
    ~WaitForKivoAnimationComplete();

    // True until the animator completed a sequence after this object was made. A destroyed animator
    // never completes, so a routine waiting on it dies with its owner instead.
    bool keepWaiting() const;
    // The animator's completion: marks the wait over and unsubscribes.
    // Kept: an operation callers may use, though nothing calls it yet.
    void HandleComplete(KivoBaseAnimator& completed, const KivoSequenceData& sequence);

    engine::Handle<KivoBaseAnimator> animator;

private:
    struct State {
        bool animatorComplete = false;
        engine::EventToken token = 0;
        engine::Handle<KivoBaseAnimator> animator;
    };
    static void Complete(State& state);
    void Unsubscribe();

    std::shared_ptr<State> state;
};
