/*
 * Connects the run screen's buttons to what they do. Wire subscribes an item's click, press and
 * release; a click goes through HandleClick to the action registered under the button's object
 * name, while press and release drive the scale, tint and slow-motion feedback. The methods that
 * leave the scene start a load and report an event. The truck pedals act on whatever truck the
 * character is attached to at that moment. The gift check asks for the server's time and shows a
 * badge when the reply says a gift is due.
 */
#include <string>
#include <utility>

#include "core/EconomyLoader.h"
#include "core/LoadingController.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/RunLedger.h"
#include "gameplay/character/Wobzel.h"
#include "hill_objects/rides/MonsterTruck3.h"
#include "online/QuarvelAdsManager.h"
#include "online/ServerTime.h"
#include "platform/TimeUtil.h"
#include "presentation/ButtonPressFeedback.h"
#include "presentation/SoundManager.h"
#include "run_ui/CountBadge.h"
#include "run_ui/GameUIManager.h"

namespace {

// The time scale while a slowing button is held.
constexpr float SlowTimeScale = 0.333f;
// A pressed pedal sinks this far below its home.
constexpr float PedalPressDepth = 50.0f;
// Press tints of the grey buttons, out of 255.
const engine::Color GrayDownColor = engine::Color::FromBytes(150, 150, 150);
const engine::Color GrayUpColor = engine::Color::FromBytes(196, 196, 196);

// Does nothing when no loading controller exists, so callers need not check for one.
void Load(const std::string& scene)
{
    if (LoadingController* loader = LoadingController::instance.Get()) {
        loader->StartLoad(scene, 0.25f, 1.0f, 0.0f);
    }
}

void TintItem(engine::TappableItem& item, engine::Color color)
{
    if (auto* sprite = item.gameObject()->GetComponent<engine::Renderer>()) {
        engine::Tweens::ColorTo(sprite, color, 0.25f).SetEase(engine::Ease::OutCubic);
    }
}

} // namespace

void GameUIManager::SetButtonAction(const std::string& buttonName, ButtonAction action)
{
    buttonActions.Set(buttonName, std::move(action));
}

const GameUIManager::ButtonAction* GameUIManager::ActionOf(const std::string& buttonName) const
{
    return buttonActions.Find(buttonName);
}

// Actions are keyed by the object's name, so renaming a button in the scene or its builder
// detaches it from its action.
void GameUIManager::HandleClick(engine::TappableItem& item)
{
    const std::string& name = item.gameObject()->name();
    // The sound comes before the hint check, so a button the hint holds back still clicks audibly.
    if (buttonActions.PlaysTapSound(name)) {
        SoundManager::PlaySound("ui_button-tap");
    }
    // The end screen's first-drop hint lets only its own buttons through. The flag is the save
    // manager's and outlives the run, so it only counts while this run's end screen is up.
    if (isEndOfGame && SaveManager::isFirstDropTutorial && !buttonActions.PassesFirstDropHint(name)) {
        return;
    }
    buttonActions.Run(name, *this);
}

// Cleanup comes before the load is requested. The run is logged with false here and in GoHome,
// while ShowEndScreen logs a settled run with true.
void GameUIManager::RestartRun()
{
    ExitSceneCleanup();
    Load("Game");
    EconomyLoader::TrackEvent("runRestart");
    LogRunEnd(false);
}

// The tips return next session in any case. The run itself restarts only at a distance of 0 or 1,
// so a player who is further along keeps the progress.
void GameUIManager::ResetTutorialTips()
{
    const int distance = RunLedger::CurrentDistance();
    resetTutorialNextSession = true;
    HideHelpScreen();
    if (distance < 2) {
        RestartRun();
    }
}

void GameUIManager::GoHome()
{
    ExitSceneCleanup();
    if (LoadingController* loader = LoadingController::instance.Get()) {
        loader->StartLoadTitle(0.25f, 1.0f, 0.0f);
    }
    EconomyLoader::TrackEvent("runExit");
    LogRunEnd(false);
}

void GameUIManager::GoToStore()
{
    ExitSceneCleanup();
    if (LoadingController* loader = LoadingController::instance.Get()) {
        loader->StartLoadStore();
    }
    EconomyLoader::TrackEvent("endGotoStore");
}

void GameUIManager::GoToTheatre()
{
    Load("Theatre");
    EconomyLoader::TrackEvent("endGotoTheater");
}

void GameUIManager::WatchLatestVideo()
{
    // Set before the load is requested, so the flag is already in place when the theatre scene
    // starts.
    SaveManager::AutoPlayLatestVideo = true;
    Load("Theatre");
    EconomyLoader::TrackEvent("popupGotoTheater");
}

