#include "gameplay/FartEffectTemplates.h"

#include <string>

#include "engine/base/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/SpecialFartControl.h"

namespace {

// How one effect's particles look and move.
struct ParticleLook {
    engine::Color color;
    float size = 0.25f;
    float lifetimeMin = 0.4f;
    float lifetimeMax = 0.8f;
    float speed = 2.0f;
    float gravity = 0.0f;
    // Spread of the emission arc (degrees), centred on the backward direction.
    float arc = 60.0f;
    float rate = 40.0f;
    bool shrink = true;
    // A second part of another colour ("Core"), or a zero alpha for none.
    engine::Color coreColor{0.0f, 0.0f, 0.0f, 0.0f};
};

// How one effect's trail looks; a zero time means the effect has no trail.
struct TrailLook {
    engine::Color start;
    engine::Color end;
    float width = 0.0f;
    float time = 0.0f;
};

struct EffectLook {
    ParticleLook particles;
    TrailLook trail;
};

// One look per effect id, in the order of FartEffectTemplates::Names.
const EffectLook Looks[] = {
    // fart-flames: short-lived orange tongues that rise, with a yellow core and a red ribbon.
    {{{1.0f, 0.45f, 0.1f, 1.0f},
      0.3f,
      0.25f,
      0.5f,
      3.0f,
      -0.3f,
      50.0f,
      60.0f,
      true,
      {1.0f, 0.9f, 0.2f, 1.0f}},
     {{1.0f, 0.3f, 0.05f, 0.9f}, {1.0f, 0.8f, 0.1f, 0.0f}, 0.35f, 0.6f}},
    // fart-bubbles: pale blue bubbles that drift up slowly, with a thin ribbon.
    {{{0.6f, 0.85f, 1.0f, 0.9f}, 0.22f, 0.8f, 1.4f, 1.0f, -0.15f, 120.0f, 25.0f, false},
     {{0.7f, 0.9f, 1.0f, 0.7f}, {0.7f, 0.9f, 1.0f, 0.0f}, 0.12f, 0.8f}},
    // fart-greengas: big, slow green clouds and a wide green ribbon.
    {{{0.45f, 0.8f, 0.3f, 0.8f}, 0.5f, 0.8f, 1.2f, 1.2f, 0.0f, 40.0f, 30.0f, true},
     {{0.4f, 0.75f, 0.25f, 0.6f}, {0.4f, 0.75f, 0.25f, 0.0f}, 0.5f, 0.5f}},
    // fart-rainbow: white sparkles and a long red-to-violet ribbon.
    {{{1.0f, 1.0f, 1.0f, 1.0f}, 0.12f, 0.3f, 0.6f, 2.0f, 0.0f, 180.0f, 30.0f, true, {0.9f, 0.4f, 0.9f, 1.0f}},
     {{1.0f, 0.2f, 0.2f, 1.0f}, {0.5f, 0.2f, 1.0f, 0.0f}, 0.45f, 1.5f}},
    // fart-emoji: big yellow faces that tumble down; no ribbon.
    {{{1.0f, 0.85f, 0.2f, 1.0f}, 0.45f, 0.6f, 1.0f, 2.5f, 0.6f, 70.0f, 12.0f, false}, {}},
    // fart-goop: heavy green-brown blobs that fall, and a thin dark ribbon.
    {{{0.5f, 0.6f, 0.2f, 1.0f}, 0.28f, 0.6f, 1.0f, 4.0f, 1.2f, 30.0f, 35.0f, false},
     {{0.35f, 0.45f, 0.15f, 0.8f}, {0.35f, 0.45f, 0.15f, 0.0f}, 0.15f, 0.4f}},
    // fart-stream: a narrow fast jet of blue drops and a light blue ribbon.
    {{{0.3f, 0.6f, 1.0f, 1.0f}, 0.14f, 0.4f, 0.7f, 8.0f, 1.0f, 10.0f, 90.0f, false},
     {{0.5f, 0.75f, 1.0f, 0.8f}, {0.5f, 0.75f, 1.0f, 0.0f}, 0.2f, 0.5f}},
    // fart-rocket: grey exhaust with an orange fire core and a long grey ribbon.
    {{{0.8f, 0.8f, 0.82f, 0.9f},
      0.35f,
      0.5f,
      0.9f,
      5.0f,
      0.0f,
      20.0f,
      50.0f,
      true,
      {1.0f, 0.55f, 0.1f, 1.0f}},
     {{0.85f, 0.85f, 0.85f, 0.8f}, {0.6f, 0.6f, 0.6f, 0.0f}, 0.4f, 2.0f}},
    // fart-trash: brown scraps that fly out wide and fall; no ribbon.
    {{{0.6f, 0.45f, 0.3f, 1.0f}, 0.3f, 0.8f, 1.2f, 4.0f, 1.5f, 90.0f, 20.0f, false}, {}},
};

// The effect copies sit at the character's back and blow backwards (to the left).
constexpr float BackwardDegrees = 180.0f;
constexpr float CoreSizeFactor = 0.55f;

void AddParticles(engine::GameObject& object, const ParticleLook& look, engine::Color color, float sizeFactor)
{
    auto* puffs = object.AddComponent<engine::ParticleSystem>();
    puffs->main.startColor = color;
    puffs->main.startSize = look.size * sizeFactor;
    puffs->main.startLifetimeMin = look.lifetimeMin;
    puffs->main.startLifetimeMax = look.lifetimeMax;
    puffs->main.startSpeedMin = look.speed * 0.7f;
    puffs->main.startSpeedMax = look.speed;
    puffs->main.gravityModifier = look.gravity;
    puffs->main.simulationSpace = engine::SimulationSpace::World;
    puffs->main.playOnAwake = false;
    puffs->emission.rateOverTime = look.rate;
    puffs->emission.rateOverDistance = look.rate * 0.1f;
    puffs->sizeOverLifetime.enabled = look.shrink;
    puffs->shape.radius = 0.1f;
    puffs->shape.arc = look.arc;
    puffs->shape.rotation = BackwardDegrees - look.arc * 0.5f;
}

} // namespace

