#include "gameplay/FartEffectTemplates.h"

#include <string>

#include "engine/base/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

// One colour per effect, in the order of Names.
const engine::Color PuffColors[] = {
    {1.0f, 0.45f, 0.1f, 1.0f}, {0.6f, 0.85f, 1.0f, 1.0f}, {0.45f, 0.8f, 0.3f, 1.0f},
    {0.9f, 0.4f, 0.9f, 1.0f},  {1.0f, 0.85f, 0.2f, 1.0f}, {0.5f, 0.9f, 0.4f, 1.0f},
    {0.3f, 0.6f, 1.0f, 1.0f},  {0.9f, 0.9f, 0.9f, 1.0f},  {0.6f, 0.45f, 0.3f, 1.0f},
};

} // namespace

void FartEffectTemplates::Register(engine::Engine& eng)
{
    for (std::size_t i = 0; i < Names.size(); ++i) {
        const engine::Color color = PuffColors[i];
        eng.RegisterTemplate(std::string(Names[i]), [color](engine::GameObject& root) {
            auto* puffs = root.AddComponent<engine::ParticleSystem>();
            puffs->main.startColor = color;
            puffs->main.startSize = 0.25f;
            puffs->main.startLifetimeMin = 0.4f;
            puffs->main.startLifetimeMax = 0.8f;
            puffs->main.playOnAwake = false;
            puffs->emission.rateOverTime = 30.0f;
        });
    }
}