void GameUIManager::PressShareReplay()
{
    EconomyLoader::TrackEvent("shareReplayPressed");
}

void GameUIManager::WatchEndAd()
{
    if (QuarvelAdsManager::CheckRewardedAd()) {
        ShowRewardedAd();
    } else {
        engine::Log::Info("Rewarded video not cached yet, did not display ad");
    }
}

void GameUIManager::HandleDown(engine::TappableItem& item)
{
    ButtonPressFeedback::HandleDownScale(item);
    // Only buttons registered as slowing touch the time scale, and not while the game is paused.
    if (buttonActions.SlowsWhileHeld(item.gameObject()->name()) && !GameManager::IsPaused()) {
        engine::Time::SetTimeScale(SlowTimeScale);
    }
}

void GameUIManager::HandleRelease(engine::TappableItem& item)
{
    ButtonPressFeedback::HandleReleaseScale(item);
    if (buttonActions.SlowsWhileHeld(item.gameObject()->name()) && !GameManager::IsPaused()) {
        // Goes to full speed outright rather than back to an earlier scale.
        engine::Time::SetTimeScale(1.0f);
    }
}

// The tinted counterpart of HandleDown: it colours the button as well as scaling it, and leaves
// the time scale alone.
void GameUIManager::HandleBtnDown(engine::TappableItem& item)
{
    TintItem(item, ButtonPressFeedback::buttonDownColor);
    ButtonPressFeedback::HandleDownScale(item);
}

void GameUIManager::HandleBtnRelease(engine::TappableItem& item)
{
    TintItem(item, ButtonPressFeedback::buttonUpColor);
    ButtonPressFeedback::HandleReleaseScale(item);
}

// Same feedback as HandleBtnDown, with this file's grey in place of the shared tint.
void GameUIManager::HandleGrayBtnDown(engine::TappableItem& item)
{
    TintItem(item, GrayDownColor);
    ButtonPressFeedback::HandleDownScale(item);
}

void GameUIManager::HandleGrayBtnRelease(engine::TappableItem& item)
{
    TintItem(item, GrayUpColor);
    ButtonPressFeedback::HandleReleaseScale(item);
}

// The truck is searched for among the attached object's children too, so the character may be
// attached to a parent of the truck. Null means that no truck is being ridden.
MonsterTruck3* GameUIManager::AttachedTruck() const
{
    Wobzel* wobzel = Wobzel::instance.Get();
    if (wobzel == nullptr || !wobzel->isAttached || !wobzel->AttachedObject) {
        return nullptr;
    }
    return wobzel->AttachedObject->GetComponentInChildren<MonsterTruck3>();
}

void GameUIManager::PedalBtnDown(engine::TappableItem& item)
{
    // Whatever is not the brake counts as the gas pedal, so only those two items should be routed
    // here.
    const bool brake = &item == truckBrake.Get();
    const float homeY = brake ? TruckBrakeHome.y : TruckGasHome.y;
    // The target is worked out from the stored home height and not from the current one, so quick
    // repeated taps do not make the pedal creep. A home of -400 always sinks to -450.
    engine::Tweens::MoveLocalY(item.transform(), homeY - PedalPressDepth, 0.25f)
        .SetEase(engine::Ease::OutCubic);
    if (MonsterTruck3* truck = AttachedTruck()) {
        if (brake) {
            truck->Brake(true);
        } else {
            truck->Propel();
        }
    }
}

void GameUIManager::PedalBtnUp(engine::TappableItem& item)
{
    const bool brake = &item == truckBrake.Get();
    const float homeY = brake ? TruckBrakeHome.y : TruckGasHome.y;
    engine::Tweens::MoveLocalY(item.transform(), homeY, 0.25f).SetEase(engine::Ease::OutCubic);
    // The truck is looked up again on release, since the character may have left it while the
    // pedal was held. The pedal still rises without one.
    if (MonsterTruck3* truck = AttachedTruck()) {
        if (brake) {
            truck->Brake(false);
        } else {
            truck->Stop();
        }
    }
}

