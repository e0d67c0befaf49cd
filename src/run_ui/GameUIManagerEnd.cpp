/*
 * Settles a finished run and walks the player through the end of it. ShowEndScreen pays and saves
 * first, then reports, creates the end screen and hands over to StartReveal. When the reveal
 * animation has played, it leads either to the high-score display or to ShowEndButtons, which
 * wires and pops in the buttons and opens the episode popup if the run unlocked one. Flags such as
 * isEndOfGame, didSetupEndScreenButtons and didUnlockVideo make each stage happen once, however
 * often it is asked for. Missing screens and parts are skipped, so the flow continues without
 * them.
 */
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/AnalyticsAdjust.h"
#include "core/AnalyticsEvents.h"
#include "core/EconomyLoader.h"
#include "core/ManagerUtilities.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/RunAwards.h"
#include "gameplay/RunLedger.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"
#include "platform/cloud_save/CloudSave.h"
#include "presentation/RemoveAdsAnimate.h"
#include "run_ui/EndButtonMaker.h"
#include "run_ui/EndButtonParts.h"
#include "run_ui/EndScreenManager.h"
#include "run_ui/GameUIManager.h"
#include "run_ui/TutorialProgress.h"
#include "run_ui/VideoScreenParts.h"

namespace {

// Runs whose numbered "drop_data_" report is sent.
constexpr int ReportedRuns = 10;
// Pictures not drawn in this many frames (ten seconds at 60 frames a second) are let go of at the end screen.
constexpr std::uint64_t LongUndrawnFrames = 600;

// Each bound is the top number of the label in the same place, so 25 belongs to "11-25 Stars".
// There is one label more than there are bounds, for values above the last; a new bound needs a
// new label in the same position.
const std::vector<float> StarBounds{10, 25, 50, 75, 100, 150, 200, 250, 300, 400, 550, 700, 900, 1200, 1800};
const std::vector<std::string> StarLabels{
    "0-10 Stars",    "11-25 Stars",    "26-50 Stars",     "51-75 Stars",   "76-100 Stars",  "101-150 Stars",
    "151-200 Stars", "201-250 Stars",  "251-300 Stars",   "301-400 Stars", "401-550 Stars", "551-700 Stars",
    "701-900 Stars", "901-1200 Stars", "1201-1800 Stars", ">1800 Stars"};
// Paired with its labels in the same way as the stars: 11 bounds and 12 labels, the last for
// anything above 360000.
const std::vector<float> DistanceBounds{100,   500,   1000,  2500,   5000,  10000,
                                        20000, 40000, 80000, 160000, 360000};
const std::vector<std::string> DistanceLabels{"0-100 Feet",        "101-500 Feet",       "501-1000 Feet",
                                              "1001-2500 Feet",    "2501-5000 Feet",     "5001-10000 Feet",
                                              "10001-20000 Feet",  "20001-40000 Feet",   "40001-80000 Feet",
                                              "80001-160000 Feet", "160001-360000 Feet", ">360000 Feet"};

// One end button and when it appears. The table's order does not matter, as the delays alone set
// the sequence: the ad button comes first at 0 seconds and the share button last at 0.85.
struct ButtonDelay {
    // Has to match the name the maker gives the button; otherwise the lookup finds nothing and the
    // button is neither wired nor shown.
    const char* name;
    float delay;
};
// Seconds after the end buttons begin before each pops in.
constexpr ButtonDelay ButtonDelays[] = {
    {"HomeButton", 0.5f},     {"RestartButton", 0.75f},  {"StoreButton", 0.25f}, {"AdButton", 0.0f},
    {"TheatreButton", 0.15f}, {"ContinueButton", 0.25f}, {"ShareButton", 0.85f}};

// The end screen's row is made when the reveal starts from the economy's button order (any of its
// buttons may be missing), so its buttons are found in the maker's row by the names the maker gives them.
engine::Transform* RowButton(const engine::Transform* screen, const char* name)
{
    // Each step may come up empty: no screen, no maker, no row or no such button. All of them end
    // as null, which SetShowButton accepts.
    const EndButtonMaker* maker =
        screen != nullptr ? screen->gameObject()->GetComponent<EndButtonMaker>() : nullptr;
    engine::Transform* row = maker != nullptr ? maker->buttonParent.Get() : nullptr;
    return row != nullptr ? row->Find(name) : nullptr;
}

engine::Transform* NodeOf(const engine::TappableItem* item)
{
    return item != nullptr ? item->transform() : nullptr;
}

// The continue button: the screen's own, handed over by its builder; without it, one the economy's
// order put in the row.
engine::Transform* ContinueButton(const EndScreenManager* manager, const engine::Transform* screen)
{
    engine::Transform* own = manager != nullptr ? NodeOf(manager->continueButton.Get()) : nullptr;
    return own != nullptr ? own : RowButton(screen, "ContinueButton");
}

} // namespace

