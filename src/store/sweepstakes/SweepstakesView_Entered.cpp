/*
 * Compares the player's furthest distance with the distance to enter, shows the matching result,
 * and runs a countdown clock. Setup fills in the texts, bar and captions each time the view is
 * shown; Start separately asks for the server time in a routine. SetServerTime stores the answer
 * with the game clock's reading, and from then on Update adds the elapsed game time to it and
 * passes the sum to Countdown. Until an answer comes, or if none does, the time text keeps its
 * placeholder.
 */
#include "store/sweepstakes/SweepstakesView_Entered.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "core/AnalyticsAdjust.h"
#include "core/EconomyLoader.h"
#include "core/LoadingController.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/FirebaseManager.h"
#include "presentation/SoundManager.h"
#include "store/sweepstakes/SweepstakesController.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown)
{
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

} // namespace

void SweepstakesView_Entered::Start()
{
    group = gameObject()->GetComponent<engine::CanvasGroup>();
    isTimerSetup = false;
    if (engine::Text* text = TimeText.Get()) {
        text->SetText(UnsetTime);
    }
    StartRoutine(SetupTimer());
}

engine::Routine SweepstakesView_Entered::SetupTimer()
{
    ServerTimeRequest ask = FirebaseManager::GetServerTime();
    // Suspends until the request is done; the result is read only after that.
    co_await ask;
    const std::int64_t milliseconds = ask.Result();
    if (!ask.Asked()) {
        // No time server is set (the settings said once that the server time is off): the countdown keeps
        // "--:--:--" without an error, since nothing failed.
        co_return;
    }
    // An answer of 0 counts as a failure even when the request reports no error.
    if (ask.Failed() || milliseconds == 0) {
        engine::Log::Info("Setup Timer Error: " +
                          engine::LogQuote(ask.Failed() ? ask.Error() : "Get Server Time Failed."));
        co_return;
    }
    // The game clock is read after the wait, so it matches the arrival of the answer and not the
    // sending of the question.
    SetServerTime(platform::TimeUtil::FromUnixMilliseconds(milliseconds), engine::Time::time());
    engine::Log::Info("Setup Timer Success!");
}

void SweepstakesView_Entered::SetServerTime(platform::UtcTime instant, double fetchTime)
{
    serverTime = instant;
    serverFetchTime = fetchTime;
    // Opens Update's gate, so both times must be set by now.
    isTimerSetup = true;
}

void SweepstakesView_Entered::OnEnable()
{
    Bind(CloseBtn, [] { HandleCloseOverlay(); });
    Bind(PlayBtn, [this] { HandlePlay(); });
    Bind(RulesBtn, [] { HandleRulesFrom(e_SweepstakesView::EnteredView); });
    Bind(OptOutBtn, [] { HandleOptOutRequest(); });
    ListenOptOut();
}

void SweepstakesView_Entered::OnDisable()
{
    UnbindAll();
    StopListeningOptOut();
}

float SweepstakesView_Entered::Progress(double furthest, bool entered, float distanceToEnter)
{
    if (entered) {
        return 1.0f;
    }
    // Written as a negated test so that a NaN distance also ends here, before the division.
    if (!(distanceToEnter > 0.0f) || !std::isfinite(furthest)) {
        return 0.0f;
    }
    // A best run of 10,000 against 25,000 gives 0.4; a negative one ends at 0.
    double share = furthest / static_cast<double>(distanceToEnter);
    if (share >= 1.0) {
        return 1.0f;
    }
    return share > 0.0 ? static_cast<float>(share) : 0.0f;
}

void SweepstakesView_Entered::Setup()
{
    if (engine::Button* play = PlayBtn.Get()) {
        play->gameObject()->SetActive(canShowPlayButton != nullptr && canShowPlayButton());
    }
    if (engine::Text* text = DistanceText.Get()) {
        text->SetText(FormatDistance(SweepstakesController::DISTANCE_TO_ENTER));
    }
    SweepstakesController& controller = SweepstakesController::instance();
    const double furthest = FirebaseManager::instance().GetSweepstakesProperty("Furthest Distance", 0.0);
    const float progress =
        Progress(furthest, controller.IsAlreadyEntered(), SweepstakesController::DISTANCE_TO_ENTER);
    if (engine::Image* bar = BarFill.Get()) {
        bar->SetFillAmount(progress);
    }
    // All five are hidden first, because the view may be shown again with another result than last
    // time.
    Show(Timer, false);
    Show(SuccessText, false);
    Show(YouDidIt, false);
    Show(AlmostThere, false);
    Show(KeepGoing, false);
    if (progress >= 1.0f) {
        Show(SuccessText, true);
        Show(YouDidIt, true);
    } else {
        Show(Timer, true);
        Show(progress >= SweepstakesController::PERCENT_ALMOST_THERE ? AlmostThere : KeepGoing, true);
    }
}

std::string SweepstakesView_Entered::Countdown(platform::UtcTime now)
{
    using namespace std::chrono;
    std::optional<platform::LocalTime> local = platform::TimeUtil::ToZone(now, DrawingZone);
    if (!local) {
        return UnsetTime;
    }
    // Midnight of the local day plus eight hours is today's drawing, in local time. At 07:15 that
    // is the target; at 09:15 it has passed and the target moves to tomorrow, 22 h 45 min away
    // when no clock change lies between.
    const local_days day = floor<days>(*local);
    platform::LocalTime target = day + hours(DrawingHour);
    if (*local > target) {
        target += days(1);
    }
    // The next 08:00 as an instant, so a day on which the clocks change counts its real length.
    std::optional<platform::UtcTime> targetInstant = platform::TimeUtil::FromZone(target, DrawingZone);
    if (!targetInstant) {
        return UnsetTime;
    }
    return platform::TimeUtil::FormatDuration(duration<double>(*targetInstant - now).count());
}

void SweepstakesView_Entered::Update()
{
    const engine::CanvasGroup* own = group.Get();
    // Skips the work while the view is invisible, and before serverTime holds a real instant.
    if (own == nullptr || own->alpha() <= 0.0f || !isTimerSetup) {
        return;
    }
    const double elapsed = engine::Time::time() - serverFetchTime;
    // Rounds down to whole milliseconds: 1.2345 s after arrival adds 1234.
    const auto now =
        serverTime + std::chrono::milliseconds(static_cast<long long>(std::floor(elapsed * 1000.0)));
    if (engine::Text* text = TimeText.Get()) {
        std::string shown = Countdown(now);
        if (text->text() != shown) {
            text->SetText(std::move(shown));
        }
    }
}

void SweepstakesView_Entered::HandlePlay()
{
    SoundManager::PlaySound("ui_button-tap");
    // Without a loading controller no run starts here, but both events are still sent.
    if (LoadingController* loading = LoadingController::instance.Get()) {
        loading->StartHybridLoad("Game", 0.25f, 1.0f, 0.0f);
    }
    EconomyLoader::TrackEvent("sweepstakesPlayGame");
    AnalyticsAdjust::LogEvent("sweepstakes_clicked_play");
}
