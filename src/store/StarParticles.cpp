/*
 * Runs a pool of rising stars in two stages per Step: active stars are moved, turned and faded,
 * and retired at their end height, then the countdown to the next spawn advances. FreeSlot and
 * Spawn share lastFreedSlot, a shortcut to a slot that was lately idle. Start has to size the pool
 * first, because an empty pool spawns nothing.
 */
#include "store/StarParticles.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

const engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

void StarParticles::Start()
{
    particles.assign(static_cast<std::size_t>(std::max(0, maxParticles)), StarParticleData{});
    timeToNext = random.Range(minParticleDelay, maxParticleDelay);
}

void StarParticles::Update()
{
    Step(engine::Time::deltaTime());
}

void StarParticles::Step(float dt)
{
    for (std::size_t i = 0; i < particles.size(); ++i) {
        StarParticleData& p = particles[i];
        engine::SpriteRenderer* star = p.sprite.Get();
        if (!p.isActive || star == nullptr) {
            continue;
        }
        engine::Transform* t = star->gameObject()->transform();
        engine::Vec3 position = t->localPosition();
        position.y += p.speed * dt;
        t->SetLocalPosition(position);
        if (p.endHeight <= position.y) {
            p.isActive = false;
            // The star object stays in its slot, merely transparent, so that a later Spawn can use
            // it again.
            star->SetColor(clearColor);
            lastFreedSlot = static_cast<int>(i);
            continue;
        }
        engine::Vec3 angles = t->localEulerAngles();
        angles.z += p.rotVel * dt;
        t->SetLocalEulerAngles(angles);
        float f = p.endHeight > 0.0f ? position.y / p.endHeight : 1.0f;
        // Cubing holds the fade back: halfway up, 0.5 becomes 0.125 and the star is still mostly
        // opaque, while at 0.9 it is about 0.73.
        f = std::clamp(f * f * f, 0.0f, 1.0f);
        star->SetColor(engine::Color::Lerp(White, clearColor, f));
    }

    timeToNext -= dt;
    if (timeToNext > 0.0f) {
        return;
    }
    if (int slot = FreeSlot(); slot >= 0) {
        Spawn(slot);
    }
    // A new delay is drawn even when no slot was free, so a full pool tries again after a pause
    // and not on the next frame. At most one star appears per step.
    timeToNext = random.Range(minParticleDelay, maxParticleDelay);
}

int StarParticles::FreeSlot()
{
    const int count = static_cast<int>(particles.size());
    // The remembered index is only a hint, so its range and idle state are checked before it
    // spares the search.
    if (lastFreedSlot >= 0 && lastFreedSlot < count && !particles[lastFreedSlot].isActive) {
        return lastFreedSlot;
    }
    for (int i = 0; i < count; ++i) {
        if (!particles[i].isActive) {
            lastFreedSlot = i;
            return i;
        }
    }
    return -1;
}

void StarParticles::Spawn(int slot)
{
    StarParticleData& p = particles[static_cast<std::size_t>(slot)];
    engine::SpriteRenderer* star = p.sprite.Get();
    // Only a slot without a star copies the original. The early returns below leave the slot
    // inactive, so it can be picked again.
    if (star == nullptr) {
        engine::SpriteRenderer* original = starSprite.Get();
        if (original == nullptr) {
            return;
        }
        engine::GameObject* copy =
            engine::Engine::Current().Instantiate(*original->gameObject(), gameObject());
        star = copy->GetComponent<engine::SpriteRenderer>();
        if (star == nullptr) {
            return;
        }
    }
    engine::Transform* t = star->gameObject()->transform();
    t->SetParent(gameObject()->transform(), false);
    float half = spawnWidth / 2.0f;
    t->SetLocalPosition({random.Range(-half, half), 0.0f, 0.0f});
    float scale = random.Range(minScale, maxScale);
    t->SetLocalScale({scale, scale, scale});
    star->gameObject()->SetActive(true);
    star->SetColor(White);
    p.sprite = star;
    p.speed = random.Range(minParticleSpeed, maxParticleSpeed);
    p.rotVel = random.Range(minRotateSpeed, maxRotateSpeed);
    p.endHeight = random.Range(minParticleHeight, maxParticleHeight);
    p.isActive = true;
    // The slot is now busy, so the hint is dropped until a star retires or a search finds another.
    lastFreedSlot = -1;
}
