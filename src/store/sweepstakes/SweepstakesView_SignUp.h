#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "store/sweepstakes/SweepstakesView.h"

namespace engine {
class Button;
class InputField;
class Text;
} // namespace engine

class FirebaseManager;
class SweepstakesToggle;

// The sign-up view: the distance to reach, the e-mail field with the marketing toggle, and submit.
class SweepstakesView_SignUp : public SweepstakesView {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Setup() override;

    // Sends the typed address when it holds an "@"; otherwise the popup says what is wrong.
    void HandleSubmit();
    // The backend's sign-up result: the cover goes; success opens the winner or entered view.
    void SweepstakesSignedUp(bool success);

    // The rich text of the info line for a distance text.
    static std::string InfoFor(const std::string& distance);

    engine::Handle<engine::Text> DistanceText;
    engine::Handle<engine::Text> InfoText;
    engine::Handle<engine::InputField> EmailField;
    engine::Handle<SweepstakesToggle> ToggleBtn;
    engine::Handle<engine::Button> CloseBtn;
    engine::Handle<engine::Button> RulesBtn;
    engine::Handle<engine::Button> SubmitBtn;

private:
    // The bridge the sign-up result is subscribed on (none once it is gone).
    engine::Handle<FirebaseManager> signUpBridge;
    engine::EventToken signUpToken = 0;
};
