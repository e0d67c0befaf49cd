/*
 * Moves three poster parts with scale tweens, driven by the press and release events of a tappable
 * item. Start begins the badge's endless idle loop, a press replaces it with a squeeze, and the
 * tween that ends a release starts the loop again. The events are subscribed only between enable
 * and disable.
 */
#include "store/sweepstakes/SweepstakesPosterScaleItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/tween/Tweens.h"

namespace {

void ScaleTo(const engine::Handle<engine::Transform>& part, float scale)
{
    if (engine::Transform* t = part.Get()) {
        // Ends the tweens already on the part first, because the idle loop would otherwise go on
        // beside the new one.
        engine::Tweens::Kill(t);
        engine::Tweens::Scale(t, scale, SweepstakesPosterScaleItem::StepSeconds)
            .SetEase(engine::Ease::OutBack);
    }
}

} // namespace

void SweepstakesPosterScaleItem::Start()
{
    Idle();
}

void SweepstakesPosterScaleItem::OnEnable()
{
    if (!item) {
        item = gameObject()->GetComponent<engine::TappableItem>();
    }
    engine::TappableItem* tappable = item.Get();
    if (tappable == nullptr) {
        return;
    }
    // The callbacks hold a handle, not a bare pointer, so an event that comes after this component
    // is gone does nothing.
    engine::Handle<SweepstakesPosterScaleItem> self(this);
    pressedToken = tappable->pressed.Add([self](engine::TappableItem&) {
        if (SweepstakesPosterScaleItem* poster = self.Get()) {
            poster->Down();
        }
    });
    releasedToken = tappable->released.Add([self](engine::TappableItem&) {
        if (SweepstakesPosterScaleItem* poster = self.Get()) {
            poster->Release();
        }
    });
}

void SweepstakesPosterScaleItem::OnDisable()
{
    if (engine::TappableItem* tappable = item.Get()) {
        tappable->pressed.Remove(pressedToken);
        tappable->released.Remove(releasedToken);
    }
    pressedToken = 0;
    releasedToken = 0;
}

void SweepstakesPosterScaleItem::Idle()
{
    engine::Transform* badge = WinMe.Get();
    if (badge == nullptr) {
        return;
    }
    engine::Tweens::Kill(badge);
    // With -1 loops this never ends by itself: 0.25 s towards 0.95 and 0.25 s back, so one full
    // sway takes half a second.
    engine::Tweens::Scale(badge, 0.95f, StepSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::RotateLocal(badge, 5.0f, StepSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void SweepstakesPosterScaleItem::Down()
{
    ScaleTo(Text, 1.2f);
    ScaleTo(Plush, 1.1f);
    ScaleTo(WinMe, 0.9f);
}

void SweepstakesPosterScaleItem::Release()
{
    ScaleTo(Text, 1.0f);
    ScaleTo(Plush, 1.0f);
    ScaleTo(WinMe, 1.0f);
    if (engine::Transform* badge = WinMe.Get()) {
        engine::Handle<SweepstakesPosterScaleItem> self(this);
        // Idle waits for the spring back to end; started at once, it would kill this tween.
        engine::Tweens::Scale(badge, 1.0f, StepSeconds).SetEase(engine::Ease::OutBack).OnComplete([self] {
            if (SweepstakesPosterScaleItem* poster = self.Get()) {
                poster->Idle();
            }
        });
    }
}