std::string FartEffectTemplates::TrailTemplateName(std::string_view effectId)
{
    return std::string(effectId) + "-trail";
}

void FartEffectTemplates::Register(engine::Engine& eng)
{
    for (std::size_t i = 0; i < Names.size(); ++i) {
        const EffectLook& look = Looks[i];
        const std::string id(Names[i]);
        eng.RegisterTemplate(id, [id, look](engine::GameObject& root) {
            root.SetName(id);
            AddParticles(root, look.particles, look.particles.color, 1.0f);
            if (look.particles.coreColor.a > 0.0f) {
                engine::GameObject* core = engine::Engine::Current().CreateObject("Core", &root);
                core->transform()->SetLocalPosition({0.0f, 0.0f, -0.01f});
                AddParticles(*core, look.particles, look.particles.coreColor, CoreSizeFactor);
            }
        });
        if (look.trail.time <= 0.0f) {
            continue;
        }
        eng.RegisterTemplate(TrailTemplateName(id), [id, look](engine::GameObject& root) {
            root.SetName(id);
            auto* trail = root.AddComponent<engine::TrailRenderer>();
            trail->time = look.trail.time;
            trail->startWidth = look.trail.width;
            trail->endWidth = 0.0f;
            trail->startColor = look.trail.start;
            trail->endColor = look.trail.end;
            trail->emitting = false;
        });
    }
}

void FartEffectTemplates::Fill(SpecialFartControl& control)
{
    control.FartParticleTemplates.clear();
    control.FartTrailTemplates.clear();
    for (std::size_t i = 0; i < Names.size(); ++i) {
        const std::string id(Names[i]);
        control.FartParticleTemplates.push_back({id, id});
        if (Looks[i].trail.time > 0.0f) {
            control.FartTrailTemplates.push_back({id, TrailTemplateName(id)});
        }
    }
}
