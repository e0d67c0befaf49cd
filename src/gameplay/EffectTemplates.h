#pragma once

namespace engine {
class Engine;
}
class SmokePool;

// The run's shared effect content: the black-smoke puff template and the smoke pool that recycles
// its copies for every smoke spawner of the run.
class EffectTemplates {
public:
    EffectTemplates() = delete;

    // The puff template's name and its sprite collection ("BlackSmoke1" to "BlackSmoke3").
    static constexpr const char* BlackSmokeTemplate = "BlackSmoke";
    static constexpr const char* SmokeArt = "Smoke";

    // Registers the puff template.
    static void Register(engine::Engine& eng);
    // The run scene's smoke pool, drawing new puffs from the puff template.
    static SmokePool* BuildSmokePool();
};