std::string GameUIManager::StarsBucket(int stars)
{
    return ManagerUtilities::GetBucketString(static_cast<float>(stars), StarBounds, StarLabels);
}

std::string GameUIManager::DistanceBucket(int feet)
{
    return ManagerUtilities::GetBucketString(static_cast<float>(feet), DistanceBounds, DistanceLabels);
}

// The order matters throughout: the old values are read, the run is settled, the play count goes
// up, everything is saved, and only then are the reports sent and the screen built.
void GameUIManager::ShowEndScreen(float delay)
{
    // The game-over decision calls this once; anything after that is ignored, so nothing is paid twice.
    if (isEndOfGame) {
        engine::Log::Warning("The run is already settled; the end screen is not shown again");
        return;
    }
    RunAwards::Earn(StringConst::Achieve::first_drop);
    // Set before anything is paid, so a second call is turned away by the check above. HandleClick
    // and ShowEndButtons also rely on it.
    isEndOfGame = true;
    const int world = SaveManager::currentWorld;
    const platform::CloudInt& hillBest = world == 0 ? SaveManager::highscore : SaveManager::highscore_w2;
    // The best score and the star balance are read before SettleRun, so the reveal can start from
    // what the player had before this run.
    const int oldHighscore =
        EconomyLoader::DailyScoreMode ? SaveManager::GetDailyScore(world) : hillBest.Value();
    const int starsInit = SaveManager::GetCurrency();
    GameManager* run = GameManager::instance.Get();
    // Without a run there is nothing to pay but the settlement still leads to the end screen.
    const RunLedger ledger = run != nullptr ? run->ledger : RunLedger{};
    const int distance = ledger.distanceTraveled();
    const int stars = ledger.starsEarned();
    const RunLedger::Settlement settled = ledger.SettleRun(world);
    const bool highscore = settled.highscore;
    const int distanceStars = settled.distanceStars;
    // Kept for ShowVideoScreen, which opens the popup later, when the end buttons appear.
    didUnlockVideo = settled.unlocksPoster;

    // Checked before the count goes up, so the event marks the very first completed run.
    if (SaveManager::total_plays.Value() == 0) {
        AnalyticsAdjust::LogEvent("dinner_served");
    }
    const int plays = SaveManager::total_plays.Value() + 1;
    // Stored before both saves, so that they include this run in the count.
    SaveManager::total_plays.SetValue(plays);

    if (run != nullptr) {
        run->SaveGame();
    }
    platform::CloudSave::Get().Save();

    // The number in the event name is the new play count, so the first run sends "drop_data_1" and
    // the tenth "drop_data_10"; the eleventh sends none.
    if (plays <= ReportedRuns) {
        AnalyticsAdjust::LogEvent(
            "drop_data_" + std::to_string(plays),
            AnalyticsAdjust::Parameters{{"earned_stars", std::to_string(settled.payout)},
                                        {"distance_traveled", std::to_string(distance)}});
    }
    AnalyticsEvents::LogEventFacebook(
        "Completed Run",
        AnalyticsEvents::Parameters{{"Stars", StarsBucket(stars)}, {"Distance", DistanceBucket(distance)}});
    EconomyLoader::TrackEvent("runComplete");
    LogRunEnd(true);

    isHighscoreRun = highscore;
    // Both the template and its container are needed. Without them endScreenManager is not
    // assigned here, and StartReveal deals with a missing screen.
    if (EndScreenTemplate && TopContainer) {
        engine::GameObject* screen =
            engine::Engine::Current().Instantiate(*EndScreenTemplate.Get(), TopContainer->gameObject());
        screen->SetName("EndScreen");
        screen->SetActive(true);
        screen->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        endscreen = screen;
        endScreenManager = screen->GetComponent<EndScreenManager>();
    } else {
        engine::Log::Error("The run scene has no end-screen template");
    }
    // Play is over: let go of the screen's copies of pictures no frame has drawn for a while (hill pages
    // scrolled past, pieces shown at the start, pooled props) while the end screen's panel opens over the
    // drop. Whatever is still on screen was drawn in the last frame and stays.
    if (auto* render = engine::Engine::Current().FindService<engine::RenderService>()) {
        render->ReleaseUndrawnFor(LongUndrawnFrames);
    }
    // Clears the once-per-run mark that AttemptHelpBoost sets.
    helpBoostedThisRun = false;
    StartReveal(delay, starsInit, distanceStars, oldHighscore);
    CheckCachedRewardedVideo(true);
}

