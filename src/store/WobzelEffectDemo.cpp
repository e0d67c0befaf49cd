/*
 * Runs the effect demo as one tween sequence: a delay, TakeOff, the flight, Return and Land. Two
 * figures take turns on screen, the flying one under the effect emitter and the seated doll, and
 * they are swapped mostly through alpha. Land starts the landing animations and drops the
 * sequence, so the landing plays on by itself until its finish callback reaches
 * DoAfterDemoWrapper. StopDemo can cut in at any stage, and didFinishAnim tells it whether the
 * doll's landed pose must be kept.
 */
#include "store/WobzelEffectDemo.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "presentation/SoundManager.h"

namespace {

// Hides or shows through alpha while the object stays active; the white tint leaves the sprite's
// own colours unchanged.
void Tint(engine::SpriteRenderer* renderer, float alpha)
{
    if (renderer) {
        renderer->SetColor({1.0f, 1.0f, 1.0f, alpha});
    }
}

} // namespace

engine::Transform* WobzelEffectDemo::Flyer() const
{
    SpecialFartControl* control = effectControl.Get();
    return control ? control->transform() : nullptr;
}

// Gives null when the doll, its landing animation or that animation's renderer is missing; Tint
// accepts that.
engine::SpriteRenderer* WobzelEffectDemo::LandRenderer() const
{
    WobzelDollStore* doll = wobzelDoll.Get();
    SpriteRendAnim* land = doll ? doll->landAnim.Get() : nullptr;
    return land ? land->targetRenderer.Get() : nullptr;
}

void WobzelEffectDemo::Start()
{
    Tint(LandRenderer(), 0.0f);
}

void WobzelEffectDemo::Update()
{
    if (SpecialFartControl* control = effectControl.Get()) {
        control->CheckFart();
    }
}

void WobzelEffectDemo::OnDestroy()
{
    // The sequence's callbacks capture this, so it must not outlive the component.
    if (demoSequence.IsValid()) {
        demoSequence.Kill();
        demoSequence.Reset();
    }
}

void WobzelEffectDemo::StartDemo(const std::string& which)
{
    // Clears the previous run first, so that two sequences never move the same flyer.
    StopDemo();
    const float m = totalMotionOffset;
    // With the default 1500 the flight ends 1500 right of and 1500 above the rest position, and
    // the return point is 1500 straight above it.
    flyOffset = {m, m, 0.0f};
    returnOffset = {0.0f, m, 0.0f};
    if (ShakeControl* shake = shakeControl.Get()) {
        if (ShakeSync* sync = cameraShakeSync.Get()) {
            if (engine::Transform* moved = sync->GetAffected()) {
                // Keeps the current sideways position but zeroes the other axes, and does so
                // before the shake starts.
                sync->SetInitPos({moved->localPosition().x, 0.0f, 0.0f});
            }
        }
        shake->DoShake(0.5f, 0.2f);
        SoundManager::PlaySound("store-boost-shake");
    } else {
        engine::Log::Warning("no shake control set for effect demo");
    }
    if (SpecialFartControl* control = effectControl.Get()) {
        control->selectedFart = which;
        control->demoMode = true;
    }
    const bool endEarly =
        std::find(previewModEndEarly.begin(), previewModEndEarly.end(), which) != previewModEndEarly.end();

    demoSequence = engine::Sequence::Create();
    demoSequence.SetLink(*this);
    demoSequence.AppendInterval(initDelay);
    demoSequence.AppendCallback([this] { TakeOff(); });
    engine::Transform* flyer = Flyer();
    engine::Transform* rest = defaultPos.Get();
    // Without a flyer or a rest position, an empty interval of the same length keeps the later
    // steps on time.
    if (flyer && rest) {
        demoSequence.Append(engine::Tweens::MoveLocal(flyer, rest->localPosition() + flyOffset, flyTime)
                                .SetEase(engine::Ease::Linear));
    } else {
        demoSequence.AppendInterval(flyTime);
    }
    demoSequence.AppendInterval(waitTime);
    demoSequence.AppendCallback([this] { Return(); });
    if (endEarly) {
        // Inserted at a time counted from the sequence's start, so it does not lengthen it: 0.5 +
        // 0.475 = 0.975 s, halfway through the 0.95 s flight.
        demoSequence.InsertCallback(initDelay + earlyEndTime, [this] { StopDemoFart(); });
    }
    demoSequence.AppendCallback([this] { Land(); });
}

void WobzelEffectDemo::TakeOff()
{
    // Cleared here and not in StartDemo, so a stop during the initial delay still keeps the pose
    // of a finished landing.
    didFinishAnim = false;
    if (engine::SpriteRenderer* flying = wobzelSprite.Get()) {
        flying->SetSprite(wobzelFlySprite);
    }
    if (SpecialFartControl* control = effectControl.Get()) {
        control->Fart();
    }
    Tint(wobzelSprite.Get(), 1.0f);
    Tint(wobzelHatSprite.Get(), 1.0f);
    if (WobzelDollStore* doll = wobzelDoll.Get()) {
        Tint(doll->mainBike.Get(), 1.0f);
        if (engine::SpriteRenderer* seated = doll->mainSprite.Get()) {
            seated->gameObject()->SetActive(false);
        }
        // The flying figure wears its own hat sprite, so the doll's hat must vanish or two would
        // show.
        Tint(doll->mainHat.Get(), 0.0f);
        Tint(LandRenderer(), 0.0f);
    }
    ResetLandTransforms();
}

