/*
 * Links puffs and pool by template name only: Register stores a recipe under that name and
 * BuildSmokePool gives the pool the name, so Register has to run before the pool first makes a
 * puff.
 */
#include "gameplay/EffectTemplates.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/Smoke.h"
#include "gameplay/SmokePool.h"

void EffectTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate(BlackSmokeTemplate, [](engine::GameObject& root) {
        root.SetName("Smoke");
        root.AddComponent<engine::ToolkitSprite>()->SetSprite(SmokeArt, "BlackSmoke1");
        root.AddComponent<Smoke>();
    });
}

SmokePool* EffectTemplates::BuildSmokePool()
{
    auto* pool = engine::Engine::Current().CreateObject("SmokePool")->AddComponent<SmokePool>();
    pool->smokeTemplate = BlackSmokeTemplate;
    return pool;
}
