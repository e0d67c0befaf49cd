/*
 * Ends a rescue creature: a character attached to this very creature is detached first and then
 * given its body's velocity and spin, and the creature is destroyed whether or not it had a rider.
 */
#include "hill_objects/RescueBurst.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "gameplay/RunContext.h"
#include "gameplay/Wobzel.h"

void RescueBurst::Release(engine::GameObject& creature)
{
    Wobzel* wobzel = RunContext::Current().Character();
    if (wobzel != nullptr && wobzel->isAttached && wobzel->AttachedObject.Get() == &creature) {
        wobzel->DetachWobzel();
        if (auto* rb = creature.GetComponent<engine::Rigidbody2D>()) {
            wobzel->AddVelocity(rb->velocity(), rb->angularVelocity());
        }
    }
    engine::Engine::Current().Destroy(&creature);
}
