/*
 * Runs the sign-in toggle, whose collider doubles as the busy flag. A tap turns the collider off,
 * and UpdateButtonText turns it on again together with the alpha for the current state. A sign-out
 * gets there at once, a sign-in through the poll's next change or the watchdog.
 */
#include "meta/achievements/AchievementsUIManager.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "platform/GameService.h"

namespace {

engine::Collider2D* ToggleCollider(engine::ToolkitSprite* sprite)
{
    return sprite ? sprite->gameObject()->GetComponent<engine::Collider2D>() : nullptr;
}

} // namespace

void AchievementsUIManager::SetToggleTouchable(bool touchable)
{
    if (engine::Collider2D* collider = ToggleCollider(GooglePlaySprite.Get())) {
        collider->SetEnabled(touchable);
    }
}

bool AchievementsUIManager::ToggleTouchable() const
{
    engine::Collider2D* collider = ToggleCollider(GooglePlaySprite.Get());
    // Without a collider the toggle counts as touchable, so the watchdog has nothing to restore.
    return collider == nullptr || collider->enabled();
}

void AchievementsUIManager::UpdateButtonText()
{
    SetToggleTouchable(true);
    if (engine::ToolkitSprite* sprite = GooglePlaySprite.Get()) {
        sprite->SetAlpha(platform::GameService::Get().IsSignedIn() ? 1.0f : SignedOutAlpha);
    }
}

void AchievementsUIManager::SignInOut()
{
    SetToggleTouchable(false);
    if (platform::GameService::Get().IsSignedIn()) {
        SignOut();
    } else {
        SignIn();
    }
}

void AchievementsUIManager::SignIn()
{
    platform::GameService::Get().SignIn(true);
    // An earlier attempt's countdown is stopped first, or it could re-enable the toggle partway
    // through this one.
    StopRoutine(SignInWatchdogName);
    StartRoutine(SignInWatchdogName, SignInWatchdog());
}

void AchievementsUIManager::SignOut()
{
    platform::GameService::Get().SignOut();
    UpdateButtonText();
}

engine::Routine AchievementsUIManager::UpdateSignInState()
{
    while (true) {
        const bool signedIn = platform::GameService::Get().IsSignedIn();
        // Only a change is shown: UpdateButtonText also makes the toggle touchable, which an
        // unchanged poll must not do while a sign-in is pending.
        if (signedIn != lastCloudSignInState) {
            lastCloudSignInState = signedIn;
            UpdateButtonText();
        }
        co_await engine::WaitGame{SignInPollSeconds};
    }
}

engine::Routine AchievementsUIManager::SignInWatchdog()
{
    co_await engine::WaitReal{SignInAnswerSeconds};
    if (!ToggleTouchable()) {
        engine::Log::Warning("Game service sign-in has not answered; the sign-in button takes taps again");
        UpdateButtonText();
    }
}
