#pragma once

#include <optional>
#include <string>

#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"
#include "platform/TimeUtil.h"
#include "store/sweepstakes/SweepstakesView.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace engine

// The entered view: the player's best run against the distance, the result of the day so far, and the
// countdown to the next drawing at 08:00 in "America/Boise", kept from one server time per app run.
class SweepstakesView_Entered : public SweepstakesView {
public:
    // Starts the timer set-up (once per app run).
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Setup() override;

    void HandlePlay();

    // Whether the title would let the player start a run now (the play button shows only then); the
    // title installs it. Without it (no title) the button stays hidden.
    static inline bool (*canShowPlayButton)() = nullptr;

    // The bar's share for a best distance: 1 once entered or at the distance.
    static float Progress(double furthest, bool entered, float distanceToEnter);
    // The countdown from an instant to the next 08:00:00 in the drawing's zone ("00:00:00" at 08:00 sharp),
    // measured between instants so a daylight-saving change day is right.
    static std::string Countdown(platform::UtcTime now);
    // The drawing's zone and hour.
    static constexpr const char* DrawingZone = "America/Boise";
    static constexpr int DrawingHour = 8;
    static constexpr const char* UnsetTime = "--:--:--";

    // The server time as a UTC instant, and the game clock when it arrived.
    void SetServerTime(platform::UtcTime instant, double fetchTime);
    bool IsTimerSetup() const { return isTimerSetup; }

    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::Button> PlayBtn;
    engine::Handle<engine::Button> CloseBtn;
    engine::Handle<engine::Button> RulesBtn;
    engine::Handle<engine::Button> OptOutBtn;
    engine::Handle<engine::Text> DistanceText;
    engine::Handle<engine::Image> BarFill;
    engine::Handle<engine::GameObject> Timer;
    engine::Handle<engine::Text> TimeText;
    engine::Handle<engine::GameObject> SuccessText;
    engine::Handle<engine::GameObject> YouDidIt;
    engine::Handle<engine::GameObject> AlmostThere;
    engine::Handle<engine::GameObject> KeepGoing;

private:
    engine::Routine SetupTimer();

    bool isTimerSetup = false;
    platform::UtcTime serverTime{};
    double serverFetchTime = 0.0;
};
