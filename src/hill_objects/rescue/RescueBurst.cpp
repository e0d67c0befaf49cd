/*
 * Hands motion over only to a character still attached to this very creature; the body is read
 * after the detach and before Destroy, and the creature goes in either case.
 */
#include "hill_objects/rescue/RescueBurst.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"

void RescueBurst::Release(engine::GameObject& creature)
{
    RunCharacter* wobzel = RunContext::Current().Character();
    if (wobzel != nullptr && wobzel->IsAttached() && wobzel->LastAttached() == &creature) {
        wobzel->DetachWobzel();
        if (auto* rb = creature.GetComponent<engine::Rigidbody2D>()) {
            wobzel->AddVelocity(rb->velocity(), rb->angularVelocity());
        }
    }
    engine::Engine::Current().Destroy(&creature);
}
