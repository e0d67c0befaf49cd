/*
 * Runs the HUD of a run: it wires the buttons, slides the parts in and out, pauses and resumes the
 * world, and drives the distance count, the bean can and the pedals each frame. Awake makes the
 * controller reachable, and Start records where each part is at home. The later slides aim at
 * those homes, so Start has to run before the HUD is hidden or shown. Three flags steer most
 * paths: `uiHidden` while the HUD is slid away, `isTutorial` while a tutorial holds the run, and
 * `isEndOfGame` once the run is settled.
 */
#include "run_ui/GameUIManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "core/AnalyticsAdjust.h"
#include "core/AnalyticsEvents.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ClippedSprite.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/RunEntryBar.h"
#include "gameplay/RunLedger.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"
#include "hill_objects/rides/Bike.h"
#include "hill_objects/rides/MonsterTruck3.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "presentation/TapMeterLogic.h"
#include "run_ui/PedalAnimator.h"

// Set by the build (on in debug builds): the back key ends the run at once, for testing.
#ifndef TZ_DEBUG_TOOLS
#define TZ_DEBUG_TOOLS 0
#endif

// Set in Awake and emptied in OnDestroy, so code that reads it has to expect no controller.
engine::Handle<GameUIManager> GameUIManager::instance;
bool GameUIManager::debugEndOnBackKey = TZ_DEBUG_TOOLS != 0;

namespace {

// The bean can starts this far left of its home and leaves that way at game over.
constexpr float BeansOffsetX = 750.0f;
// The truck pedals wait this far below their homes.
constexpr float TruckPedalDrop = 500.0f;
// The help button sits right of the pause button.
constexpr float HelpButtonOffsetX = 270.0f;

} // namespace

// The function handed to RunHud captures nothing and looks the instance up on every call. It
// therefore yields null after the controller is gone instead of a dangling pointer.
void GameUIManager::Awake()
{
    instance = this;
    // The run reaches its screen through the run's own interface.
    RunHud::current = []() -> RunHud* { return GameUIManager::instance.Get(); };
}

void GameUIManager::OnEnable()
{
    // Restores the taps after OnDisable removed them. On the very first enable the list may still
    // be empty, which is why Start wires as well.
    WireItems();
}

void GameUIManager::OnDisable()
{
    UnwireItems();
}

