/*
 * Formats distances, runs the button steps the views have in common and keeps track of their
 * listeners. The static steps act on the shared controller and backend, so they need no view
 * object. A derived view that binds buttons when enabled must call UnbindAll when disabled, or the
 * next enable would add its click handlers a second time.
 */
#include "store/sweepstakes/SweepstakesView.h"

#include <cmath>

#include "core/AnalyticsAdjust.h"
#include "engine/ui/Button.h"
#include "online/FirebaseManager.h"
#include "presentation/SoundManager.h"
#include "store/sweepstakes/SweepstakesController.h"

std::string SweepstakesView::FormatDistance(float feet)
{
    // NaN and infinity have no digits to group and no valid conversion to an integer.
    if (!std::isfinite(feet)) {
        return "0";
    }
    double rounded = std::round(static_cast<double>(feet));
    // Tested after rounding, so -0.4 becomes "0" and not "-0".
    bool negative = rounded < 0.0;
    std::string digits = std::to_string(static_cast<long long>(std::fabs(rounded)));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is left: "25000" has three left at
        // index 2, giving "25,000".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return negative ? "-" + grouped : grouped;
}

void SweepstakesView::HandleCloseOverlay()
{
    SoundManager::PlaySound("ui_button-tap");
    SweepstakesController::instance().HideSweepstakes();
    AnalyticsAdjust::LogEvent("sweepstakes_clicked_close");
}

void SweepstakesView::HandleRulesFrom(e_SweepstakesView from)
{
    SoundManager::PlaySound("ui_button-tap");
    SweepstakesController& controller = SweepstakesController::instance();
    controller.SetPrevView(from);
    controller.ShowView(e_SweepstakesView::RulesView);
    AnalyticsAdjust::LogEvent("sweepstakes_clicked_rules");
}

void SweepstakesView::HandleOptOutRequest()
{
    SoundManager::PlaySound("ui_button-tap");
    // The cover goes up before the call, since the result takes it down: a result that came during
    // the call would otherwise leave it up.
    SweepstakesController::instance().ShowLoader("Opting Out...");
    FirebaseManager::instance().SweepstakesOptOut();
    AnalyticsAdjust::LogEvent("sweepstakes_clicked_opt_out");
}

void SweepstakesView::SweepstakesOptedOut(bool success)
{
    SweepstakesController& controller = SweepstakesController::instance();
    controller.HideLoader();
    if (success) {
        controller.ShowView(e_SweepstakesView::SignUpView);
    }
}

void SweepstakesView::Bind(const engine::Handle<engine::Button>& button, std::function<void()> handler)
{
    engine::Button* target = button.Get();
    if (target == nullptr) {
        return;
    }
    engine::Handle<SweepstakesView> self(this);
    target->onClick.Add([self, handler = std::move(handler)] {
        // The handler may hold a bare pointer to the view, so it runs only while the view is
        // alive.
        if (self.Get() != nullptr) {
            handler();
        }
    });
    bound.push_back(button);
}

void SweepstakesView::UnbindAll()
{
    for (const auto& button : bound) {
        if (engine::Button* target = button.Get()) {
            target->onClick.Clear();
        }
    }
    bound.clear();
}

void SweepstakesView::ListenOptOut()
{
    // Drops an earlier subscription first, so that calling this twice doesn't deliver a result
    // twice.
    StopListeningOptOut();
    FirebaseManager& bridge = FirebaseManager::instance();
    optOutBridge = &bridge;
    optOutToken =
        bridge.OnSweepstakesOptOut.Add([](bool success) { SweepstakesView::SweepstakesOptedOut(success); });
}

void SweepstakesView::StopListeningOptOut()
{
    // Only the bridge subscribed on: asking for the bridge here, once it is gone (at shutdown), would
    // start a new one.
    if (FirebaseManager* bridge = optOutBridge.Get(); bridge != nullptr && optOutToken != 0) {
        bridge->OnSweepstakesOptOut.Remove(optOutToken);
    }
    optOutBridge = nullptr;
    optOutToken = 0;
}
