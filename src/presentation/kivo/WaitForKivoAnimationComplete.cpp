/*
 * Turns an animator's completion event into a flag that a waiting routine can poll. The flag, the
 * event token and the animator handle sit in a shared State, so the subscription made by the
 * constructor survives a move of the wait object. Either a completion or the end of the object
 * removes the handler.
 */
#include "presentation/kivo/WaitForKivoAnimationComplete.h"

#include "presentation/kivo/KivoBaseAnimator.h"

WaitForKivoAnimationComplete::WaitForKivoAnimationComplete(KivoBaseAnimator& target)
    : animator(&target), state(std::make_shared<State>())
{
    state->animator = animator;
    // The handler holds the state weakly: a dropped wait object leaves nothing behind to call.
    std::weak_ptr<State> weak = state;
    state->token = target.AnimationCompleted.Add([weak](KivoBaseAnimator&, const KivoSequenceData&) {
        // The locked pointer keeps the state alive while Complete removes this very handler.
        if (auto held = weak.lock()) {
            Complete(*held);
        }
    });
}

WaitForKivoAnimationComplete& WaitForKivoAnimationComplete::operator=(
    WaitForKivoAnimationComplete&& other) noexcept
{
    if (this != &other) {
        // The old subscription must go before its state is replaced, because the token is stored
        // there.
        Unsubscribe();
        animator = std::move(other.animator);
        state = std::move(other.state);
    }
    return *this;
}

WaitForKivoAnimationComplete::~WaitForKivoAnimationComplete()
{
    Unsubscribe();
}

bool WaitForKivoAnimationComplete::keepWaiting() const
{
    // A moved-from object has no state and does not wait.
    return state && !state->animatorComplete;
}

void WaitForKivoAnimationComplete::HandleComplete(KivoBaseAnimator&, const KivoSequenceData&)
{
    if (state) {
        Complete(*state);
    }
}

void WaitForKivoAnimationComplete::Complete(State& s)
{
    if (s.animatorComplete) {
        return;
    }
    // Set before the handler is removed, so a repeated call returns early and Unsubscribe does not
    // remove the token again.
    s.animatorComplete = true;
    if (KivoBaseAnimator* a = s.animator.Get()) {
        a->AnimationCompleted.Remove(s.token);
    }
}

void WaitForKivoAnimationComplete::Unsubscribe()
{
    if (state && !state->animatorComplete) {
        if (KivoBaseAnimator* a = state->animator.Get()) {
            a->AnimationCompleted.Remove(state->token);
        }
    }
    state.reset();
}