// Plays the screen's own animation, waits for the configured delay and then moves on. The steps
// are appended to the sequence DoShowAnimation returns, so they run after everything already in
// it.
void GameUIManager::StartReveal(float delay, int starsInit, int distanceStars, int oldHighscore)
{
    EndScreenManager* screen = endScreenManager.Get();
    engine::Handle<GameUIManager> self(this);
    if (screen == nullptr) {
        // Without a screen to reveal the run still leads somewhere.
        ShowEndButtons();
        return;
    }
    engine::Sequence reveal = screen->DoShowAnimation(delay, starsInit, starsEarned(), distanceStars,
                                                      isHighscoreRun, oldHighscore, [self] {
                                                          if (GameUIManager* hud = self.Get()) {
                                                              // Passed to the animation as a callback, so the
                                                              // screen decides at which point in the reveal memory
                                                              // is released.
                                                              hud->FreeMemoryAtLevelEnd();
                                                          }
                                                      });
    if (replayOnForThisSession) {
        reveal.PrependCallback([] {});
    }
    reveal.AppendInterval(EconomyLoader::endDelayTotal);
    // Copied now, so the branch taken at the end matches the high-score state the animation was
    // given.
    const bool highscore = isHighscoreRun;
    reveal.AppendCallback([self, highscore] {
        if (GameUIManager* hud = self.Get()) {
            highscore ? hud->ShowHighscore() : hud->ShowEndButtons();
        }
    });
}

// Unloads the character's art and clears the hill's objects. The textures belong to the whole
// sprite collection, so other sprites that draw from it lose theirs as well; call this only once
// play is over.
void GameUIManager::FreeMemoryAtLevelEnd()
{
    Wobzel* wobzel = Wobzel::instance.Get();
    if (wobzel != nullptr && wobzel->selfSprite) {
        if (const auto& art = wobzel->selfSprite->collection()) {
            art->UnloadTextures();
        }
    }
    if (ProceduralTerrain* hill = ProceduralTerrain::instance.Get()) {
        hill->CleanupObjects(true);
        // Runs after the cleanup, so the check sees the hill with its objects already dealt with.
        hill->CheckForPurgeMemory();
    }
}

