/*
 * Places its own rectangle along a track on every frame from the scroll view's normalized vertical
 * position, using the bar handle's shared formula.
 */
#include "store/sweepstakes/SweepstakesScrollHandle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "store/sweepstakes/SweepstakesBarHandle.h"

void SweepstakesScrollHandle::Start()
{
    rt = gameObject()->GetComponent<engine::RectTransform>();
}

void SweepstakesScrollHandle::Update()
{
    engine::RectTransform* own = rt.Get();
    engine::ScrollRect* scroll = scrollBar.Get();
    const engine::RectTransform* track = scrollBarRT.Get();
    // All three are needed; with one missing the marker stays where it is.
    if (own == nullptr || scroll == nullptr || track == nullptr) {
        return;
    }
    // A track with no height skips HandleX and leaves the marker at Padding.
    const float height = track->rect().height;
    // The same rule as the bar's handle, on the vertical axis.
    own->SetAnchoredPositionY(
        height > 0.0f ? SweepstakesBarHandle::HandleX(scroll->verticalNormalizedPosition(), height, Padding)
                      : Padding);
}
