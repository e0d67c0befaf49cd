/*
 * Measures the character's distance once a frame and turns it into a face, a one-time drool and a
 * one-time escape. The two flags only ever go from false to true, so drool and escape happen in
 * that order and at most once each.
 */
#include "hill_objects/creatures/DroolDude.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/creatures/GroundDistance.h"

void DroolDude::Start()
{
    engine::Vec3 at = transform()->position();
    at.z = Depth;
    transform()->SetPosition(at);
    if (engine::Transform* child = transform()->Find("Drool")) {
        drool = child->gameObject();
    }
}

void DroolDude::Update()
{
    RunCharacter* wobzel = RunContext::Current().Character();
    if (wobzel == nullptr || RunContext::Current().IsPaused()) {
        return;
    }
    // The dude stands deep behind the ground: only the distance along the hill counts.
    const float d = GroundDistance::ToCharacter(*transform());
    // An attached character keeps its current clip, but the drool below can still land on it.
    if (d <= maxRange && !wobzel->IsAttached()) {
        wobzel->PlayAnim("Wobzel_2", false);
    }
    if (d <= triggerRange) {
        Trigger();
    }
    // With a `triggerRange` of 1, distance 0.8 drools, 1.5 changes nothing and 2.1 escapes; the
    // gap keeps small movements at the edge from counting as an escape.
    if (isTriggered && d > 2.0f * triggerRange) {
        Escape();
    }
}

void DroolDude::Trigger()
{
    if (isTriggered) {
        return;
    }
    isTriggered = true;
    if (engine::GameObject* child = drool.Get()) {
        child->SetActive(true);
        if (auto* animator = child->GetComponent<engine::SpriteAnimator>()) {
            animator->PlayFromStart("DroolDude");
        }
    }
    if (RunCharacter* wobzel = RunContext::Current().Character()) {
        ++wobzel->Count(RunCharacter::HitCounter::DroolLand);
    }
}

void DroolDude::Escape()
{
    if (isEscaped) {
        return;
    }
    isEscaped = true;
    if (RunCharacter* wobzel = RunContext::Current().Character()) {
        wobzel->RunFlag(RunCharacter::Flag::DroolEscape) = true;
    }
}
