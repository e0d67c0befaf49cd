/*
 * Binds the winner view's buttons and starts the opt-out listening on enable, undoes both on
 * disable, and in Setup builds the info line from the "Email" winner property, falling back to an
 * empty address and skipping a text that is gone.
 */
#include "store/sweepstakes/SweepstakesView_Winner.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/FirebaseManager.h"

void SweepstakesView_Winner::OnEnable()
{
    Bind(CloseBtn, [] { HandleCloseOverlay(); });
    Bind(RulesBtn, [] { HandleRulesFrom(e_SweepstakesView::WinnerView); });
    Bind(OptOutBtn, [] { HandleOptOutRequest(); });
    ListenOptOut();
}

void SweepstakesView_Winner::OnDisable()
{
    UnbindAll();
    StopListeningOptOut();
}

std::string SweepstakesView_Winner::InfoFor(const std::string& email)
{
    return "Check " + email + " for your reward.\nThanks for participating!";
}

void SweepstakesView_Winner::Setup()
{
    if (engine::Text* info = InfoText.Get()) {
        info->SetText(InfoFor(FirebaseManager::instance().GetSweepstakesWinnersProperty("Email", "")));
    }
}
