/*
 * Runs an endless scale tween from enable to disable.
 */
#include "store/PulseItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

void PulseItem::OnEnable()
{
    engine::Transform* own = gameObject()->transform();
    // Stops a tween still on this transform before the scale is reset, so that two never compete
    // and the pulse starts from 1.
    engine::Tweens::Kill(own);
    own->SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Tweens::Scale(own, PulseScale, PulseSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void PulseItem::OnDisable()
{
    engine::Transform* own = gameObject()->transform();
    engine::Tweens::Kill(own);
    own->SetLocalScale({1.0f, 1.0f, 1.0f});
}
