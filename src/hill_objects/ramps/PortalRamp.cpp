#include "hill_objects/ramps/PortalRamp.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"

namespace {

constexpr float ShrinkTime = 0.2f;
// The figure shrinks by its stretch and this much more on every axis, ending at 0.01 of its size.
constexpr float ShrinkExtra = 0.99f;

} // namespace

void PortalRamp::Start()
{
    rampTrigger = GetComponent<engine::Collider2D>();
}

void PortalRamp::FixedUpdate()
{
    if (isTriggered) {
        return;
    }
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->WakeUp();
    }
}

void PortalRamp::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (isTriggered || other.gameObject()->name() != "Wobzel") {
        return;
    }
    if (RunCharacter* wobzel = RunContext::Current().Character()) {
        // The trick starts before the figure is dressed, so SetUpWobzelClone sees the character
        // and its ride in the state this call leaves them in.
        wobzel->DoPortalTrick();
    }
    StartWobzelAnimation();
    isTriggered = true;
    if (engine::Collider2D* trigger = rampTrigger.Get()) {
        trigger->SetEnabled(false);
    }
}

void PortalRamp::StartWobzelAnimation()
{
    engine::GameObject* figure = animatedWobzelClone.Get();
    // A ramp without a figure only skips the show; the trick has already been started by the
    // caller.
    if (figure == nullptr) {
        return;
    }
    figure->SetActive(true);
    SetUpWobzelClone();
    engine::Transform* t = figure->transform();
    engine::Handle<PortalRamp> self = this;
    // The tween adds to the current scale: with the default amount, a figure of scale 1 grows to
    // 6.5 in x and keeps its y and z.
    engine::Tweens::Scale(t, stretchAmount, stretchTime * 0.5f).SetRelative().OnComplete([self] {
        if (PortalRamp* ramp = self.Get()) {
            ramp->FinishWobzelAnimation();
        }
    });
}

void PortalRamp::FinishWobzelAnimation()
{
    engine::GameObject* figure = animatedWobzelClone.Get();
    if (figure == nullptr) {
        return;
    }
    engine::Transform* t = figure->transform();
    // This undoes the stretch and takes off 0.99 more. From scale 1, x goes 1 + 5.5 - 6.49 = 0.01
    // and y goes 1 + 0 - 0.99 = 0.01. A figure built at another scale would not end at 0.01.
    const engine::Vec3 shrink{-(stretchAmount.x + ShrinkExtra), -(stretchAmount.y + ShrinkExtra),
                              -(stretchAmount.z + ShrinkExtra)};
    engine::Handle<engine::GameObject> held = figure;
    engine::Tweens::Scale(t, shrink, ShrinkTime).SetRelative().OnComplete([held] {
        if (engine::GameObject* f = held.Get()) {
            f->SetActive(false);
        }
    });
    // Runs for the same ShrinkTime as the scale tween, whose callback hides the figure, so the
    // move is finished when it vanishes. Give both the same duration if it changes.
    engine::Tweens::Move(t, endPointOffset, ShrinkTime).SetRelative();
}

void PortalRamp::SetUpWobzelClone()
{
    RunCharacter* wobzel = RunContext::Current().Character();
    engine::GameObject* figure = animatedWobzelClone.Get();
    if (wobzel == nullptr || figure == nullptr) {
        return;
    }
    // The character wears its hat as a sprite display; the figure's picture hat stays as built.
    if (engine::SpriteRenderer* hat = wobzel->Hat()) {
        engine::Transform* figureHat = figure->transform()->Find("HatSprite");
        if (figureHat != nullptr) {
            // A hat counts as shown only if its object, all parents of it and its renderer are on.
            // Otherwise the figure's "HatSprite" is hidden and its sprite left alone.
            const bool shown = hat->gameObject()->activeInHierarchy() && hat->enabled();
            figureHat->gameObject()->SetActive(shown);
            if (auto* renderer = figureHat->GetComponent<engine::SpriteRenderer>();
                renderer != nullptr && shown) {
                renderer->SetSprite(hat->sprite());
            }
        }
    }
    engine::GameObject* ride = wobzel->IsAttached() ? wobzel->LastAttached() : nullptr;
    if (ride == nullptr) {
        return;
    }
    MatchBikeSprite("Wheel-Front", true);
    MatchBikeSprite("Wheel-Back", true);
    engine::Transform* rocket = ride->transform()->Find("Rocket");
    // MatchBikeSprite switches the figure's part on, so it must not be called for a rocket the
    // ride has but does not show; the figure would then wear one the ride lacks.
    if (rocket != nullptr && rocket->gameObject()->activeSelf()) {
        MatchBikeSprite("Rocket", false);
    }
}

void PortalRamp::MatchBikeSprite(const std::string& findObject, bool matchRotation)
{
    RunCharacter* wobzel = RunContext::Current().Character();
    engine::GameObject* ride = wobzel != nullptr ? wobzel->LastAttached() : nullptr;
    engine::GameObject* figure = animatedWobzelClone.Get();
    engine::Transform* from = ride != nullptr ? ride->transform()->Find(findObject) : nullptr;
    // The same part sits at different depths: "Wheel-Front" is a direct child of the ride, but
    // "Bike/Wheel-Front" in the figure.
    engine::Transform* to = figure != nullptr ? figure->transform()->Find("Bike/" + findObject) : nullptr;
    auto* fromSprite = from != nullptr ? from->GetComponent<engine::ToolkitSprite>() : nullptr;
    auto* toSprite = to != nullptr ? to->GetComponent<engine::ToolkitSprite>() : nullptr;
    // A missing character, ride, figure, child or sprite component each leads to a null here, so
    // one test covers them all. The figure's part then stays as it was.
    if (fromSprite == nullptr || toSprite == nullptr) {
        engine::Log::Info("could not match animation parts for " + findObject);
        return;
    }
    to->gameObject()->SetActive(true);
    if (matchRotation) {
        to->SetRotation(from->rotation());
    }
    toSprite->SetSprite(fromSprite->collection(), fromSprite->spriteId());
}
