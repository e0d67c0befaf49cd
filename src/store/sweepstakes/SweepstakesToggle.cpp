/*
 * Keeps one flag and two child objects in step: both the start and a tap go through SetToggled,
 * which stores the flag and then redraws from it.
 */
#include "store/sweepstakes/SweepstakesToggle.h"

#include "core/AnalyticsAdjust.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

void SweepstakesToggle::Start()
{
    if (engine::Button* button = Button.Get()) {
        engine::Handle<SweepstakesToggle> self(this);
        button->onClick.Add([self] {
            if (SweepstakesToggle* toggle = self.Get()) {
                toggle->HandleTap();
            }
        });
    }
    // The children show the state from the start, so the consent sent is the one the player sees.
    SetToggled(true);
}

// A value set before Start doesn't last, as Start sets the toggle on.
void SweepstakesToggle::SetToggled(bool value)
{
    toggled = value;
    ShowState();
}

void SweepstakesToggle::ShowState()
{
    if (engine::GameObject* on = On.Get()) {
        on->SetActive(toggled);
    }
    if (engine::GameObject* off = Off.Get()) {
        off->SetActive(!toggled);
    }
}

void SweepstakesToggle::HandleTap()
{
    // Flips before logging, so the event carries the new state: a first tap sends "false".
    SetToggled(!toggled);
    AnalyticsAdjust::LogEvent("sweepstakes_toggled_marketing",
                              AnalyticsAdjust::Parameters{{"type", toggled ? "true" : "false"}});
}