void GameUIManager::ShowEndButtons()
{
    // Needs a settled run and works once. A second pass would start the buttons from zero size
    // again.
    if (!isEndOfGame || didSetupEndScreenButtons) {
        return;
    }
    didSetupEndScreenButtons = true;
    // The popup and the sound tray come before the screen lookup, so they appear even when there
    // is no end screen.
    ShowVideoScreen();
    if (engine::GameObject* tray = soundTray.Get()) {
        tray->SetActive(true);
        if (auto* slide = tray->GetComponent<RemoveAdsAnimate>()) {
            slide->MoveOut();
        }
    }
    engine::Transform* screen = endscreen ? endscreen->transform() : nullptr;
    if (screen == nullptr) {
        return;
    }
    EndScreenManager* manager = endScreenManager.Get();
    for (const ButtonDelay& button : ButtonDelays) {
        // The continue button may belong to the screen instead of the row, so it has a lookup of
        // its own; the rest are found by name in the row.
        engine::Transform* node = std::string_view(button.name) == "ContinueButton"
                                      ? ContinueButton(manager, screen)
                                      : RowButton(screen, button.name);
        SetShowButton(node, button.delay);
    }
    if (manager != nullptr) {
        if (engine::Transform* share = manager->shareEndButton.Get()) {
            // The share button held by the screen is wired here because it is not taken from the
            // row; it gets the tinted feedback.
            AssignButtonHandleBtn(share->gameObject()->GetComponent<engine::TappableItem>());
        }
        manager->DoShowShare();
        // The hand is only for a player who has no beans and has not cleared this tutorial.
        if (SaveManager::bean.Value() == 0 && !TutorialProgress::HasClearedTutorial("tutorial16")) {
            engine::Transform* target = ContinueButton(manager, screen);
            engine::GameObject* hand = manager->TutorialHand.Get();
            if (target == nullptr) {
                // The hand points at the continue button and lets only it through; without one the
                // player would be locked out of every end button.
                engine::Log::Warning(
                    "The end buttons hold no ContinueButton; the first-drop hand is skipped");
            } else if (hand != nullptr) {
                // From now on HandleClick drops every click the hint does not let through. That is
                // why the flag is set only when both the target and the hand exist.
                SaveManager::isFirstDropTutorial = true;
                const engine::Vec3 to = target->localPosition();
                engine::Transform* node = hand->transform();
                // The hand starts 500 units below the button, waits half a second and slides up to
                // it. For a button at y 200 it travels from -300 to 200.
                node->SetLocalPosition({to.x, to.y - 500.0f, -1.0f});
                hand->SetActive(true);
                engine::Tweens::MoveLocal(node, {to.x, to.y, -1.0f}, 0.5f)
                    .SetDelay(0.5f)
                    .SetEase(engine::Ease::OutSine);
            }
        }
    }
    if (engine::Transform* home = RowButton(screen, "HomeButton")) {
        const EndButtonParts* parts = home->gameObject()->GetComponent<EndButtonParts>();
        if (engine::GameObject* counter = parts != nullptr ? parts->counter.Get() : nullptr) {
            // The reply arrives later, so the badge may pop up after the home button is already in
            // place.
            CheckGift(counter);
        }
    }
}

void GameUIManager::SetShowButton(engine::Transform* button, float showDelay)
{
    if (button == nullptr) {
        return;
    }
    AssignButtonHandle(button->gameObject()->GetComponent<engine::TappableItem>());
    button->SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Tweens::Scale(button, 1.0f, 0.5f).SetDelay(showDelay).SetEase(engine::Ease::OutBack);
}

