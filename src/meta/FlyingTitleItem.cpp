/*
 * Plays an endless pause-and-fly tween on its object, keeping the sequence so that a restart or
 * stop can kill it first.
 */
#include "meta/FlyingTitleItem.h"

#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

void FlyingTitleItem::Start()
{
    if (flyOnStart) {
        StartFlyingItem();
    }
}

void FlyingTitleItem::StartFlyingItem()
{
    seq.Kill();
    transform()->SetLocalPosition(StartPos);
    delay = engine::Random::Range(MinDelay, MaxDelay);
    seq = engine::Sequence::Create();
    // The pause is part of the looped sequence, so it comes back before each flight with the same
    // drawn length.
    seq.AppendInterval(delay)
        .Append(engine::Tweens::MoveLocal(transform(), EndPos, FlightSeconds).SetEase(engine::Ease::Linear))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetLink(*gameObject());
}

void FlyingTitleItem::StopFlyingItem()
{
    seq.Kill();
    transform()->SetLocalPosition(StartPos);
}
