/*
 * Runs a particle emitter on the CPU and draws each particle as a textured square. Update passes
 * the frame time to Simulate, which moves and expires the live particles first and then emits new
 * ones through Emit and Spawn. Emission by time and by distance each gather fractions in a debt
 * until a whole particle is due. Each particle remembers whether it lives in world or local space,
 * and ToWorld settles that for bounds and drawing.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"

namespace engine {

void ParticleSystem::Start()
{
    // A Play or Stop made before Start has already set started, and playOnAwake must not override
    // it.
    if (main.playOnAwake && !started) {
        Play();
    }
}

void ParticleSystem::Play()
{
    started = true;
    playing = true;
    // The distance from wherever the system stood before is not counted as travel.
    hasLastPosition = false;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior)
{
    started = true;
    playing = false;
    emitDebt = 0;
    distanceDebt = 0;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        particles.clear();
    }
}

void ParticleSystem::Update()
{
    Simulate(Time::deltaTime());
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleSystem::Spawn()
{
    // At the cap new particles are dropped; old ones are not replaced.
    if (static_cast<int>(particles.size()) >= main.maxParticles) {
        return;
    }
    Particle p;
    // With the shape off, particles leave the centre at 90 degrees, along +y.
    float angle = 90.0f;
    float radius = 0.0f;
    if (shape.enabled) {
        angle = shape.rotation + Random::Range(0.0f, shape.arc);
        radius = shape.radius;
    }
    const Vec2 dir(std::cos(angle * Deg2Rad), std::sin(angle * Deg2Rad));
    const float speed = Random::Range(main.startSpeedMin, main.startSpeedMax) * main.startSpeedMultiplier;
    // The floor keeps lifetime above zero, since Draw divides age by it.
    p.lifetime = std::max(
        Random::Range(main.startLifetimeMin, main.startLifetimeMax) * main.startLifetimeMultiplier, 1e-4f);
    p.size = main.startSize;
    p.color = main.startColor;
    // Stored per particle, so changing simulationSpace later does not make live particles jump.
    p.world = main.simulationSpace == SimulationSpace::World;
    const Vec2 local = dir * radius;
    const Vec2 velocityLocal = dir * speed;
    if (p.world) {
        p.position = transform()->TransformPoint(Vec3(local, 0)).xy();
        p.velocity = transform()->TransformDirection(Vec3(velocityLocal, 0)).xy();
    } else {
        p.position = local;
        p.velocity = velocityLocal;
    }
    particles.push_back(p);
}

void ParticleSystem::Simulate(float dt)
{
    if (dt <= 0) {
        return;
    }
    const float gravity = -9.81f * main.gravityModifier * main.gravityModifierMultiplier;
    // Velocity changes before position, so gravity already acts in this step. Particles emitted
    // further down are not aged until the next call.
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing || !emission.enabled) {
        // Forgets the position, so moves made while not emitting produce no burst afterwards.
        hasLastPosition = false;
        return;
    }
    // At 10 per second and dt = 1/60 the debt grows by about 0.167, giving one particle roughly
    // every six frames.
    emitDebt += std::max(emission.rateOverTime, 0.0f) * dt;
    const Vec2 here = transform()->position().xy();
    if (hasLastPosition && emission.rateOverDistance > 0) {
        distanceDebt += Vec2::Distance(here, lastPosition) * emission.rateOverDistance;
    }
    lastPosition = here;
    hasLastPosition = true;
    // Bounded so a long frame or a teleport cannot create a flood beyond the cap.
    const int count =
        static_cast<int>(std::min(emitDebt, 10000.0f)) + static_cast<int>(std::min(distanceDebt, 10000.0f));
    // Only the fraction carries over; whole particles above the 10000 bound are dropped, not
    // postponed.
    emitDebt -= std::floor(emitDebt);
    distanceDebt -= std::floor(distanceDebt);
    Emit(count);
}

void ParticleSystem::ShiftOrigin(Vec2 delta)
{
    for (Particle& p : particles) {
        if (p.world) {
            p.position += delta;
        }
    }
    // Without this the shift would look like travel and emit particles by distance.
    lastPosition += delta;
}

Vec2 ParticleSystem::ToWorld(const Particle& p) const
{
    return p.world ? p.position : transform()->TransformPoint(Vec3(p.position, 0)).xy();
}

Bounds ParticleSystem::WorldBounds() const
{
    const float z = transform()->position().z;
    Vec2 lo = transform()->position().xy();
    Vec2 hi = lo;
    // Padding covers the squares around their centres, and starts from the spawn circle so that a
    // system without particles has an extent too.
    float pad = shape.radius + main.startSize;
    for (const Particle& p : particles) {
        const Vec2 w = ToWorld(p);
        lo = Vec2(std::min(lo.x, w.x), std::min(lo.y, w.y));
        hi = Vec2(std::max(hi.x, w.x), std::max(hi.y, w.y));
        pad = std::max(pad, p.size);
    }
    return Bounds{Vec3((lo + hi) * 0.5f, z), Vec3((hi - lo) * 0.5f + Vec2(pad, pad), 0)};
}

void ParticleSystem::Draw(DrawContext& context)
{
    if (particles.empty()) {
        return;
    }
    const Texture* texture = material.DrawTexture();
    if (texture == nullptr) {
        if (!dot) {
            // A soft round dot, made once per system.
            constexpr int size = 16;
            std::vector<std::uint8_t> pixels(size * size * 4, 255);
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    // Pixel centres map to -1..1. Alpha is full up to two thirds of the radius and
                    // then falls linearly to zero at the rim.
                    const float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1;
                    const float dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    pixels[(y * size + x) * 4 + 3] =
                        static_cast<std::uint8_t>(Clamp01((1.0f - d) * 3.0f) * 255);
                }
            }
            dot = Texture::FromPixels("particle", size, size, std::move(pixels));
        }
        texture = dot.get();
    }
    vertices.clear();
    indices.clear();
    const Color tint = color() * material.color;
    for (const Particle& p : particles) {
        float size = p.size;
        if (sizeOverLifetime.enabled) {
            // With a multiplier of 2, a particle at half its life is drawn at 2 * 0.5 = 1 times
            // its size.
            size *= sizeOverLifetime.multiplier * Clamp01(1.0f - p.age / p.lifetime);
        }
        const Vec2 c = ToWorld(p);
        const float h = size * 0.5f;
        const Color col = p.color * tint;
        // Index of this square's first corner; the two triangles share the diagonal from base to
        // base + 2.
        const int base = static_cast<int>(vertices.size());
        vertices.push_back(context.Vertex(c + Vec2(-h, h), {0, 1}, col));
        vertices.push_back(context.Vertex(c + Vec2(h, h), {1, 1}, col));
        vertices.push_back(context.Vertex(c + Vec2(h, -h), {1, 0}, col));
        vertices.push_back(context.Vertex(c + Vec2(-h, -h), {0, 0}, col));
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    context.Add(KeyFor(context), texture, vertices, indices);
}

} // namespace engine
