/*
 * Marks the rider as held when it boards, trims its body's motion on each Ridden call, and on
 * leaving ends the hold and swaps the hook's pictures back.
 */
#include "hill_objects/hazards/Hook.h"

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/Rider.h"

void Hook::Board(Rider& rider, engine::Transform* seat)
{
    (void)seat;
    rider.SetHeld(true);
    rider.SetRiding(Rider::Riding::None);
    ++rider.Count(Rider::Counter::HookHit);
}

bool Hook::Ridden(Rider& rider)
{
    if (engine::Rigidbody2D* rb = rider.Body()) {
        const float spin = rb->angularVelocity();
        if (std::fabs(spin) > maxSpin) {
            rb->SetAngularVelocity(spin > 0.0f ? maxSpin : -maxSpin);
        }
        // Halving keeps the direction but is no hard clamp: 30 drops to 15, while 50 drops to 25
        // and needs a second call to get under 20.
        if (rb->velocity().Length() > maxSpeed) {
            rb->SetVelocity(rb->velocity() * 0.5f);
        }
    }
    return true;
}

void Hook::Leave(Rider& rider)
{
    rider.LetGoHold();
    if (engine::Transform* split = transform()->Find("Hook_Split")) {
        split->gameObject()->SetActive(false);
    }
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        renderer->SetEnabled(true);
    }
}
