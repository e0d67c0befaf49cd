/*
 * Creates, steers and retires the equipped effect. Fart looks up the templates by effect id,
 * copies them, records the particle lifetimes and plays the sounds; CheckFart then rescales those
 * lifetimes and turns some effects according to the velocity. StopFart releases the running
 * handles and passes the objects to Park, directly or through a timed fade. Fart does nothing
 * while a handle is still set, so StopFart has to come before the next effect. In demo mode the
 * new parts are altered once, before they play.
 */
#include "gameplay/SpecialFartControl.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/QuarvelUtilities.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "presentation/SoundManager.h"

namespace {

// Effects that point against the motion, and how far they are turned past it (degrees).
constexpr const char* AgainstMotion[] = {"fart-goop", "fart-trash", "fart-greengas"};
constexpr float AgainstMotionTurn = 30.0f;
// Start-speed additions of the demo parts (reduced parts get less) and the light parts' cut.
constexpr float DemoSpeedAdd = 25.0f;
constexpr float DemoSpeedAddReduced = 10.0f;
constexpr float DemoSpeedLowGravityCut = 5.0f;
// Demo emission per unit of the part's distance rate, and the high-emission factors.
constexpr float DemoRatePerDistance = 10.0f;
constexpr float DemoRatePerDistanceReduced = 5.0f;
constexpr float DemoHighEmissionRate = 12.0f;
constexpr float DemoHighEmissionSize = 1.75f;
// Demo lifetime changes: the low-time lifetime and speed factor, the short-emission factor.
constexpr float DemoLowTimeLifetime = 0.25f;
constexpr float DemoLowTimeSpeed = 1.5f;
constexpr float DemoShortEmissionLifetime = 0.1f;
// The widest emission arc of demo parts (degrees) and the reduced parts' turn.
constexpr float DemoArcLimit = 15.0f;
constexpr float DemoArcLimitReduced = 5.0f;
constexpr float DemoArcTurnReduced = 45.0f;
// The trail's fade after a stop: its shortest length, and the tween value at which the particles stop.
constexpr float FadeTime = 0.5f;
constexpr float ParticleStopValue = 0.25f;

// The first of several equal names wins. No match returns a template with an empty name, which the
// callers and HasEffectTemplate read as none.
SpecialFartControl::FartTemplate FirstNamed(const std::vector<SpecialFartControl::FartTemplate>& templates,
                                            const std::string& name)
{
    auto found = std::find_if(templates.begin(), templates.end(),
                              [&name](const SpecialFartControl::FartTemplate& t) { return t.name == name; });
    return found != templates.end() ? *found : SpecialFartControl::FartTemplate{};
}

} // namespace

void SpecialFartControl::Start()
{
    selectedFartSFX = engine::Random::RangeIntInclusive(1, FartSounds);
    selectedFartScreamSFX = engine::Random::RangeIntInclusive(1, ScreamSounds);
}

bool SpecialFartControl::HasRunningEffect() const
{
    // StopFart empties both handles at once, so this is already false while an old trail is still
    // fading.
    return currentFartParticleSystem.Get() != nullptr || currentFartTrail.Get() != nullptr;
}

engine::Vec2 SpecialFartControl::GetVelocity() const
{
    if (const engine::Rigidbody2D* rb = body.Get()) {
        return rb->velocity();
    }
    return velocitySimulation;
}

