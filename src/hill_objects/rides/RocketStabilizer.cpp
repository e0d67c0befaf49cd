/*
 * Runs the burn of the fin: `Play` and `Stop` switch the flame, the optional fin clip and `isOn`
 * together, and `Update` puffs smoke for as long as `isOn` is set and the run is not paused.
 */
#include "hill_objects/rides/RocketStabilizer.h"

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunContext.h"
#include "hill_objects/rides/VehicleExplosion.h"
#include "presentation/SpriteRendAnim.h"

namespace {

constexpr float SmokeJitter = 0.25f;
constexpr float SmokeScale = 0.7f;

} // namespace

void RocketStabilizer::Awake()
{
    // The rocket ship template puts no clip player on the fin itself, so this handle can be empty
    // and is checked before use.
    stabilizerController = GetComponent<SpriteRendAnim>();
}

void RocketStabilizer::Update()
{
    if (RunContext::Current().IsPaused() || !isOn) {
        return;
    }
    smokeTimer -= engine::Time::deltaTime();
    if (smokeTimer > 0.0f) {
        return;
    }
    // At 60 frames a second a frame takes about 0.0167 s, far more than 0.0001, so the timer runs
    // out again by the next frame.
    smokeTimer = smokeTime;
    if (engine::Transform* at = smokePos.Get()) {
        VehicleExplosion::Puff(smokeTemplate, VehicleExplosion::Jittered(at->position(), SmokeJitter),
                               SmokeScale);
    }
}

void RocketStabilizer::Play()
{
    if (SpriteRendAnim* controller = stabilizerController.Get()) {
        controller->Play();
    }
    if (SpriteRendAnim* fire = stabilizerFire.Get()) {
        fire->gameObject()->SetActive(true);
        fire->Play();
    }
    isOn = true;
}

void RocketStabilizer::Stop()
{
    if (SpriteRendAnim* controller = stabilizerController.Get()) {
        controller->Stop();
    }
    if (SpriteRendAnim* fire = stabilizerFire.Get()) {
        fire->Stop();
        fire->gameObject()->SetActive(false);
    }
    isOn = false;
}
