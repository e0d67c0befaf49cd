/*
 * Moves a marker along a bar on each update, from the bar image's fill amount and the bar's
 * current width.
 */
#include "store/sweepstakes/SweepstakesBarHandle.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void SweepstakesBarHandle::Start()
{
    rt = gameObject()->GetComponent<engine::RectTransform>();
}

float SweepstakesBarHandle::HandleX(float fill, float width, float padding)
{
    // The travel is the width less the padding at both ends: fill 0.5 on a 640 wide bar with
    // padding 10 gives 10 + 0.5 * 620 = 320.
    return padding + std::clamp(fill, 0.0f, 1.0f) * (width - 2.0f * padding);
}

void SweepstakesBarHandle::Update()
{
    engine::RectTransform* own = rt.Get();
    const engine::Image* bar = barImg.Get();
    const engine::RectTransform* barRect = barRT.Get();
    if (own == nullptr || bar == nullptr || barRect == nullptr) {
        return;
    }
    const float width = barRect->rect().width;
    own->SetAnchoredPositionX(width > 0.0f ? HandleX(bar->fillAmount(), width, Padding) : Padding);
}
