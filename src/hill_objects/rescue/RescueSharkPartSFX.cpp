/*
 * Turns new contacts into bounce sounds, spaced by a countdown, and reports the object touched to
 * the host shark even when the sound is held back.
 */
#include "hill_objects/rescue/RescueSharkPartSFX.h"

#include "engine/base/Time.h"
#include "engine/physics/Collision2D.h"
#include "hill_objects/rescue/RescueShark.h"
#include "presentation/SoundManager.h"

void RescueSharkPartSFX::Update()
{
    hitSFXDelay -= engine::Time::deltaTime();
}

void RescueSharkPartSFX::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (hitSFXDelay <= 0.0f) {
        hitSFXDelay = bounceSpacing;
        SoundManager::PlaySound("shark-bounce-" + std::to_string(hitSFX));
        // Wraps within 1..4: 3 % 4 + 1 is 4, and 4 % 4 + 1 is 1.
        hitSFX = hitSFX % bounceSounds + 1;
    }
    RescueShark* shark = hostShark.Get();
    if (shark != nullptr && collision.gameObject != nullptr) {
        shark->CheckPowerLineHitSFX(*collision.gameObject);
    }
}