// Opens the episode popup for a run that unlocked one. The panel grows first, then the watch
// button at 0.5 seconds and the close button at 0.75, so the player sees the picture before the
// choices.
void GameUIManager::ShowVideoScreen()
{
    if (!didUnlockVideo) {
        return;
    }
    // Cleared before anything can fail, so one unlock leads to at most one attempt to show the
    // popup.
    didUnlockVideo = false;
    if (!VideoScreenTemplate || !MiddleContainer) {
        return;
    }
    // The popup becomes a sibling of the middle container where that has a parent, and its child
    // otherwise.
    engine::Transform* parent = MiddleContainer->parent();
    engine::GameObject* popup = engine::Engine::Current().Instantiate(
        *VideoScreenTemplate.Get(), parent != nullptr ? parent->gameObject() : MiddleContainer->gameObject());
    popup->SetName("VideoScreen");
    popup->SetActive(true);
    popup->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    videoscreen = popup;
    // The popup shown is a copy made just now; its parts are the copy's own, handed over by its builder.
    const VideoScreenParts* parts = popup->GetComponent<VideoScreenParts>();
    if (parts == nullptr) {
        engine::Log::Warning("The episode popup has no parts; it shows without its animation");
        return;
    }
    engine::Renderer* fade = parts->fade.Get();
    if (fade != nullptr) {
        // The fade starts fully transparent whatever alpha the template was saved with; only the
        // alpha is changed.
        engine::Color c = fade->color();
        c.a = 0.0f;
        fade->SetColor(c);
        engine::Tweens::Fade(fade, 0.95f, 0.25f).SetEase(engine::Ease::OutCubic);
    }
    engine::Transform* screen = parts->screen.Get();
    engine::Transform* close = NodeOf(parts->closeButton.Get());
    engine::Transform* watch = NodeOf(parts->watchButton.Get());
    for (engine::Transform* node : {screen, close, watch}) {
        if (node != nullptr) {
            // All three are shrunk before any tween starts, so the buttons do not show at full
            // size while they wait for their delays.
            node->SetLocalScale({0.0f, 0.0f, 0.0f});
        }
    }
    AssignButtonHandle(parts->closeButton.Get());
    AssignButtonHandleBtn(parts->watchButton.Get());
    if (screen != nullptr) {
        engine::Tweens::Scale(screen, 1.0f, 0.5f).SetEase(engine::Ease::OutCubic);
    }
    if (watch != nullptr) {
        engine::Tweens::Scale(watch, 1.0f, 0.25f).SetDelay(0.5f).SetEase(engine::Ease::OutCubic);
    }
    if (close != nullptr) {
        engine::Tweens::Scale(close, 1.0f, 0.25f).SetDelay(0.75f).SetEase(engine::Ease::OutCubic);
    }
}

// Plays the popup's closing animation and has it destroyed at the end. With no popup open it does
// nothing.
void GameUIManager::HideVideoScreen()
{
    engine::GameObject* popup = videoscreen.Get();
    if (popup == nullptr) {
        return;
    }
    const VideoScreenParts* parts = popup->GetComponent<VideoScreenParts>();
    if (parts != nullptr) {
        // The handlers come off first, so a second tap during the closing animation does not run
        // the action again.
        RemoveButtonHandle(parts->closeButton.Get());
        RemoveButtonHandleBtn(parts->watchButton.Get());
    }
    engine::Handle<GameUIManager> self(this);
    if (engine::Renderer* fade = parts != nullptr ? parts->fade.Get() : nullptr) {
        // The half-second fade outlasts the quarter-second shrink below, so the parts have
        // finished shrinking when the popup is destroyed.
        engine::Tweens::Fade(fade, 0.0f, 0.5f).SetEase(engine::Ease::OutCubic).OnComplete([self] {
            if (GameUIManager* hud = self.Get()) {
                hud->KillVideoScreen();
            }
        });
    } else {
        // With no fade there is no completion to wait for, so the popup goes at once.
        KillVideoScreen();
    }
    if (parts == nullptr) {
        return;
    }
    for (engine::Transform* node :
         {parts->screen.Get(), NodeOf(parts->closeButton.Get()), NodeOf(parts->watchButton.Get())}) {
        if (node != nullptr) {
            engine::Tweens::Scale(node, 0.0f, 0.25f).SetEase(engine::Ease::OutCubic);
        }
    }
}

void GameUIManager::KillVideoScreen()
{
    // The popup may already be gone by the time the fade completes, so the handle is checked again
    // here.
    if (engine::GameObject* popup = videoscreen.Get()) {
        engine::Engine::Current().Destroy(popup);
    }
    // Clearing the handle makes a later HideVideoScreen return straight away.
    videoscreen = nullptr;
}