void WobzelEffectDemo::Return()
{
    if (SpecialFartControl* control = effectControl.Get()) {
        control->StopFart();
    }
    engine::Transform* flyer = Flyer();
    engine::Transform* rest = defaultPos.Get();
    if (flyer && rest) {
        // Jumps without a tween from the flight's end to the point above the rest position; the
        // flyer stays there until StopDemo moves it back.
        flyer->SetLocalPosition(rest->localPosition() + returnOffset);
    }
}

void WobzelEffectDemo::Land()
{
    if (engine::SpriteRenderer* flying = wobzelSprite.Get()) {
        flying->SetSprite(wobzelSitSprite);
    }
    if (WobzelDollStore* doll = wobzelDoll.Get()) {
        Tint(doll->mainBike.Get(), 0.0f);
        // The landing renderer takes over from the main bike, which has just been made
        // transparent.
        Tint(LandRenderer(), 1.0f);
        if (SpriteRendAnim* land = doll->landAnim.Get()) {
            // Set before Play, so the finish cannot be missed.
            land->SetOnFinish([this] { DoAfterDemoWrapper(); });
            land->SetCurFrame(0);
            land->Play();
        }
        for (engine::Handle<TransformAnim>& handle : doll->landTransformAnims) {
            TransformAnim* anim = handle.Get();
            // Parts that are inactive in the scene are not started.
            if (anim && anim->gameObject()->activeInHierarchy()) {
                anim->SetCurFrame(0);
                anim->Play();
            }
        }
    }
    SoundManager::PlaySound("store-bike-land");
    // The handle must be empty from here on, since ForceAllTransformsToLastFrame does nothing
    // while it is valid.
    demoSequence.Reset();
}

void WobzelEffectDemo::StopDemo()
{
    if (demoSequence.IsValid()) {
        demoSequence.Kill();
        demoSequence.Reset();
    }
    engine::Transform* flyer = Flyer();
    if (flyer) {
        engine::Tweens::Kill(flyer);
    }
    if (SpecialFartControl* control = effectControl.Get()) {
        control->StopFart();
    }
    if (ShakeControl* shake = shakeControl.Get()) {
        shake->StopShake();
    }
    if (flyer && defaultPos.Get()) {
        flyer->SetLocalPosition(defaultPos->localPosition());
    }
    if (engine::SpriteRenderer* flying = wobzelSprite.Get()) {
        flying->SetSprite(wobzelSitSprite);
    }
    Tint(wobzelSprite.Get(), 0.0f);
    Tint(wobzelHatSprite.Get(), 0.0f);
    // After a finished landing only the flying side is put back; the doll keeps its last landing
    // frame.
    if (didFinishAnim) {
        return;
    }
    if (WobzelDollStore* doll = wobzelDoll.Get()) {
        if (engine::SpriteRenderer* seated = doll->mainSprite.Get()) {
            seated->gameObject()->SetActive(true);
        }
        Tint(doll->mainHat.Get(), 1.0f);
        Tint(doll->mainBike.Get(), 1.0f);
        if (SpriteRendAnim* land = doll->landAnim.Get()) {
            land->Stop(false);
        }
        Tint(LandRenderer(), 0.0f);
    }
    ResetLandTransforms();
}

void WobzelEffectDemo::StopDemoFart()
{
    if (SpecialFartControl* control = effectControl.Get()) {
        control->StopFart();
    }
}

void WobzelEffectDemo::ForceAllTransformsToLastFrame()
{
    if (demoSequence.IsValid()) {
        return;
    }
    WobzelDollStore* doll = wobzelDoll.Get();
    if (!doll) {
        return;
    }
    for (engine::Handle<TransformAnim>& handle : doll->landTransformAnims) {
        TransformAnim* anim = handle.Get();
        if (anim && !anim->GetIsPlaying() && anim->GetTotalFrames() > 0) {
            // Frames count from 0, so an animation of 12 frames ends on 11; one without frames was
            // skipped above.
            anim->SetCurFrame(anim->GetTotalFrames() - 1);
        }
    }
}

void WobzelEffectDemo::DoAfterDemoWrapper()
{
    // Set before the callback, so that a StopDemo called from it already sees the landing as
    // finished.
    didFinishAnim = true;
    if (doAfterDemo) {
        doAfterDemo();
    }
}

void WobzelEffectDemo::ResetLandTransforms()
{
    WobzelDollStore* doll = wobzelDoll.Get();
    if (!doll) {
        return;
    }
    for (engine::Handle<TransformAnim>& handle : doll->landTransformAnims) {
        if (TransformAnim* anim = handle.Get()) {
            anim->Stop(true);
        }
    }
}
