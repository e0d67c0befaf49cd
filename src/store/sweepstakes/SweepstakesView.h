#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

class FirebaseManager;

// The four views of the sweepstakes overlay. A view's object is matched to its value by name, both in
// lower case ("signupview", "enteredview", "winnerview", "rulesview").
enum class e_SweepstakesView {
    SignUpView = 0,
    EnteredView = 1,
    WinnerView = 2,
    RulesView = 3,
};

// The name of a view value ("SignUpView").
const char* SweepstakesViewName(e_SweepstakesView view);

// Base of the overlay's views: the manager calls Setup each time it shows the view. It also holds what
// the views share: their button bindings (made when enabled, removed when disabled) and the steps of the
// close, rules and opt-out buttons.
class SweepstakesView : public engine::Component {
public:
    virtual void Setup() {}

    // A distance in the views' number style: grouped thousands, no decimals ("25,000").
    static std::string FormatDistance(float feet);

    // Shared button steps: close the overlay; open the rules and come back to `from`.
    static void HandleCloseOverlay();
    static void HandleRulesFrom(e_SweepstakesView from);
    // Opt-out: the loading cover, then the backend call; the result event ends it.
    static void HandleOptOutRequest();
    // The opt-out result: the cover goes; success leads to the sign-up view.
    static void SweepstakesOptedOut(bool success);

protected:
    // Binds a button's click to a handler of this view (when both exist).
    void Bind(const engine::Handle<engine::Button>& button, std::function<void()> handler);
    // Removes every listener of the bound buttons.
    void UnbindAll();
    // Subscribes the backend's opt-out result while enabled.
    void ListenOptOut();
    void StopListeningOptOut();

private:
    std::vector<engine::Handle<engine::Button>> bound;
    // The bridge the opt-out result is subscribed on (none once it is gone).
    engine::Handle<FirebaseManager> optOutBridge;
    engine::EventToken optOutToken = 0;
};
