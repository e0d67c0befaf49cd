#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class TrailRenderer;
} // namespace engine

// The cosmetic effect of a bean boost: the particle effect and trail of the fart effect the player
// has equipped, with its sound and a scream. One sits on the character's spawn point for effects,
// steered by the character's body; the character selects the effect when the run starts and starts,
// steers and stops it at every boost. Another sits on the store's preview figure, in demo mode, where
// the effect's parts are altered so that a standing figure shows what a moving character would.
class SpecialFartControl : public engine::Cloneable<SpecialFartControl> {
public:
    // Demo-mode gravity changes: the multiplier of most parts, the constant added for the heavy parts
    // and the constant taken off the light parts.
    static constexpr float gravModMult = 1.5f;
    static constexpr float gravModAdd = 20.0f;
    static constexpr float gravModSub = 0.075f;
    // Speeds (units per second) between which particle lifetimes shrink from whole to 1 %.
    static constexpr float SlowSpeed = 25.0f;
    static constexpr float FastSpeed = 200.0f;
    // Effect sounds per effect and screams, numbered from 1.
    static constexpr int FartSounds = 4;
    static constexpr int ScreamSounds = 24;
    // Seconds a parked part lives on under its holder.
    static constexpr float HoldTime = 5.0f;

    // A template of the lists: its name (an effect id) and the registered template it copies.
    struct FartTemplate {
        std::string name;
        std::string templateName;
    };

    // A particle system of the running effect with its start lifetimes as created.
    struct LifetimeCurve {
        engine::Handle<engine::ParticleSystem> system;
        float minConstant = 0.0f;
        float maxConstant = 0.0f;
    };

    // Draws where the effect and scream sounds start.
    void Start() override;

    // Starts the effect of `selectedFart` under `ParticleSpawn` with its sound and a scream; nothing
    // while an effect runs, nothing (and no sound) when neither list has a template of that name.
    void Fart();
    // Adapts the running effect to the current velocity: the faster, the shorter the particles live;
    // the goop, trash and gas effects point against the motion. Called every frame while one runs.
    void CheckFart();
    // Ends the running effect: the trail keeps drawing while a short fade runs and the particles stop
    // early in it; in demo mode both stop at once. Stopped parts live 5 s under a holder.
    void StopFart();
    // Stops the scream played last.
    void StopLastScreamSFX();
    // The velocity of `body`, else `velocitySimulation`.
    engine::Vec2 GetVelocity() const;
    // Whether an entry of `list`, split at "/", names this effect and this part.
    static bool CheckList(const std::vector<std::string>& list, const std::string& effectName,
                          const std::string& partName);

    // A particle effect or trail of the last boost still runs.
    bool HasRunningEffect() const;
    // The last Fart found a particle or trail template (else the character shows its own puffs).
    bool HasEffectTemplate() const { return !templateParticle.name.empty() || !templateTrail.name.empty(); }

    // The parent of created effects (none: the controller's own object).
    engine::Handle<engine::GameObject> ParticleSpawn;
    // The particle-effect and trail templates, each named by its effect id.
    std::vector<FartTemplate> FartParticleTemplates;
    std::vector<FartTemplate> FartTrailTemplates;
    // The body whose velocity steers the effect (none on the preview figure).
    engine::Handle<engine::Rigidbody2D> body;
    // The velocity used when there is no body.
    engine::Vec2 velocitySimulation;
    // Extra uniform scale of created effects.
    float additionalScaleFactor = 1.0f;
    // Alter created effects for the standing preview figure.
    bool demoMode = false;
    // Demo-mode lists: entries "<effect id>/<part object name>".
    std::vector<std::string> previewModAvoid;
    std::vector<std::string> previewModReduce;
    std::vector<std::string> previewModHighGravity;
    std::vector<std::string> previewModLowGravity;
    std::vector<std::string> previewModLowTime;
    std::vector<std::string> previewModHighEmission;
    std::vector<std::string> previewModShortEmission;
    std::vector<std::string> previewModLongTrail;
    // The effect id to show ("fart-flames", ...; "none" or empty shows nothing).
    std::string selectedFart;
    // The templates the last Fart found for `selectedFart` (none: empty names).
    FartTemplate templateParticle;
    FartTemplate templateTrail;
    // The running particle effect and trail (none when not running).
    engine::Handle<engine::ParticleSystem> currentFartParticleSystem;
    engine::Handle<engine::TrailRenderer> currentFartTrail;
    // Number of the next effect sound (1 to 4) and scream (1 to 24); the scream played last (-1: none).
    int selectedFartSFX = 1;
    int selectedFartScreamSFX = 1;
    int lastFartScreamSFX = -1;
    // The start lifetimes of the running particle effect's systems as created; none without one.
    bool hasStartingLifetimeCurves = false;
    std::vector<LifetimeCurve> startingLifetimeCurves;

private:
    // A copy of a template under ParticleSpawn with the template's local pose and scaled local scale.
    engine::GameObject* CreateCopy(const FartTemplate& found);
    // Alters one particle system of a new effect for the preview figure.
    void ApplyDemoParticle(engine::ParticleSystem& system, const std::string& effectName) const;
    // Stops a part emitting and moves it, keeping its world pose, under a new holder that goes in 5 s.
    void Park(engine::GameObject& part);
};
