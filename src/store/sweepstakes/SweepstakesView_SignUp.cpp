/*
 * Checks the email a player typed, sends it with the marketing consent to the backend and moves on
 * when the result event arrives. The view listens for that event only while enabled; the loading
 * cover goes up at submit and comes down with the result. Setup fills in the distance texts on
 * each showing.
 */
#include "store/sweepstakes/SweepstakesView_SignUp.h"

#include "core/AnalyticsAdjust.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/FirebaseManager.h"
#include "presentation/SoundManager.h"
#include "store/sweepstakes/SweepstakesController.h"
#include "store/sweepstakes/SweepstakesPopup.h"
#include "store/sweepstakes/SweepstakesToggle.h"

void SweepstakesView_SignUp::OnEnable()
{
    Bind(CloseBtn, [] { HandleCloseOverlay(); });
    Bind(RulesBtn, [] { HandleRulesFrom(e_SweepstakesView::SignUpView); });
    Bind(SubmitBtn, [this] { HandleSubmit(); });
    // The event belongs to the bridge, which may outlive this view, so the listener holds a handle
    // and does nothing once the view is gone.
    engine::Handle<SweepstakesView_SignUp> self(this);
    FirebaseManager& bridge = FirebaseManager::instance();
    signUpBridge = &bridge;
    signUpToken = bridge.OnSweepstakesSignUp.Add([self](bool success) {
        if (SweepstakesView_SignUp* view = self.Get()) {
            view->SweepstakesSignedUp(success);
        }
    });
}

void SweepstakesView_SignUp::OnDisable()
{
    UnbindAll();
    // Only the bridge subscribed on: asking for the bridge here, once it is gone (at shutdown), would
    // start a new one.
    if (FirebaseManager* bridge = signUpBridge.Get(); bridge != nullptr && signUpToken != 0) {
        bridge->OnSweepstakesSignUp.Remove(signUpToken);
    }
    signUpBridge = nullptr;
    signUpToken = 0;
}

std::string SweepstakesView_SignUp::InfoFor(const std::string& distance)
{
    // Builds four lines with rich-text marks; for "25,000" the first reads "Drop more than 25,000
    // ft", with the distance coloured.
    return "Drop more than <color=#bbac63>" + distance + " ft</color>\n" +
           "in a single run and we'll enter you to win<size=70%>*</size> a\n" +
           "<color=#bbac63>Tumblezot Screamin' Plush</color>\n" +
           "in our <color=#bbac63>daily drawing!</color>";
}

void SweepstakesView_SignUp::Setup()
{
    const std::string distance = FormatDistance(SweepstakesController::DISTANCE_TO_ENTER);
    if (engine::Text* text = DistanceText.Get()) {
        text->SetText(distance);
    }
    if (engine::Text* info = InfoText.Get()) {
        info->SetText(InfoFor(distance));
    }
}

void SweepstakesView_SignUp::HandleSubmit()
{
    SoundManager::PlaySound("ui_button-tap");
    const engine::InputField* field = EmailField.Get();
    // A missing field counts as an empty one and gets the same message.
    const std::string email = field != nullptr ? field->text() : std::string();
    // Both refusals return before the cover goes up, since no result event would come to take it
    // down.
    if (email.empty()) {
        SweepstakesPopup::ShowPopup("Email address cannot be blank.");
        return;
    }
    if (email.find('@') == std::string::npos) {
        SweepstakesPopup::ShowPopup("Please enter a valid email address.");
        return;
    }
    const SweepstakesToggle* toggle = ToggleBtn.Get();
    // Without a toggle the consent sent is true.
    const bool optIn = toggle == nullptr || toggle->IsToggled();
    SweepstakesController::instance().ShowLoader("Signing Up...");
    FirebaseManager::instance().SweepstakesSignUp(email, optIn);
    AnalyticsAdjust::LogEvent("sweepstakes_clicked_sign_up_submit");
}

void SweepstakesView_SignUp::SweepstakesSignedUp(bool success)
{
    SweepstakesController& controller = SweepstakesController::instance();
    // The cover goes for either result; after a failure the view stays, so the player can submit
    // again.
    controller.HideLoader();
    if (!success) {
        return;
    }
    // A player who has already won goes to the winner view, ahead of the entered one.
    controller.ShowView(controller.IsAlreadyWinner() ? e_SweepstakesView::WinnerView
                                                     : e_SweepstakesView::EnteredView);
}
