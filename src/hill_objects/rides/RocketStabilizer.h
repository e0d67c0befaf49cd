#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
} // namespace engine

class SpriteRendAnim;

// The rocket ship's stabilizer fin: while the ship boosts its flame burns and puffs smoke every frame.
// On the fin of the "RocketShip" template; the ship switches it.
class RocketStabilizer : public engine::Cloneable<RocketStabilizer> {
public:
    // Finds the fin's own clip player.
    void Awake() override;
    // One puff a frame while on and the run is not paused.
    void Update() override;

    static constexpr float smokeTime = 0.0001f;

    // The fin's flame.
    engine::Handle<SpriteRendAnim> stabilizerFire;
    std::string smokeTemplate;
    engine::Handle<engine::Transform> smokePos;
    // The fin's own clip player, found when created.
    engine::Handle<SpriteRendAnim> stabilizerController;
    bool isOn = false;
    float smokeTimer = 0.0f;

    // Plays the fin and its flame.
    void Play();
    // Stops the fin and hides its flame.
    void Stop();
};
