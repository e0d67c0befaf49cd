/*
 * Answers a touch with a bounce, a clip and a burst of eyes, then ignores further touches for a
 * short while. `Trigger` raises `isTriggered` before doing anything else, and the routine it
 * starts last lowers it again. The bodies in `Eyes` serve only as patterns, so the dude can pop
 * any number of times.
 */
#include "hill_objects/creatures/EyeballDude.h"

#include "engine/base/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHill.h"
#include "presentation/SoundManager.h"

void EyeballDude::Awake()
{
    anim = GetComponent<engine::SpriteAnimator>();
}

void EyeballDude::Trigger()
{
    if (isTriggered) {
        return;
    }
    isTriggered = true;
    ++triggers;
    if (RunCharacter* wobzel = RunContext::Current().Character()) {
        wobzel->PropelWobzel(PropelRight, PropelUp);
    }
    if (engine::SpriteAnimator* animator = anim.Get()) {
        animator->PlayFromStart("EyeballDude");
    }
    PopEyes();
    StartRoutine(Rearm());
}

void EyeballDude::PopEyes()
{
    SoundManager::PlaySound("eyeball-pop");
    engine::Engine& eng = engine::Engine::Current();
    const RunHill* hill = RunContext::Current().Hill();
    // Without a hill the copies are created with no parent.
    engine::GameObject* physics = hill != nullptr ? hill->PhysicsContainer() : nullptr;
    const engine::Vec3 right = transform()->right();
    const engine::Vec3 up = transform()->up();
    for (const auto& handle : Eyes) {
        engine::Rigidbody2D* eye = handle.Get();
        if (eye == nullptr) {
            continue;
        }
        engine::GameObject* copy = eng.Instantiate(*eye->gameObject(), physics, true);
        if (copy == nullptr) {
            continue;
        }
        // The patterns are inactive, so each copy is switched on before it is pushed.
        copy->SetActive(true);
        if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) {
            const engine::Vec3 push =
                right * engine::Random::Range(0.25f, 0.75f) + up * engine::Random::Range(-0.25f, 0.5f);
            body->AddForce({push.x, push.y}, engine::ForceMode2D::Impulse);
        }
    }
}

engine::Routine EyeballDude::Rearm()
{
    co_await engine::WaitGame{RearmTime};
    isTriggered = false;
}