// Tinted chooses between the coloured and the plain press feedback; clicks are handled alike.
void GameUIManager::Wire(engine::TappableItem* item, bool tinted)
{
    if (item == nullptr) {
        return;
    }
    // Wiring an item again replaces its earlier handlers. Without this, one tap would run the
    // action twice.
    Unwire(item);
    // The handlers hold a handle to the HUD and not a bare pointer, so a tap on an item that
    // outlives the HUD does nothing.
    engine::Handle<GameUIManager> self(this);
    Wiring wiring;
    wiring.item = item;
    wiring.handlers.Add(item->clicked.Subscribe([self](engine::TappableItem& clicked) {
        if (GameUIManager* hud = self.Get()) {
            hud->HandleClick(clicked);
        }
    }));
    wiring.handlers.Add(item->pressed.Subscribe([self, tinted](engine::TappableItem& pressed) {
        if (GameUIManager* hud = self.Get()) {
            tinted ? hud->HandleBtnDown(pressed) : hud->HandleDown(pressed);
        }
    }));
    wiring.handlers.Add(item->released.Subscribe([self, tinted](engine::TappableItem& released) {
        if (GameUIManager* hud = self.Get()) {
            tinted ? hud->HandleBtnRelease(released) : hud->HandleRelease(released);
        }
    }));
    // The stored wiring owns the subscriptions, so it has to be kept for as long as the button
    // should respond.
    wirings.push_back(std::move(wiring));
}

// A null item matches no live wiring and only clears out the dead ones.
void GameUIManager::Unwire(engine::TappableItem* item)
{
    // Dropping a wiring takes its handlers off the item; wirings of destroyed items go as well.
    std::erase_if(wirings, [item](const Wiring& wiring) {
        engine::TappableItem* wired = wiring.item.Get();
        return wired == nullptr || wired == item;
    });
}

void GameUIManager::AssignButtonHandle(engine::TappableItem* item)
{
    Wire(item, false);
}

void GameUIManager::RemoveButtonHandle(engine::TappableItem* item)
{
    Unwire(item);
}

void GameUIManager::AssignButtonHandleBtn(engine::TappableItem* item)
{
    Wire(item, true);
}

// Unwire goes by item alone, so this and RemoveButtonHandle are interchangeable, however the item
// was wired.
void GameUIManager::RemoveButtonHandleBtn(engine::TappableItem* item)
{
    Unwire(item);
}

void GameUIManager::WireItems()
{
    for (const auto& item : items) {
        AssignButtonHandle(item.Get());
    }
}

void GameUIManager::UnwireItems()
{
    for (const auto& item : items) {
        RemoveButtonHandle(item.Get());
    }
}

// The reply may come after the screen is gone, so the HUD and the badge are both held by handle. A
// vanished badge reaches ApplyGiftTime as null.
void GameUIManager::CheckGift(engine::GameObject* counter)
{
    engine::Handle<GameUIManager> self(this);
    engine::Handle<engine::GameObject> badge(counter);
    ServerTime::RequestServerTime([self, badge](std::optional<platform::UtcTime> serverTime) {
        GameUIManager* hud = self.Get();
        if (hud == nullptr) {
            return;
        }
        std::optional<std::int64_t> seconds;
        if (serverTime) {
            seconds = platform::TimeUtil::ToUnixSeconds(*serverTime);
        }
        hud->ApplyGiftTime(badge.Get(), seconds);
    });
}

// Decides only whether the badge shows; the stored gift date is read and not changed. A failed
// time hides the badge, while a gift that is not yet due leaves it as it was.
void GameUIManager::ApplyGiftTime(engine::GameObject* counter, std::optional<std::int64_t> serverUnixSeconds)
{
    // A reply without a usable time counts as a failed download: a missing time is never read as 1970.
    if (!serverUnixSeconds || *serverUnixSeconds <= 0) {
        engine::Log::Info("Failed time download. Not receiving free gift...");
        if (counter != nullptr) {
            counter->SetActive(false);
        }
        return;
    }
    engine::Log::Info("Downloaded time! Parsing time...");
    constexpr std::int64_t day = 24 * 60 * 60;
    const std::int64_t giftDate = SaveManager::giftdate.Value();
    // A stored date of 0 counts as due at once. Otherwise a full 86400 seconds must have passed:
    // with a date of 1000000, a server time of 1086400 is due and 1086399 is not.
    const bool due = giftDate == 0 || *serverUnixSeconds - giftDate >= day;
    if (!due || counter == nullptr) {
        return;
    }
    counter->SetActive(true);
    engine::Transform* node = counter->transform();
    // The badge starts at zero size so that it grows into view.
    node->SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Tweens::Scale(node, 1.0f, 0.5f).SetEase(engine::Ease::OutCubic);
    const CountBadge* parts = counter->GetComponent<CountBadge>();
    // A counter without a CountBadge still appears, just without the gift icon.
    if (engine::GameObject* icon = parts != nullptr ? parts->giftIcon.Get() : nullptr) {
        icon->SetActive(true);
    }
}
