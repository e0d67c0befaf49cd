/*
 * Shows a star total in a label, at once or through a count that is given SetStarDisplay as its
 * step.
 */
#include "meta/airstrike/AirstrikeStarCounter.h"

#include "engine/ui/Text.h"
#include "presentation/StarCount.h"

void AirstrikeStarCounter::SetStarDisplay(int value)
{
    if (engine::Text* text = StarText.Get()) {
        text->SetText(StarCount::Format(value));
    }
    // Stored even without a label, so the next count starts from here.
    displayValue = value;
}

void AirstrikeStarCounter::SetStarValueTween(int value)
{
    StarCount::Restart(
        updateTween, updateValue, displayValue, value, [this](int step) { SetStarDisplay(step); }, *this);
}
