/*
 * Runs the man-bear's cycle from pop to reset on two flags. `Trigger` sets `isTriggered` and sends
 * the head off; `Untrigger` sets `isResetting`, restores the man at once and leaves the head to a
 * routine that ends in `ResetHead`, which clears both flags. The rest pose has to be recorded
 * while the head is in place, because `ResetHead` copies it back as it stands.
 */
#include "hill_objects/creatures/ManBear.h"

#include "core/EconomyLoader.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/tween/Tweens.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHill.h"
#include "presentation/SoundManager.h"

namespace {

// The pop: the man's head rises to this local height and back, the bear head flies off with a spin.
constexpr float ManHeadBobHeight = 1.0f;
constexpr float ManHeadBobTime = 0.25f;
constexpr engine::Vec2 HeadPop{2.0f, 3.0f};
constexpr float HeadSpin = -180.0f;

} // namespace

void ManBear::Awake()
{
    // Without this child the handle stays empty; the later steps check it and skip the head.
    if (engine::Transform* head = transform()->Find("BearHead")) {
        headBody = head->gameObject()->GetComponent<engine::Rigidbody2D>();
    }
    SetHeadStart();
}

void ManBear::SetHeadStart()
{
    // The pose is relative to the parent, so it still fits after the man-bear has been moved.
    if (engine::Rigidbody2D* head = headBody.Get()) {
        headRelStart = head->transform()->localPosition();
        headRotStart = head->transform()->localEulerAngles().z;
    }
}

void ManBear::Trigger()
{
    // The flag stays set until `ResetHead`, so further touches do nothing, even while the head is
    // still on its way back.
    if (isTriggered) {
        return;
    }
    isTriggered = true;
    SoundManager::PlaySound("manbear-head-pop");
    if (engine::Transform* manHead = transform()->Find("ManHead")) {
        if (auto* collider = manHead->gameObject()->GetComponent<engine::Collider2D>()) {
            collider->SetEnabled(false);
        }
        // Two yoyo loops are one trip up and one back: 0.25 s each, half a second in all.
        engine::Tweens::MoveLocalY(manHead, ManHeadBobHeight, ManHeadBobTime)
            .SetEase(engine::Ease::InOutCubic)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
    if (engine::Rigidbody2D* head = headBody.Get()) {
        // The body turns dynamic before the push, since a kinematic body does not react to forces.
        head->SetBodyType(engine::RigidbodyType2D::Dynamic);
        head->AddForce(HeadPop, engine::ForceMode2D::Impulse);
        head->SetAngularVelocity(HeadSpin);
    }
    if (engine::Transform* man = transform()->Find("Man")) {
        if (auto* animator = man->gameObject()->GetComponent<engine::SpriteAnimator>()) {
            // The id is an index into `clips`; a negative one or one past the end plays nothing.
            if (animator->defaultClipId >= 0 &&
                animator->defaultClipId < static_cast<int>(animator->clips.size())) {
                animator->PlayFromStart(animator->clips[static_cast<size_t>(animator->defaultClipId)].name);
            }
        }
    }
    if (RunCharacter* wobzel = RunContext::Current().Character()) {
        ++wobzel->Count(RunCharacter::HitCounter::BearDecapitate);
    }
    EconomyLoader::TrackEvent("manbearPop");
}

void ManBear::Untrigger()
{
    if (!isTriggered || isResetting) {
        return;
    }
    // Set before the routine starts, so a repeated clean-up call cannot start a second one.
    isResetting = true;
    if (engine::Transform* manHead = transform()->Find("ManHead")) {
        if (auto* collider = manHead->gameObject()->GetComponent<engine::Collider2D>()) {
            collider->SetEnabled(true);
        }
    }
    if (engine::Transform* man = transform()->Find("Man")) {
        if (auto* animator = man->gameObject()->GetComponent<engine::SpriteAnimator>()) {
            animator->SetFrame(0);
            animator->Stop();
        }
    }
    StartRoutine(ResetHeadWhenGone());
}

engine::Routine ManBear::ResetHeadWhenGone()
{
    // The head goes back only once nobody can see it do so.
    for (;;) {
        // The handle is read again after each wait, as the head may be gone by then. A missing
        // head or hill ends the wait too, so the man-bear cannot stay stuck in resetting.
        engine::Rigidbody2D* head = headBody.Get();
        const RunHill* hill = RunContext::Current().Hill();
        if (head == nullptr || hill == nullptr || !hill->IsInBounds(*head->gameObject())) {
            break;
        }
        co_await engine::WaitGame{HeadResetPoll};
    }
    ResetHead();
}

void ManBear::ResetHead()
{
    if (engine::Rigidbody2D* head = headBody.Get()) {
        engine::Transform* t = head->transform();
        t->SetLocalPosition(headRelStart);
        head->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // A kinematic body still moves by its velocity, so leftover speed would carry the head
        // away from its rest pose.
        head->SetVelocity({});
        head->SetAngularVelocity(0.0f);
        t->SetLocalEulerAngles({0.0f, 0.0f, headRotStart});
    }
    // Cleared even when there is no head, which re-arms the man-bear in any case.
    isTriggered = false;
    isResetting = false;
}
