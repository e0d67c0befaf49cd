// The end-of-run rule: a launched, free character that barely moves, or gains no distance for 22 s,
// runs the death clock; when the clock runs out the game-over decision follows. The clock's digits
// count down above the character.

#include <cmath>
#include <string>

#include "core/DeviceFeedback.h"
#include "core/EconomyLoader.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/RunHud.h"
#include "gameplay/RunLedger.h"
#include "gameplay/character/Wobzel.h"
#include "presentation/SoundManager.h"

namespace {

// Below this horizontal speed (units per second) the character gains nothing.
constexpr float StallSpeed = 0.1f;
// Shares of the clock at which the clip stops and at which the digits appear.
constexpr float StopClipShare = 0.2f;
// With a deathTime of 10, the digits come at 1 and the clip stops at 2, so the countdown is
// already visible when the character freezes.
constexpr float DigitsShare = 0.1f;
// The digits' entrance: a fade-in, and a shrink from twice their size to their rest size, about the
// character's height (a text's scale 1 draws a font pixel as 1/100 unit).
constexpr float DigitFadeSeconds = 1.0f;
constexpr float DigitShrinkSeconds = 0.5f;
constexpr float DigitScale = 4.0f;
constexpr float DigitStartScale = 2.0f * DigitScale;
constexpr int DeathClockSounds = 10;

engine::TextMesh* TextAt(engine::Transform* self, const char* path)
{
    engine::Transform* t = self->Find(path);
    return t != nullptr ? t->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
}

} // namespace

// The timer already stands at DigitsShare of the time when the digits appear, so that share is
// taken off first and the count opens at the full time. With a time of 10 and a timer of 4.5 the
// remainder is 10 - (4.5 - 1) = 6.5, shown as 7.
int Wobzel::DeathClockDigit(float timer, float time)
{
    return static_cast<int>(std::ceil(time - (timer - DigitsShare * time)));
}

void Wobzel::RunEndRule()
{
    const float dt = engine::Time::deltaTime();
    const bool free = isLaunched && canDie && !isAttached;
    if (free) {
        const int distance = RunLedger::CurrentDistance();
        const engine::Rigidbody2D* rb = body.Get();
        const float speedX = rb != nullptr ? rb->velocity().x : 0.0f;
        // This rule raises prevScore only on a frame that is both farther and fast enough. A
        // missing body reads as speed 0 and counts as a stall.
        if (distance <= prevScore || std::fabs(speedX) < StallSpeed) {
            sameScoreTimer += dt;
        } else {
            prevScore = distance;
            sameScoreTimer = 0.0f;
        }
    }
    // Leaving here freezes the clock as it stands: without forceDeath, an attached character
    // neither runs it on nor resets it.
    if (!free && !forceDeath) {
        return;
    }
    const float moved = (transform()->position() - prevPos).xy().Length();
    if (moved < deathThreshold || sameScoreTimer >= delayUntilScoreTimeOut || forceDeath) {
        deathDelay -= dt;
        if (deathDelay <= 0.0f) {
            deathTimer += dt / EconomyLoader::countdownTick;
            if (deathTimer >= StopClipShare * deathTime) {
                StopAnim();
                isDying = true;
            }
            if (deathTimer >= deathTime) {
                CheckEnd();
            }
            // isDeathClock latches the start of the countdown, so the help boost and the vibration
            // come once per countdown and not on every frame.
            if (deathTimer >= DigitsShare * deathTime && !isDeathClock) {
                isDeathClock = true;
                if (RunHud* hud = RunHud::Current()) {
                    hud->AttemptHelpBoost();
                }
                DeviceFeedback::DoVibrate();
            }
        }
        if (isDeathClock) {
            UpdateDeathClock();
        }
    } else {
        // The timer must be zeroed before UpdateDeathClock below, which hides the digits only when
        // it finds the timer at 0 or at its end.
        deathTimer = 0.0f;
        if (isDying) {
            isDying = false;
            if (!animCycle.empty()) {
                // The modulo keeps currAnim inside the list (with 4 clips, 6 picks index 2), and
                // the empty test keeps its divisor from being 0.
                PlayAnim(animCycle[static_cast<size_t>(currAnim) % animCycle.size()], false);
            }
        }
        if (isDeathClock) {
            isDeathClock = false;
            UpdateDeathClock();
        }
    }
    // This band is twice as wide as the stall test. With a threshold of 0.5, a move of 0.8 resets
    // the clock when neither the timeout nor forceDeath holds, yet still brings on the flop clip.
    if (moved < 2.0f * deathThreshold && !GameManager::IsPaused()) {
        const engine::SpriteAnimator* animator = anim.Get();
        const engine::SpriteAnimationClip* clip = animator != nullptr ? animator->CurrentClip() : nullptr;
        if (clip == nullptr || clip->name != "Wobzel_Bean") {
            PlayAnim("Wobzel_Flop", false);
        }
    }
}