// The tutorial flags are reset here and not when the reset is asked for, so they keep their values
// for the rest of this session.
void GameUIManager::OnDestroy()
{
    if (resetTutorialNextSession) {
        SaveManager::ResetTutorialFlags();
        resetTutorialNextSession = false;
    }
    // A new scene's controller may already have taken the place in Awake; only the current holder
    // may empty it.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

// Only the way out is handled: when the application returns, the game stays paused until the
// player resumes it. PauseGame ignores the call if the game is already paused, the HUD is hidden
// or a tutorial is up.
void GameUIManager::OnApplicationPause(bool paused)
{
    if (paused) {
        PauseGame();
    }
}

// Homes are read first and parts moved afterwards; the other way round, the shifted places would
// be taken for the homes and each later slide would end in the wrong spot.
void GameUIManager::Start()
{
    // The scene fills `items` after the controller is enabled.
    WireItems();
    if (PauseButton) {
        PauseButtonHome = PauseButton->localPosition();
    }
    if (Distance) {
        DistanceHome = Distance->localPosition();
    }
    if (Stars) {
        StarsHome = Stars->localPosition();
    }
    if (Beans) {
        BeansHome = Beans->localPosition();
    }
    if (TutorialHand) {
        handAnim = TutorialHand->GetComponent<engine::SpriteAnimator>();
    }
    // The pairs hold pointers to the home fields, so the loop writes into the members. A pedal
    // built at y 200 keeps 200 as its home and waits at 200 - 500 = -300 until ShowTruckPedals
    // brings it up.
    for (auto [pedal, home] :
         {std::pair{truckBrake.Get(), &TruckBrakeHome}, std::pair{truckGas.Get(), &TruckGasHome}}) {
        if (pedal != nullptr) {
            engine::Transform* node = pedal->transform();
            *home = node->localPosition();
            node->SetLocalPosition({home->x, home->y - TruckPedalDrop, home->z});
        }
    }
    if (Beans) {
        Beans->SetLocalPosition({BeansHome.x - BeansOffsetX, BeansHome.y, BeansHome.z});
    }
    BeanTeaser();
    // Starts the run with the ticket switched off and at its hiding place.
    UpdateTicketCount(false, false);
    if (PedalButton) {
        PedalButtonAnim = PedalButton->gameObject()->GetComponent<PedalAnimator>();
        if (auto* tap = PedalButton->gameObject()->GetComponent<engine::TappableItem>()) {
            // The handler keeps a handle instead of `this`, so a click that arrives after the
            // controller is gone does nothing.
            engine::Handle<GameUIManager> self(this);
            pedalClick = tap->clicked.Add([self](engine::TappableItem& item) {
                if (GameUIManager* hud = self.Get()) {
                    hud->HandleClick(item);
                }
            });
        }
    }
    // `rfind("Share", 0) == 0` tests for a prefix: "ShareButton" counts, "AdButton" does not, and
    // an empty order gives false.
    replayOnForThisSession =
        std::any_of(EconomyLoader::endButtonOrder.begin(), EconomyLoader::endButtonOrder.end(),
                    [](const std::string& entry) { return entry.rfind("Share", 0) == 0; });
    EconomyLoader::TrackEvent("runStart");
    AnalyticsAdjust::LogEvent("session_start");
    if (SaveManager::instance != nullptr) {
        SaveManager::instance->RunUpdateDateFromServer();
    }
    if (beanStar) {
        beanStar->gameObject()->SetActive(false);
    }
}

// The order matters: the back key is handled first, as it can end the run within this frame, and
// the ledger is advanced before the distance text is written. After the run is settled the text is
// still refreshed, but from a count that no longer moves.
void GameUIManager::Update()
{
    const float dt = engine::Time::deltaTime();
    // Runs once, as soon as both texts exist. The digits move left by as much as the unit's width
    // exceeds its x: width 60 at x 40 gives -5 - 20 = -25, while width 30 at x 40 gives just -5.
    if (!movedDistanceToFit && distanceText && unitText) {
        const float w = unitText->EstimatedBounds().size().x;
        const float u = unitText->transform()->localPosition().x;
        engine::Transform* digits = distanceText->transform();
        engine::Vec3 p = digits->localPosition();
        digits->SetLocalPosition({-5.0f - std::max(w - u, 0.0f), p.y, p.z});
        movedDistanceToFit = true;
    }
    // A tutorial still in its delay has no popup yet; it would show over the end screen, so the key waits.
    const bool tutorialComing = isTutorial && !tutorial;
    if (debugEndOnBackKey && !isEndOfGame && !tutorialComing &&
        engine::InputSystem::Current().GetBackKeyDown()) {
        // A popup that is up closes as its close button closes it, and the world runs again, so it never
        // stays above the rescue offer and the end screen.
        if (isTutorial) {
            HideTutorial({0.0f, 0.0f});
        }
        // The run ends as a stop would end it, so the wheel and the rescue offer can be tried too.
        Wobzel* stopped = Wobzel::instance.Get();
        // Without a character there is nothing that could stop, so the HUD and the end screen are
        // driven directly. With one, CheckEnd takes the normal way, and a character already at
        // game over ignores the key so the ending is not started twice.
        if (stopped == nullptr) {
            engine::Log::Info("Debug: the back key ends the run");
            HideUI(true);
            ShowEndScreen(0.0f);
        } else if (!stopped->isGameOver) {
            engine::Log::Info("Debug: the back key ends the run");
            stopped->CheckEnd();
        }
    }
    UpdateBeanCan(dt);
    // The can itself is updated every frame; its flash waits while the HUD is away or the world is
    // paused.
    if (!uiHidden && !GameManager::IsPaused()) {
        UpdateBeanFlash(dt);
    }
    // The pedals turn with the tap meter: at a rate of 0.5, a frame of 0.02 s moves the animation
    // on by 0.01 s. Without a meter the rate is 0 and they stand still.
    if (PedalButtonAnim) {
        float rate = 0.0f;
        if (TapMeterLogic* meter = TapMeterLogic::instance.Get()) {
            rate = meter->GetTPSPercentage();
        }
        UpdatePedals(dt * rate);
    }

    GameManager* run = GameManager::instance.Get();
    Wobzel* wobzel = Wobzel::instance.Get();
    ProceduralTerrain* hill = ProceduralTerrain::instance.Get();
    // Once the run is settled its distance holds: the best saved, the panel's distance and the score posted
    // are one number even when the character still slides (a run ended by the back key).
    // The ledger counts this frame's stretch here, where the HUD's frame comes, so everything that reads
    // the distance later in the frame sees this frame's count.
    if (run != nullptr && wobzel != nullptr && !isEndOfGame) {
        if (hill != nullptr) {
            run->ledger.Follow(wobzel->transform()->position().x, hill->slopeStart);
        } else {
            // Without a hill there is no slope start to measure from, so the distance is cleared
            // instead of being counted from a wrong origin.
            run->ledger.ClearDistance();
        }
    }
    if (distanceText && run != nullptr) {
        const int distance = run->distanceTraveled();
        // Without a localizer the raw count is written, with no unit conversion.
        const Localizer* localizer = Localizer::instance();
        distanceText->SetText(localizer != nullptr ? localizer->GetUnitDisplay(distance, false)
                                                   : std::to_string(distance));
    }
    UpdateTutorialSwipe();
    if (isEndOfGame) {
        CheckAdCacheTimer();
    }
}

void GameUIManager::ResumeWorld()
{
    if (GameManager* run = GameManager::instance.Get()) {
        run->ResumeWorld();
    }
}

// Pausing hides the meter by giving it a fully transparent colour, so its object stays active and
// keeps its state. ResumeGame paints all three parts white again, which replaces any other tint
// they had.
void GameUIManager::SetTapMeterColor(engine::Color color)
{
    TapMeterLogic* meter = TapMeterLogic::instance.Get();
    if (meter == nullptr) {
        return;
    }
    if (meter->barFill) {
        meter->barFill->SetColor(color);
    }
    if (meter->barFrame) {
        meter->barFrame->SetColor(color);
    }
    if (meter->barBack) {
        meter->barBack->SetColor(color);
    }
}

// Switches the parts on and off where they stand, so their slide positions are kept. The ticket
// and the tap meter are not covered; PauseGame and ResumeGame handle those two themselves.
void GameUIManager::SetHudShown(bool shown)
{
    for (engine::Transform* part :
         {PauseButton.Get(), HelpButton.Get(), Distance.Get(), Stars.Get(), Beans.Get()}) {
        if (part != nullptr) {
            part->gameObject()->SetActive(shown);
        }
    }
    // The truck pedals are items, not transforms, so each handle is checked before its transform
    // is asked for.
    for (engine::Transform* part : {PedalButton.Get(), truckBrake ? truckBrake->transform() : nullptr,
                                    truckGas ? truckGas->transform() : nullptr}) {
        if (part != nullptr) {
            part->gameObject()->SetActive(shown);
        }
    }
}

// Does nothing if the world is already paused, the HUD is slid away or a tutorial is up, so the
// pause overlay cannot appear over those states. Without a run the overlay still comes up; there
// is just no world to stop.
void GameUIManager::PauseGame()
{
    GameManager* run = GameManager::instance.Get();
    if (GameManager::IsPaused() || uiHidden || isTutorial) {
        return;
    }
    if (run != nullptr) {
        run->PauseWorld();
    }
    SetHudShown(false);
    for (const auto& part : PauseOverlay) {
        if (part) {
            part->SetActive(true);
        }
    }
    UpdateTicketCount(false, false);
    SetTapMeterColor({0.0f, 0.0f, 0.0f, 0.0f});
}

// Undoes PauseGame step by step. During a tutorial it does nothing, as PauseGame does, and leaves
// the world to HideTutorial.
void GameUIManager::ResumeGame()
{
    if (isTutorial) {
        return;
    }
    ResumeWorld();
    for (const auto& part : PauseOverlay) {
        if (part) {
            part->SetActive(false);
        }
    }
    SetHudShown(true);
    if (PauseButton) {
        if (auto* sprite = PauseButton->gameObject()->GetComponent<engine::Renderer>()) {
            sprite->SetColor(engine::Color::White());
        }
    }
    Wobzel* wobzel = Wobzel::instance.Get();
    if (wobzel != nullptr && wobzel->hasTicket) {
        // The ticket jumps straight to its place, because pausing only hid it; the one-second
        // slide is kept for ShowBottomUI.
        UpdateTicketCount(true, true);
    }
    SetTapMeterColor(engine::Color::White());
}

// The overlay's own active state serves as the "help is open" flag, so a second press does not
// pause again. Unlike PauseGame, this leaves the HUD parts on.
void GameUIManager::ShowHelpScreen()
{
    if (!HelpOverlay || HelpOverlay->activeSelf() || isTutorial) {
        return;
    }
    HelpOverlay->SetActive(true);
    if (GameManager* run = GameManager::instance.Get()) {
        run->PauseWorld();
    }
}

void GameUIManager::HideHelpScreen()
{
    if (HelpOverlay && HelpOverlay->activeSelf()) {
        HelpOverlay->SetActive(false);
    }
    ResumeWorld();
}

// The taps go first, so no button can be pressed while it slides out. The targets are worked out
// from the homes, not from the current places, so a repeated call ends in the same spot. With
// `hideStars` false the star counter stays in view.
void GameUIManager::HideUI(bool hideStars)
{
    uiHidden = true;
    UnwireItems();
    constexpr float t = 0.5f;
    // Both buttons aim at one x. The help button starts 270 further right, so it travels 770 while
    // the pause button travels 500, and both arrive together.
    for (engine::Transform* button : {PauseButton.Get(), HelpButton.Get()}) {
        engine::Tweens::MoveLocalX(button, PauseButtonHome.x - 500.0f, t).SetEase(engine::Ease::OutCubic);
    }
    engine::Tweens::MoveLocalX(Distance.Get(), DistanceHome.x + 800.0f, t).SetEase(engine::Ease::OutCubic);
    if (hideStars) {
        engine::Tweens::MoveLocalX(Stars.Get(), StarsHome.x + 800.0f, t).SetEase(engine::Ease::OutCubic);
    }
    if (RunEntryBar* bar = RunEntryBar::Current()) {
        bar->HideUI(t);
    }
    HideBottomUI(true);
}

void GameUIManager::ShowUI()
{
    uiHidden = false;
    // Unwiring first keeps a call without a HideUI before it from subscribing each button twice.
    UnwireItems();
    WireItems();
    constexpr float t = 0.5f;
    engine::Tweens::MoveLocalX(PauseButton.Get(), PauseButtonHome.x, t).SetEase(engine::Ease::OutCubic);
    // The help button has no recorded home; its place follows from the pause button's. With that
    // home at x -900 it returns to -630.
    engine::Tweens::MoveLocalX(HelpButton.Get(), PauseButtonHome.x + HelpButtonOffsetX, t)
        .SetEase(engine::Ease::OutCubic);
    engine::Tweens::MoveLocalX(Distance.Get(), DistanceHome.x, t).SetEase(engine::Ease::OutCubic);
    engine::Tweens::MoveLocalX(Stars.Get(), StarsHome.x, t).SetEase(engine::Ease::OutCubic);
    if (RunEntryBar* bar = RunEntryBar::Current()) {
        bar->ShowUI(t);
    }
    ShowBottomUI(true);
}

// With `hideTruck` false the truck pedals stay out and wired while the rest of the bottom row
// leaves.
void GameUIManager::HideBottomUI(bool hideTruck)
{
    UpdateTicketCount(false, false);
    engine::Tweens::MoveLocalX(Beans.Get(), BeansHome.x - BeansOffsetX, 0.5f).SetEase(engine::Ease::OutCubic);
    if (TapMeterLogic* meter = TapMeterLogic::instance.Get()) {
        meter->HideTapMeter();
    }
    HidePedals();
    if (hideTruck) {
        HideTruckPedals();
    }
}

// Picks what the bottom row shows from the character's state. On a truck, with `showTruck` set,
// the pedals take the row and the early return keeps the ticket and the bean can away. On a
// starter bike the tap meter appears in addition to them.
void GameUIManager::ShowBottomUI(bool showTruck)
{
    if (Wobzel* wobzel = Wobzel::instance.Get()) {
        if (wobzel->isAttached && wobzel->AttachedObject) {
            engine::GameObject* attached = wobzel->AttachedObject.Get();
            TapMeterLogic* meter = TapMeterLogic::instance.Get();
            auto* bike = attached->GetComponent<Bike>();
            if (meter != nullptr && bike != nullptr && bike->starterBike) {
                meter->ShowTapMeter();
            }
            if (showTruck && AttachedTruck() != nullptr) {
                ShowTruckPedals();
                return;
            }
        }
        if (wobzel->hasTicket) {
            UpdateTicketCount(true, false);
        }
    }
    engine::Tweens::MoveLocalX(Beans.Get(), BeansHome.x, 0.5f).SetEase(engine::Ease::OutCubic);
}

void GameUIManager::HidePedals()
{
    // No home is kept for this button, so the slide is relative: 500 down from where it stands,
    // and a further call adds another 500.
    if (PedalButton) {
        engine::Tweens::MoveLocalY(PedalButton.Get(), -500.0f, 0.5f)
            .SetRelative()
            .SetEase(engine::Ease::OutCubic);
    }
}

// Changes depth only: the counter is brought nearer, to z -15, while x and y keep whatever a slide
// has set.
void GameUIManager::ShowStars()
{
    if (Stars) {
        engine::Vec3 p = Stars->localPosition();
        Stars->SetLocalPosition({p.x, p.y, -15.0f});
    }
}

// Puts the counter back at depth 0. It stays active and visible; sliding it out is HideUI's job.
void GameUIManager::HideStars()
{
    if (Stars) {
        engine::Vec3 p = Stars->localPosition();
        Stars->SetLocalPosition({p.x, p.y, 0.0f});
    }
}

// Shows or hides the ticket; `immediate` counts only when showing. Hiding always takes effect at
// once.
void GameUIManager::UpdateTicketCount(bool hasTicket, bool immediate)
{
    if (!Ticket) {
        return;
    }
    engine::Transform* node = Ticket->transform();
    if (hasTicket) {
        Ticket->SetActive(true);
        // Without a marker for the shown place, the ticket appears at the height it already has.
        const float y = TicketShowPos ? TicketShowPos->localPosition().y : node->localPosition().y;
        if (immediate) {
            engine::Vec3 p = node->localPosition();
            node->SetLocalPosition({p.x, y, p.z});
        } else {
            engine::Tweens::MoveLocalY(node, y, 1.0f).SetEase(engine::Ease::OutSine);
        }
        return;
    }
    Ticket->SetActive(false);
    // A slide still running from an earlier show would pull the ticket back up after it is put at
    // its hiding place, so it is ended first.
    engine::Tweens::Kill(node);
    if (TicketHidePos) {
        engine::Vec3 p = node->localPosition();
        node->SetLocalPosition({p.x, TicketHidePos->localPosition().y, p.z});
    }
}

void GameUIManager::ShowTruckPedals()
{
    for (auto [pedal, home] :
         {std::pair{truckBrake.Get(), TruckBrakeHome}, std::pair{truckGas.Get(), TruckGasHome}}) {
        if (pedal == nullptr) {
            continue;
        }
        // The pedals are wired only while they are out. Dropping an earlier wiring first keeps a
        // repeated show from delivering each press twice.
        Unwire(pedal);
        engine::Handle<GameUIManager> self(this);
        Wiring wiring;
        wiring.item = pedal;
        wiring.handlers.Add(pedal->pressed.Subscribe([self](engine::TappableItem& item) {
            if (GameUIManager* hud = self.Get()) {
                hud->PedalBtnDown(item);
            }
        }));
        wiring.handlers.Add(pedal->released.Subscribe([self](engine::TappableItem& item) {
            if (GameUIManager* hud = self.Get()) {
                hud->PedalBtnUp(item);
            }
        }));
        // The wiring is moved into the list, which then owns the subscriptions; HideTruckPedals
        // ends them by clearing it.
        pedalWirings.push_back(std::move(wiring));
        engine::Tweens::MoveLocalY(pedal->transform(), home.y, 0.5f).SetEase(engine::Ease::OutCubic);
    }
}

void GameUIManager::HideTruckPedals()
{
    pedalWirings.clear();
    for (auto [pedal, home] :
         {std::pair{truckBrake.Get(), TruckBrakeHome}, std::pair{truckGas.Get(), TruckGasHome}}) {
        if (pedal != nullptr) {
            // Ends a rise that may still be running, so two slides do not pull the same pedal in
            // opposite directions. The new target comes from the home, so hiding twice does not
            // lower it further.
            engine::Tweens::Kill(pedal->transform());
            engine::Tweens::MoveLocalY(pedal->transform(), home.y - TruckPedalDrop, 0.5f)
                .SetEase(engine::Ease::OutCubic);
        }
    }
}

void GameUIManager::ExitSceneCleanup()
{
    // Stopped by name, so the scream does not run on after the run's scene is left.
    SoundManager::StopSound("long-scream");
}

// Without a character the ride figures are sent as zero and false, but distance and stars are
// still real, as they do not come from it. The arguments go by position, so both calls must keep
// the same order. The sharks are sent as a yes or no, not as a number.
void GameUIManager::LogRunEnd(bool didFinish)
{
    Wobzel* wobzel = Wobzel::instance.Get();
    const int distance = RunLedger::CurrentDistance();
    if (wobzel == nullptr) {
        AnalyticsEvents::LogMissionEndDDNA(didFinish, 0, 0, 0, false, false, 0, 0, 0, starsEarned(),
                                            static_cast<float>(distance));
        return;
    }
    AnalyticsEvents::LogMissionEndDDNA(didFinish, wobzel->beanBoost, wobzel->bikeRides,
                                        wobzel->deathWheelSpins, wobzel->numSharks > 0, false,
                                        wobzel->flatchyRides, wobzel->birdCannonLaunches, wobzel->forkLand,
                                        starsEarned(), static_cast<float>(distance));
}

// `delta` is frame time already scaled by the tap rate, so 0 holds the pedals still.
void GameUIManager::UpdatePedals(float delta)
{
    if (PedalAnimator* art = PedalButtonAnim.Get()) {
        art->UpdateAnimation(delta);
    }
}
