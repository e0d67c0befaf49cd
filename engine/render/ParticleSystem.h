#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

enum class SimulationSpace {
    Local,
    World
};
enum class ParticleStopBehavior {
    StopEmitting,
    StopEmittingAndClear
};

// Main settings of a particle system; all editable while it runs.
struct ParticleMainModule {
    float startLifetimeMin = 1.0f;
    float startLifetimeMax = 1.0f;
    float startLifetimeMultiplier = 1.0f;
    float startSpeedMin = 1.0f;
    float startSpeedMax = 1.0f;
    float startSpeedMultiplier = 1.0f;
    float startSize = 0.1f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    float gravityModifierMultiplier = 1.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
};

struct ParticleEmissionModule {
    bool enabled = true;
    // Particles per second of game time.
    float rateOverTime = 10.0f;
    // Particles per world unit the system moved.
    float rateOverDistance = 0.0f;
};

// Size shrinks linearly from startSize * multiplier to zero over a particle's life when enabled.
struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    float multiplier = 1.0f;
};

// Where particles start: the centre, or on a circle of a radius within an arc (degrees, starting at
// `rotation` counter-clockwise from +x), moving outwards.
struct ParticleShapeModule {
    bool enabled = true;
    float radius = 0.5f;
    float arc = 360.0f;
    float rotation = 0.0f;
};

// Emits and draws square particles (farts, dust, sparkles) on game time; the game's world pause does not
// stop it. Settings can change at any time and apply to new particles. Gravity is 9.81 units/s² times the
// gravity modifier and its multiplier.
class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleSizeOverLifetimeModule sizeOverLifetime;
    ParticleShapeModule shape;
    Material material;

    void Start() override;
    void Update() override;

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every live particle.
    void Clear() { particles.clear(); }
    // Emits a number of particles at once.
    void Emit(int count);
    bool isPlaying() const { return playing; }
    bool isEmitting() const { return playing; }
    // True while emitting or while particles are alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    int particleCount() const { return static_cast<int>(particles.size()); }
    // Advances the simulation by dt seconds (Update does this with the game's frame time).
    void Simulate(float dt);

    Bounds WorldBounds() const override;
    void Draw(DrawContext& context) override;
    // World-space particles move with the world, and the move does not count as distance travelled.
    void ShiftOrigin(Vec2 delta) override;

private:
    struct Particle {
        Vec2 position; // world or local, after simulationSpace at birth
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        Color color;
        bool world = false;
    };
    void Spawn();
    Vec2 ToWorld(const Particle& p) const;

    std::vector<Particle> particles;
    bool playing = false;
    bool started = false;
    float emitDebt = 0;
    float distanceDebt = 0;
    Vec2 lastPosition;
    bool hasLastPosition = false;
    std::shared_ptr<Texture> dot;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};

} // namespace engine
