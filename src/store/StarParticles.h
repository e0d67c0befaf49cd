#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

// Stars that rise from a strip under the object, turn, fade out near the top and are used again: a fixed
// pool of maxParticles slots, each keeping its star object once it has one.
class StarParticles : public engine::Cloneable<StarParticles> {
public:
    struct StarParticleData {
        bool isActive = false;
        engine::Handle<engine::SpriteRenderer> sprite;
        float speed = 0.0f;
        float rotVel = 0.0f;
        float endHeight = 0.0f;
    };

    void Start() override;
    void Update() override;

    // One frame of the pool, dt seconds long.
    void Step(float dt);

    // The star that new stars copy.
    engine::Handle<engine::SpriteRenderer> starSprite;
    float spawnWidth = 100.0f;
    float minParticleDelay = 0.5f;
    float maxParticleDelay = 1.0f;
    float minParticleHeight = 100.0f;
    float maxParticleHeight = 100.0f;
    float minParticleSpeed = 30.0f;
    float maxParticleSpeed = 60.0f;
    float minRotateSpeed = -30.0f;
    float maxRotateSpeed = 30.0f;
    float minScale = 1.0f;
    float maxScale = 2.5f;
    int maxParticles = 20;

    std::vector<StarParticleData> particles;
    float timeToNext = 0.0f;
    int lastFreedSlot = -1;
    engine::Color clearColor{1.0f, 1.0f, 1.0f, 0.0f};

private:
    // The stars draw from a stream of their own: a decoration must not shift the draws of the game's
    // seeded source, so a seeded run plays the same whatever screens showed stars before it.
    engine::RandomSource random{StarsSeed};
    static constexpr std::uint64_t StarsSeed = 0x57a25;
    // The slot a new star goes into; -1 when every slot is busy.
    int FreeSlot();
    void Spawn(int slot);
};
