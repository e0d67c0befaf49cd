#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "gameplay/HillRides.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

// A flaming rock ("Asteroid") or, on hill 2, a flaming trash can ("AsteroidTrash") that falls down and
// to the left trailing smoke, and bursts once on the ground, the character, the creature carrying it
// or a monster truck: an explosion, trash debris for the can, and a blast that throws everything
// within 10 away. Its object carries a trigger collider, a renderer and a 2D body without gravity;
// it moves by its transform. The hill places asteroids as it grows and in showers.
class Asteroid : public engine::Cloneable<Asteroid, HillAsteroid> {
public:
    // The trash can hangs turned.
    void Awake() override;
    // Falls and smokes until it bursts.
    void Update() override;
    // Bursts on what sets it off.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Blast radius and strength.
    static constexpr float maxRange = 10.0f;
    static constexpr float multiplier = 4.0f;
    // Seconds between smoke puffs.
    static constexpr float smokeTime = 0.035f;
    // Debris pieces of a bursting trash can.
    static constexpr int minTrash = 5;
    static constexpr int maxTrash = 10;
    // Closer than this to the centre, a body is pushed with the full strength along its direction.
    static constexpr float minRealDirMag = 0.75f;

    std::string SmokeTemplate;
    std::string ExplosionTemplate;
    // Set only on the trash can: the template of its debris.
    std::string TrashTemplate;
    bool isTriggered = false;
    bool lastHitWasWobzel = false;
    float smokeTimer = 0.0f;
    engine::Handle<engine::Rigidbody2D> selfRB;

    // Whether a collider of this name sets the asteroid off (`ridingCreature`: the character rides one).
    static bool SetsOff(const std::string& name, bool ridingCreature);
    // The blast's push on an object `delta` away from the centre (plane offset).
    static engine::Vec2 Push(engine::Vec2 delta);
    // Bursts once: the hill-2 counter, the explosion, debris and the blast.
    void Burst();
    // Throws every body within `maxRange`.
    void Blast();

private:
    void SpawnDebris();
};
