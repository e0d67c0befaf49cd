/*
 * Throws copies of a toaster's contents out once, on one of three triggers. `Update` watches for
 * falling or for the character coming near, and `OnCollisionEnter2D` handles the touch; each ends
 * in `LaunchObjects`. The shared flag `hasLaunched` closes all three paths after the first launch.
 */
#include "hill_objects/hazards/Toaster.h"

#include "engine/base/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "presentation/SoundManager.h"

void Toaster::Start()
{
    selfRB = GetComponent<engine::Rigidbody2D>();
}

void Toaster::Update()
{
    if (RunContext::Current().IsPaused() || hasLaunched || launchOnHitOnly) {
        return;
    }
    // Zero or less selects the fall trigger: at a vertical speed of -0.1 it pops, at -0.05 it does
    // not. Without a body it never pops this way.
    if (wobzelProximityToLaunch <= 0.0f) {
        engine::Rigidbody2D* body = selfRB.Get();
        if (body != nullptr && body->velocity().y < FallSpeed) {
            LaunchObjects();
        }
        return;
    }
    RunCharacter* wobzel = RunContext::Current().Character();
    if (wobzel != nullptr &&
        engine::Vec2::Distance(wobzel->Self().transform()->position().xy(), transform()->position().xy()) <=
            wobzelProximityToLaunch) {
        LaunchObjects();
    }
}

void Toaster::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    // A touch counts only with `launchOnHitOnly` set and no proximity distance given.
    if (collision.gameObject != nullptr && collision.gameObject->name() == "Wobzel" && !hasLaunched &&
        launchOnHitOnly && wobzelProximityToLaunch <= 0.0f) {
        LaunchObjects();
    }
}

void Toaster::LaunchObjects()
{
    if (hasLaunched) {
        return;
    }
    // A toaster without launch points launches nothing, instead of dividing by none.
    if (positionsToLaunch.empty() && !objectsToLaunch.empty()) {
        engine::Log::Warning(gameObject()->name() + ": toaster has contents but no launch points");
        // Marked as launched although nothing flew, so that the warning is not logged again on
        // every frame.
        hasLaunched = true;
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    // Turns the throw from the toaster's frame into the world's: a toaster tipped by 90 degrees
    // throws (0, 5) as (-5, 0).
    const engine::Vec2 throwAlong = transform()->rotation().Rotate(launchForce);
    engine::GameObject* physics = eng.FindObject("Physics");
    const std::size_t points = positionsToLaunch.size();
    for (std::size_t i = 0; i < objectsToLaunch.size(); ++i) {
        engine::Rigidbody2D* content = objectsToLaunch[i].Get();
        // Launch points are reused in turn: five contents on two points go to 0, 1, 0, 1, 0. An
        // empty content slot still uses up its turn.
        engine::Transform* point = positionsToLaunch[i % points].Get();
        if (content == nullptr) {
            continue;
        }
        engine::GameObject* copy = eng.Instantiate(*content->gameObject(), physics);
        // The contents are kept inactive inside the toaster, so the copy has to be switched on.
        copy->SetActive(true);
        if (point != nullptr) {
            copy->transform()->SetPosition(point->position());
        }
        if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) {
            body->AddForce(throwAlong, engine::ForceMode2D::Impulse);
        }
    }
    if (engine::Rigidbody2D* body = selfRB.Get()) {
        // One recoil of the size of a single throw, however many contents flew out.
        body->AddForce(throwAlong * -1.0f, engine::ForceMode2D::Impulse);
    }
    hasLaunched = true;
    auto* renderer = GetComponent<engine::Renderer>();
    // A toaster popping out of view stays silent; one without a renderer is always heard.
    if (renderer == nullptr || renderer->IsVisibleToAnyCamera()) {
        SoundManager::PlaySound("toaster-pop");
    }
}
