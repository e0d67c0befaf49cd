// The rescue offer at game over: pay the run's stars, watch a video (until the first rescue of the
// run) or give up, before a 10 s countdown gives up by itself.

#include <cmath>
#include <string>

#include "core/AnalyticsAdjust.h"
#include "core/AnalyticsEvents.h"
#include "core/EconomyLoader.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/RunLedger.h"
#include "gameplay/character/Wobzel.h"
#include "online/QuarvelAdsManager.h"
#include "presentation/SoundManager.h"
#include "run_ui/GameUIManager.h"
#include "run_ui/RendererAlpha.h"

namespace {

// The popup sits in front of the HUD.
constexpr float RescueZ = -10.0f;
// The hanging creature waits above the screen and drops to its swing.
constexpr float SharkAboveY = 1450.0f;
constexpr float SharkDownY = 900.0f;
constexpr float SharkDropSeconds = 2.0f;
constexpr float SharkSwingImpulse = 50.0f;
// The dimmer's strength and its fades.
constexpr float FadeAlpha = 0.85f;
constexpr float FadeInSeconds = 0.25f;
// Has to stay longer than CloseSeconds: the end of this fade destroys the popup, and the 0.25 s
// closing tweens must be done by then.
constexpr float FadeOutSeconds = 0.5f;
constexpr float ScreenInSeconds = 0.5f;
constexpr float CloseSeconds = 0.25f;
// Buttons: where they stand (two or three of them) and how they come in.
constexpr float ButtonY = -525.0f;
constexpr float ButtonGrowDelay = 0.5f;
constexpr float ButtonGrowSeconds = 0.1f;
constexpr float ButtonDropSeconds = 0.5f;

// The child names HideRescueScreen walks through to release the buttons. They must match the names
// looked up in ShowRescueScreen, or a button keeps its handle while the popup closes.
const char* const RescueButtons[] = {"BuyButton", "DieButton", "RescueAdButton"};

// Accepts null, so the result of RescueChild can be passed straight in even when the template
// lacks that child.
void SetLocalX(engine::Transform* node, float x)
{
    if (node != nullptr) {
        const engine::Vec3 p = node->localPosition();
        node->SetLocalPosition({x, p.y, p.z});
    }
}

void SetLocalY(engine::Transform* node, float y)
{
    if (node != nullptr) {
        const engine::Vec3 p = node->localPosition();
        node->SetLocalPosition({p.x, y, p.z});
    }
}

} // namespace

// Paths may go down several levels, as in "BuyButton/PriceBox/Text". Returns null both when the
// popup is gone and when the child is missing, so callers check one thing only.
engine::Transform* GameUIManager::RescueChild(const std::string& path) const
{
    return rescuescreen ? rescuescreen->transform()->Find(path) : nullptr;
}

