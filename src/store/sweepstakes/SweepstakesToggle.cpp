#include "store/sweepstakes/SweepstakesToggle.h"

#include "core/AnalyticsAdjust.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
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

void SweepstakesToggle::SetToggled(bool value)
{
    toggled = value;
    ShowState();
}

void SweepstakesToggle::ShowState()
{
    if (engine::Transform* on = gameObject()->transform()->Find("On")) {
        on->gameObject()->SetActive(toggled);
    }
    if (engine::Transform* off = gameObject()->transform()->Find("Off")) {
        off->gameObject()->SetActive(!toggled);
    }
}

void SweepstakesToggle::HandleTap()
{
    SetToggled(!toggled);
    AnalyticsAdjust::LogEvent("sweepstakes_toggled_marketing",
                              AnalyticsAdjust::Parameters{{"type", toggled ? "true" : "false"}});
}