// Compares whole names, not prefixes. The entry "fart-goop/Drops" splits at index 9 into
// "fart-goop" and "Drops"; text after a second slash is ignored, and an entry without a slash
// matches nothing.
bool SpecialFartControl::CheckList(const std::vector<std::string>& list, const std::string& effectName,
                                   const std::string& partName)
{
    for (const std::string& entry : list) {
        const std::size_t slash = entry.find('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::size_t end = entry.find('/', slash + 1);
        const std::string part =
            entry.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
        if (entry.compare(0, slash, effectName) == 0 && part == partName) {
            return true;
        }
    }
    return false;
}

engine::GameObject* SpecialFartControl::CreateCopy(const FartTemplate& found)
{
    engine::GameObject* parent = ParticleSpawn.Get() != nullptr ? ParticleSpawn.Get() : gameObject();
    engine::GameObject* copy = engine::Engine::Current().Instantiate(found.templateName, parent);
    if (copy == nullptr) {
        return nullptr;
    }
    // The copy carries the effect id as its name because the demo lists and the AgainstMotion test
    // compare against it.
    copy->SetName(found.name);
    copy->transform()->SetLocalScale(copy->transform()->localScale() * additionalScaleFactor);
    return copy;
}

void SpecialFartControl::Fart()
{
    if (HasRunningEffect()) {
        return;
    }
    // Both results stay set after the effect stops, so HasEffectTemplate keeps answering for the
    // last call that got this far.
    templateParticle = FirstNamed(FartParticleTemplates, selectedFart);
    templateTrail = FirstNamed(FartTrailTemplates, selectedFart);
    hasStartingLifetimeCurves = false;
    startingLifetimeCurves.clear();

    if (!templateParticle.name.empty()) {
        if (engine::GameObject* effect = CreateCopy(templateParticle)) {
            const std::vector<engine::ParticleSystem*> systems =
                effect->GetComponentsInChildren<engine::ParticleSystem>(true);
            // The system on the copy's root is preferred, since CheckFart turns this system's
            // object and StopFart parks it; the first system found below is the fallback.
            currentFartParticleSystem = effect->GetComponent<engine::ParticleSystem>();
            if (currentFartParticleSystem.Get() == nullptr && !systems.empty()) {
                currentFartParticleSystem = systems.front();
            }
            hasStartingLifetimeCurves = true;
            // The unscaled lifetimes are kept so that CheckFart can multiply from them each time.
            // Scaling the current values instead would shorten them further with every call.
            for (engine::ParticleSystem* system : systems) {
                startingLifetimeCurves.push_back(
                    {system, system->main.startLifetimeMin, system->main.startLifetimeMax});
            }
            // Demo changes are made before Play, so the first particles already have them.
            for (engine::ParticleSystem* system : systems) {
                if (demoMode) {
                    ApplyDemoParticle(*system, effect->name());
                }
                system->Play();
            }
        }
    }
    if (!templateTrail.name.empty()) {
        if (engine::GameObject* trail = CreateCopy(templateTrail)) {
            currentFartTrail = trail->GetComponentInChildren<engine::TrailRenderer>(true);
            for (engine::TrailRenderer* part : trail->GetComponentsInChildren<engine::TrailRenderer>(true)) {
                // The avoid list wins over the long-trail list. A listed trail of 0.4 s becomes
                // 0.8 s in the preview.
                if (demoMode && !CheckList(previewModAvoid, trail->name(), part->gameObject()->name()) &&
                    CheckList(previewModLongTrail, trail->name(), part->gameObject()->name())) {
                    part->time *= 2.0f;
                }
            }
            if (engine::TrailRenderer* running = currentFartTrail.Get()) {
                running->emitting = true;
            }
        }
    }
    if (HasEffectTemplate()) {
        SoundManager::PlaySound(selectedFart + "-" + std::to_string(selectedFartSFX));
        SoundManager::PlaySound("fart-scream-" + std::to_string(selectedFartScreamSFX));
        // Remembered separately because the next line but one moves the selected number on to the
        // following scream.
        lastFartScreamSFX = selectedFartScreamSFX;
        // Steps through the numbers from 1 and wraps: 3 % 4 + 1 is 4, then 4 % 4 + 1 is 1.
        selectedFartSFX = selectedFartSFX % FartSounds + 1;
        selectedFartScreamSFX = selectedFartScreamSFX % ScreamSounds + 1;
    }
    // Fits the new effect to the current velocity right away instead of at the next steering call.
    CheckFart();
}

// The lists are independent, so one part can collect several changes and their order matters; only
// the avoid list excludes all the others. With a start multiplier of 1, an ordinary part gets 26
// and a light part 1 + 25 - 5 = 21.
void SpecialFartControl::ApplyDemoParticle(engine::ParticleSystem& system,
                                           const std::string& effectName) const
{
    const std::string& part = system.gameObject()->name();
    if (CheckList(previewModAvoid, effectName, part)) {
        return;
    }
    const bool reduce = CheckList(previewModReduce, effectName, part);
    const bool lowGravity = CheckList(previewModLowGravity, effectName, part);
    engine::ParticleMainModule& main = system.main;
    main.startSpeedMultiplier += reduce ? DemoSpeedAddReduced : DemoSpeedAdd;
    if (!reduce && !lowGravity) {
        main.gravityModifierMultiplier *= gravModMult;
    }
    if (lowGravity) {
        main.gravityModifier -= gravModSub;
        main.startSpeedMultiplier -= DemoSpeedLowGravityCut;
    }
    if (CheckList(previewModHighGravity, effectName, part)) {
        main.gravityModifier += gravModAdd;
    }
    if (CheckList(previewModLowTime, effectName, part)) {
        // Sets the lifetime multiplier outright, while the short-emission step below multiplies
        // it. A part on both lists ends at 0.25 * 0.1 = 0.025.
        main.startLifetimeMultiplier = DemoLowTimeLifetime;
        // Applied after the additions, so they are scaled too: 1 + 25 becomes 39.
        main.startSpeedMultiplier *= DemoLowTimeSpeed;
    }
    // A standing figure covers no distance, so emission by distance is turned into emission by
    // time, replacing the part's own time rate. A distance rate of 2 gives 20 per second, 10 for a
    // reduced part, and 240 for an ordinary part with high emission.
    system.emission.rateOverTime =
        (reduce ? DemoRatePerDistanceReduced : DemoRatePerDistance) * system.emission.rateOverDistance;
    if (CheckList(previewModHighEmission, effectName, part)) {
        system.emission.rateOverTime *= DemoHighEmissionRate;
        if (system.sizeOverLifetime.enabled) {
            system.sizeOverLifetime.multiplier = DemoHighEmissionSize;
        }
    }
    if (CheckList(previewModShortEmission, effectName, part)) {
        main.startLifetimeMultiplier *= DemoShortEmissionLifetime;
    }
    // The engine's emission shapes are arcs of a circle about the depth axis.
    if (system.shape.enabled) {
        const float limit = reduce ? DemoArcLimitReduced : DemoArcLimit;
        // Arcs already within the limit keep their width and their rotation.
        if (system.shape.arc > limit) {
            system.shape.arc = limit;
            if (reduce) {
                system.shape.rotation = DemoArcTurnReduced;
            }
        }
    }
}

// Can be called at any time; without a running effect it returns at once. Lifetimes are adapted
// for every recorded system, while the turn applies to the particle effect only, so a lone trail
// is left as it is.
void SpecialFartControl::CheckFart()
{
    if (!HasRunningEffect()) {
        return;
    }
    const engine::Vec2 v = GetVelocity();
    if (hasStartingLifetimeCurves) {
        const float speed = std::sqrt(v.x * v.x + v.y * v.y);
        // The clamp holds the factor at 1 below 25 units per second and at 0.01 above 200. A
        // lifetime of 2 s therefore never falls under 0.02 s.
        const float m =
            std::clamp(QuarvelUtilities::Map(speed, SlowSpeed, FastSpeed, 1.0f, 0.01f), 0.01f, 1.0f);
        for (const LifetimeCurve& curve : startingLifetimeCurves) {
            if (engine::ParticleSystem* system = curve.system.Get()) {
                system->main.startLifetimeMin = curve.minConstant * m;
                system->main.startLifetimeMax = curve.maxConstant * m;
            }
        }
    }
    engine::ParticleSystem* effect = currentFartParticleSystem.Get();
    if (effect == nullptr) {
        return;
    }
    engine::GameObject* root = effect->gameObject();
    const std::string& name = root->name();
    if (std::any_of(std::begin(AgainstMotion), std::end(AgainstMotion),
                    [&name](const char* id) { return name == id; })) {
        // Negating both components gives the opposite direction. For a fall of (0, -10) that is 90
        // degrees, and the extra turn makes it 60.
        const float angle = engine::Atan2Deg(-v.y, -v.x) - AgainstMotionTurn;
        root->transform()->SetRotation(engine::Quat::Euler(0.0f, 0.0f, angle));
    }
}

// Harmless when nothing runs. A trail decides the path: with one, the particles stop during the
// fade, and without one they are parked immediately.
void SpecialFartControl::StopFart()
{
    engine::ParticleSystem* running = currentFartParticleSystem.Get();
    engine::TrailRenderer* trail = currentFartTrail.Get();
    // The recorded lifetimes belong to the effect that stops now.
    hasStartingLifetimeCurves = false;
    startingLifetimeCurves.clear();
    if (trail != nullptr) {
        // Emptied before the fade begins, so a new Fart can start while the old parts finish. The
        // fade works on its own handles from here on.
        currentFartParticleSystem = nullptr;
        currentFartTrail = nullptr;
        if (demoMode) {
            if (running != nullptr) {
                Park(*running->gameObject());
            }
            Park(*trail->gameObject());
            return;
        }
        const float start = trail->time;
        // Trail times up to 1 s fade in 0.5 s; longer ones take their own time, so 2 s fades over
        // 2 s.
        const float duration = trail->time > 1.0f ? trail->time : FadeTime;
        // Shared through a pointer so that emptying the handle inside the callback lasts across
        // calls, and the particles are parked just once.
        auto oldEffect = std::make_shared<engine::Handle<engine::GameObject>>(
            running != nullptr ? running->gameObject() : nullptr);
        engine::Handle<engine::GameObject> fading = trail->gameObject();
        // The tweened value is not written to the trail; it only times the two stops. From 2,
        // OutCubic reaches 0.25 at half the duration, so the particles stop after 1 s and the
        // trail after 2 s. A start of 0.25 or less stops the particles at the first update.
        engine::Tweens::Value(start, 0.0f, duration,
                              [this, oldEffect](float value) {
                                  engine::GameObject* effect = oldEffect->Get();
                                  if (value <= ParticleStopValue && effect != nullptr) {
                                      Park(*effect);
                                      *oldEffect = nullptr;
                                  }
                              })
            .SetEase(engine::Ease::OutCubic)
            .SetLink(*this)
            .OnComplete([this, fading] {
                if (engine::GameObject* part = fading.Get()) {
                    Park(*part);
                }
            });
        return;
    }
    if (running != nullptr) {
        Park(*running->gameObject());
        currentFartParticleSystem = nullptr;
    }
}

void SpecialFartControl::Park(engine::GameObject& part)
{
    // Covers the whole subtree, inactive children included, so no nested part goes on emitting.
    for (engine::ParticleSystem* system : part.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->Stop();
    }
    for (engine::TrailRenderer* trail : part.GetComponentsInChildren<engine::TrailRenderer>(true)) {
        trail->emitting = false;
    }
    engine::Engine& eng = engine::Engine::Current();
    engine::Transform* own = transform();
    engine::Transform* parent = own->parent();
    // The holder is created beside this object, under the same parent, and gets the same local
    // scale.
    engine::GameObject* holder =
        eng.CreateObject("TempParticleHold", parent != nullptr ? parent->gameObject() : nullptr);
    holder->transform()->SetLocalScale(own->localScale());
    part.transform()->SetParent(holder->transform(), true);
    // Destroying the holder takes the parked part with it, which gives particles and trail already
    // drawn time to run out.
    eng.Destroy(holder, HoldTime);
}

void SpecialFartControl::StopLastScreamSFX()
{
    // The number is -1 until a scream has been played, and then there is nothing to stop.
    if (lastFartScreamSFX >= 0) {
        SoundManager::StopSound("fart-scream-" + std::to_string(lastFartScreamSFX));
    }
}