// Builds the popup, puts its parts in their starting poses, then starts the entrance tweens and
// the countdown. The poses come first because the tweens run from wherever a part stands.
void GameUIManager::ShowRescueScreen()
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* parent = MiddleContainer && MiddleContainer->parent() != nullptr
                                     ? MiddleContainer->parent()->gameObject()
                                     : gameObject();
    engine::GameObject* popup = eng.Instantiate(RescueScreenTemplate, parent);
    // Without a popup nothing else is touched: no countdown starts and rewardAdState keeps its
    // value.
    if (popup == nullptr) {
        return;
    }
    popup->SetName("RescueScreen");
    popup->SetLayerRecursively(gameObject()->layer());
    popup->transform()->SetLocalPosition({0.0f, 0.0f, RescueZ});
    // RescueChild and UpdateRescueTimer find the popup through this handle, so it is set before
    // the first lookup.
    rescuescreen = popup;

    engine::Transform* fade = RescueChild("Fade");
    engine::Renderer* fadeSprite =
        fade != nullptr ? fade->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    SetRendererAlpha(fadeSprite, 0.0f);
    engine::Transform* shark = RescueChild("Shark");
    engine::Transform* screen = RescueChild("Screen");
    SetLocalY(shark, SharkAboveY);
    if (screen != nullptr) {
        screen->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    Wobzel* wobzel = Wobzel::instance.Get();
    if (engine::Transform* price = RescueChild("BuyButton/PriceBox/Text")) {
        if (auto* text = price->gameObject()->GetComponent<engine::TextMesh>()) {
            text->SetText(std::to_string(wobzel != nullptr ? wobzel->RescueCost : 0));
        }
    }
    // The full time is written to the text now, so the popup does not show the template's text
    // until the first tween step.
    rescuetimer = RescueSeconds;
    UpdateRescueTimer();

    engine::Transform* buy = RescueChild("BuyButton");
    engine::Transform* die = RescueChild("DieButton");
    engine::Transform* ad = RescueChild("RescueAdButton");
    for (engine::Transform* button : {buy, die}) {
        if (button != nullptr) {
            button->gameObject()->SetActive(true);
        }
    }
    // Once the video has been used the offer shrinks to two buttons at -250 and 250; otherwise
    // three stand at -490, -25 and 450. Without a character the video counts as not seen.
    const bool adSeen = wobzel != nullptr && wobzel->RescueSharkAdSeen;
    if (adSeen) {
        if (ad != nullptr) {
            ad->gameObject()->SetActive(false);
        }
        SetLocalX(die, -250.0f);
        SetLocalX(buy, 250.0f);
        // The drops start 0.125 s apart from left to right: 0.5 and 0.625 s here, with a third at
        // 0.75 s in the other layout.
        InitRescueButton(die, 0.5f);
        InitRescueButton(buy, 0.625f);
    } else {
        if (ad != nullptr) {
            ad->gameObject()->SetActive(true);
        }
        SetLocalX(die, -490.0f);
        SetLocalX(ad, -25.0f);
        SetLocalX(buy, 450.0f);
        InitRescueButton(die, 0.5f);
        InitRescueButton(ad, 0.625f);
        InitRescueButton(buy, 0.75f);
    }

    if (fadeSprite != nullptr) {
        engine::Tweens::Fade(fadeSprite, FadeAlpha, FadeInSeconds).SetEase(engine::Ease::OutCubic);
    }
    if (screen != nullptr) {
        engine::Tweens::Scale(screen, 1.0f, ScreenInSeconds).SetEase(engine::Ease::OutCubic);
    }
    SoundManager::PlaySound("shark-swinging");
    if (shark != nullptr) {
        rescuemovetween =
            engine::Tweens::MoveLocalY(shark, SharkDownY, SharkDropSeconds).SetEase(engine::Ease::OutCubic);
    }
    // The push goes to the graphic's physics body, while the drop tween moves its parent, so the
    // creature swings as it comes down.
    if (engine::Transform* graphic = RescueChild("Shark/Graphic")) {
        if (auto* body = graphic->gameObject()->GetComponent<engine::Rigidbody2D>()) {
            body->AddForce({SharkSwingImpulse, 0.0f}, engine::ForceMode2D::Impulse);
        }
    }
    // Ends a countdown left from an earlier offer, so that two of them cannot write rescuetimer or
    // both reach RescueTimerComplete.
    rescuetween.Kill(false);
    engine::Handle<GameUIManager> self(this);
    // The tween's value is the seconds left: it runs from RescueSeconds to 0 in RescueSeconds.
    // Linear easing keeps it in step with real seconds; a curve would make the shown numbers speed
    // up or slow down.
    rescuetween = engine::Tweens::Value(rescuetimer, 0.0f, RescueSeconds,
                                        [self](float value) {
                                            if (GameUIManager* hud = self.Get()) {
                                                hud->rescuetimer = value;
                                                hud->UpdateRescueTimer();
                                            }
                                        })
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([self] {
                          if (GameUIManager* hud = self.Get()) {
                              hud->RescueTimerComplete();
                          }
                      })
                      .SetLink(*this);
    // Marks the next rewarded video as paying out a rescue. HideRescueScreen sets the state back
    // to stars.
    rewardAdState = RewardAdState::REWARD_RESCUE;
}

// Rounds up, so 9.2 shows "10" and 0.3 shows "1"; "0" appears only when the time is up. The
// countdown calls this on each step, and the text is set only when the number changes.
void GameUIManager::UpdateRescueTimer()
{
    engine::Transform* node = RescueChild("Screen/Text");
    auto* text = node != nullptr ? node->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
    if (text == nullptr) {
        return;
    }
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(rescuetimer)));
    if (text->text() != seconds) {
        text->SetText(seconds);
    }
}

void GameUIManager::RescueTimerComplete()
{
    // The offer's price is read before the character's end changes anything.
    const int distance = RunLedger::CurrentDistance();
    if (Wobzel* wobzel = Wobzel::instance.Get()) {
        wobzel->RescueDeath();
    }
    LogShark("Shark Timeout", distance);
    EconomyLoader::TrackEvent("rescueSharkTimeout");
}

// The button starts at height 0 with no size, grows from 0.5 to 0.6 s and drops to ButtonY after
// moveDelay. The tap handle is assigned right away, before the entrance plays. A null button is
// skipped.
void GameUIManager::InitRescueButton(engine::Transform* button, float moveDelay)
{
    if (button == nullptr) {
        return;
    }
    SetLocalY(button, 0.0f);
    button->SetLocalScale({0.0f, 0.0f, 0.0f});
    AssignButtonHandle(button->gameObject()->GetComponent<engine::TappableItem>());
    engine::Tweens::Scale(button, 1.0f, ButtonGrowSeconds)
        .SetDelay(ButtonGrowDelay)
        .SetEase(engine::Ease::OutCubic);
    engine::Tweens::MoveLocalY(button, ButtonY, ButtonDropSeconds)
        .SetDelay(moveDelay)
        .SetEase(engine::Ease::OutCubic);
}