void Wobzel::UpdateDeathClock()
{
    if (!canDie || (isAttached && !forceDeath)) {
        return;
    }
    engine::Transform* self = transform();
    engine::TextMesh* text = TextAt(self, "Text");
    engine::TextMesh* shadow = TextAt(self, "Text/Shadow");
    RunHud* hud = RunHud::Current();
    if (deathTimer <= 0.0f || deathTimer >= deathTime) {
        if (hud != nullptr) {
            hud->ShakeBeanOff();
        }
        if (text != nullptr) {
            text->gameObject()->SetActive(false);
            text->SetText("");
        }
        return;
    }
    if (hud != nullptr) {
        hud->ShakeBean();
    }
    if (text == nullptr) {
        return;
    }
    text->gameObject()->SetActive(true);
    const std::string digit = std::to_string(DeathClockDigit(deathTimer, deathTime));
    // The shown text serves as the memory of the last digit, so the sound and the entrance run
    // once per change although this method runs every frame of the countdown.
    if (text->text() != digit) {
        const int sound = engine::Random::RangeIntInclusive(1, DeathClockSounds);
        SoundManager::PlaySound(std::string("death-clock-") + (sound < 10 ? "0" : "") +
                                std::to_string(sound));
        text->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        // A digit lasts about countdownTick seconds, so with a tick shorter than DigitFadeSeconds
        // the previous fade is still running when the next one starts.
        engine::Tweens::Kill(text->gameObject());
        engine::Tweens::Fade(text, 1.0f, DigitFadeSeconds).SetEase(engine::Ease::OutCubic);
        if (shadow != nullptr) {
            engine::Color c = shadow->color();
            c.a = 0.0f;
            shadow->SetColor(c);
            engine::Tweens::Kill(shadow->gameObject());
            engine::Tweens::Fade(shadow, 1.0f, DigitFadeSeconds).SetEase(engine::Ease::OutCubic);
        }
        engine::Transform* t = text->transform();
        t->SetLocalScale({DigitStartScale, DigitStartScale, DigitStartScale});
        engine::Tweens::Scale(t, DigitScale, DigitShrinkSeconds).SetEase(engine::Ease::OutCubic);
    }
    text->SetText(digit);
    if (shadow != nullptr) {
        shadow->SetText(digit);
    }
}

void Wobzel::ExitDeathClock()
{
    if (!isDying && !isDeathClock) {
        return;
    }
    isDying = false;
    isDeathClock = false;
    // Puts the timer at its end so that UpdateDeathClock takes its hiding branch.
    deathTimer = deathTime;
    UpdateDeathClock();
    // UpdateDeathClock returns early when the character cannot die, or is attached without
    // forceDeath. The clean-up is repeated here so that the digits and the shaking end in those
    // cases too.
    if (RunHud* hud = RunHud::Current()) {
        hud->ShakeBeanOff();
    }
    if (engine::Transform* t = transform()->Find("Text")) {
        t->gameObject()->SetActive(false);
        if (auto* text = t->gameObject()->GetComponent<engine::TextMesh>()) {
            text->SetText("");
        }
    }
}
