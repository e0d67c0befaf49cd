#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

// The sign-up's marketing consent: a button with the children "On" and "Off", handed over by its
// builder, of which the one that matches the state shows. It starts on.
class SweepstakesToggle : public engine::Component {
public:
    // Binds the button, sets the toggle on and shows the matching child.
    void Start() override;

    // Flips the toggle, shows its child and logs the new state.
    void HandleTap();

    bool IsToggled() const { return toggled; }
    void SetToggled(bool value);

    engine::Handle<engine::Button> Button;
    engine::Handle<engine::GameObject> On;
    engine::Handle<engine::GameObject> Off;

private:
    void ShowState();

    bool toggled = true;
};