void GameUIManager::RemoveRescueButton(engine::Transform* button)
{
    if (button == nullptr) {
        return;
    }
    RemoveButtonHandle(button->gameObject()->GetComponent<engine::TappableItem>());
    // The entrance tweens may still be waiting or running if the player chooses early; left alive,
    // they would grow the button against the shrink started next.
    engine::Tweens::Kill(button->gameObject());
    engine::Tweens::Scale(button, 0.0f, CloseSeconds).SetEase(engine::Ease::OutCubic);
}

// Closes the popup in two stages: input and countdown stop at once, then the parts animate out and
// the end of the fade destroys it.
void GameUIManager::HideRescueScreen()
{
    // The reset, the sound and the two tweens come before the popup check, so they are dealt with
    // even when no popup exists.
    rewardAdState = RewardAdState::REWARD_STARS;
    SoundManager::StopSound("shark-swinging");
    rescuemovetween.Kill(false);
    rescuetween.Kill(false);
    if (!rescuescreen) {
        return;
    }
    for (const char* name : RescueButtons) {
        RemoveRescueButton(RescueChild(name));
    }
    engine::Handle<GameUIManager> self(this);
    engine::Transform* fade = RescueChild("Fade");
    engine::Renderer* fadeSprite =
        fade != nullptr ? fade->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    if (fadeSprite != nullptr) {
        // A fade-in may still be running; it is stopped so that it does not pull the alpha up
        // against the fade-out.
        engine::Tweens::Kill(fade->gameObject());
        engine::Tweens::Fade(fadeSprite, 0.0f, FadeOutSeconds)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([self] {
                if (GameUIManager* hud = self.Get()) {
                    hud->KillRescueScreen();
                }
            });
    } else {
        // This clears the handle at once, so the two lookups below return null and their tweens
        // are skipped.
        KillRescueScreen();
    }
    if (engine::Transform* screen = RescueChild("Screen")) {
        engine::Tweens::Scale(screen, 0.0f, CloseSeconds).SetEase(engine::Ease::OutCubic);
    }
    if (engine::Transform* shark = RescueChild("Shark")) {
        engine::Tweens::MoveLocalY(shark, SharkAboveY, CloseSeconds).SetEase(engine::Ease::OutCubic);
    }
}

// Can be called with no popup; the handle is then just cleared again.
void GameUIManager::KillRescueScreen()
{
    if (engine::GameObject* popup = rescuescreen.Get()) {
        engine::Engine::Current().Destroy(popup);
    }
    rescuescreen = nullptr;
}

// The distance is passed in because callers take it before RescueResume or RescueDeath runs.
// Without a character the star price is logged as 0.
void GameUIManager::LogShark(const char* eventName, int distance)
{
    Wobzel* wobzel = Wobzel::instance.Get();
    AnalyticsEvents::LogEventFacebook(
        eventName, AnalyticsEvents::Parameters{
                       {"Distance", std::to_string(distance)},
                       {"StarPrice", std::to_string(wobzel != nullptr ? wobzel->RescueCost : 0)}});
}

void GameUIManager::BuyRescue()
{
    // The distance the offer came at, read before the rescue moves anything.
    const int distance = RunLedger::CurrentDistance();
    Wobzel* wobzel = Wobzel::instance.Get();
    // The events below go out even without a character; the price and game_count are then 0.
    if (wobzel != nullptr) {
        wobzel->RescueResume(false);
    }
    LogShark("Shark Bought", distance);
    EconomyLoader::TrackEvent("rescueSharkYes");
    AnalyticsAdjust::LogEvent("game_retry",
                              AnalyticsAdjust::Parameters{
                                  {"game_count", std::to_string(wobzel != nullptr ? wobzel->numSharks : 0)}});
}

void GameUIManager::RefuseRescue()
{
    // Read before RescueDeath for the same reason as in BuyRescue: the event should carry the
    // distance at which the offer came.
    const int distance = RunLedger::CurrentDistance();
    SoundManager::PlaySound("die-button");
    if (Wobzel* wobzel = Wobzel::instance.Get()) {
        wobzel->RescueDeath();
    }
    LogShark("Shark Refused", distance);
    EconomyLoader::TrackEvent("rescueSharkNo");
}

void GameUIManager::WatchRescueAd()
{
    // With no video ready the method leaves before the pause, so the countdown runs on and the
    // other buttons still work.
    if (!QuarvelAdsManager::CheckRewardedAd()) {
        engine::Log::Info("Rewarded video not cached yet, did not display ad");
        return;
    }
    // Pausing comes before the video so that the countdown cannot run out and end the run while it
    // plays.
    rescuetween.Pause();
    ShowRewardedAd();
}
