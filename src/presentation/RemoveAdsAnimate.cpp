/*
 * Restarts a panel's slide from its start position, with an ease that slows towards the end.
 */
#include "presentation/RemoveAdsAnimate.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

void RemoveAdsAnimate::OnEnable()
{
    if (moveOnEnable) {
        MoveOut();
    }
}

void RemoveAdsAnimate::MoveOut()
{
    // Placed first, so a repeated slide does not begin where the last one stopped.
    transform()->SetLocalPosition(startPos);
    engine::Tweens::MoveLocal(transform(), endPos, SlideSeconds).SetEase(engine::Ease::OutSine);
}
