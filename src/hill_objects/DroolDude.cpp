/*
 * Reacts to the character's distance in two steps: within the wider range an unattached character
 * plays a clip, and within the trigger range the dude drools and the landing is counted. Once
 * triggered, the dude also watches for the character getting away. Trigger and escape each count
 * once per dude, although the update asks for them every frame.
 */
#include "hill_objects/DroolDude.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/RunContext.h"
#include "gameplay/Wobzel.h"
#include "hill_objects/GroundDistance.h"

void DroolDude::Start()
{
    engine::Vec3 at = transform()->position();
    at.z = Depth;
    transform()->SetPosition(at);
    // Without a "Drool" child the handle stays empty; triggering then skips the clip but still
    // counts.
    if (engine::Transform* child = transform()->Find("Drool")) {
        drool = child->gameObject();
    }
}

void DroolDude::Update()
{
    Wobzel* wobzel = RunContext::Current().Character();
    if (wobzel == nullptr || RunContext::Current().IsPaused()) {
        return;
    }
    // The dude stands deep behind the ground: only the distance along the hill counts.
    const float d = GroundDistance::ToCharacter(*transform());
    if (d <= maxRange && !wobzel->isAttached) {
        wobzel->PlayAnim("Wobzel_2", false);
    }
    if (d <= triggerRange) {
        Trigger();
    }
    // Escaping takes twice the trigger distance: with a range of 3, the character has to get
    // beyond 6.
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
    if (Wobzel* wobzel = RunContext::Current().Character()) {
        ++wobzel->droolLand;
    }
}

void DroolDude::Escape()
{
    if (isEscaped) {
        return;
    }
    isEscaped = true;
    if (Wobzel* wobzel = RunContext::Current().Character()) {
        wobzel->droolEscape = true;
    }
}
