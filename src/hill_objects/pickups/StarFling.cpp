/*
 * Creates one star from a template under the hill's physics container, places it, pushes it and
 * holds off its magnet. It returns null if the template is unknown or nothing was instantiated;
 * without a hill the star gets no parent.
 */
#include "hill_objects/pickups/StarFling.h"

#include "engine/base/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHill.h"
#include "hill_objects/pickups/Star.h"

engine::GameObject* StarFling::Fling(const std::string& starTemplate, engine::Vec3 at, engine::Vec2 impulse)
{
    engine::Engine& eng = engine::Engine::Current();
    if (starTemplate.empty() || !eng.HasTemplate(starTemplate)) {
        engine::Log::Warning("StarFling: no star template " + starTemplate);
        return nullptr;
    }
    RunHill* hill = RunContext::Current().Hill();
    engine::GameObject* container = hill != nullptr ? hill->PhysicsContainer() : nullptr;
    engine::GameObject* star = eng.Instantiate(starTemplate, container);
    if (star == nullptr) {
        return nullptr;
    }
    star->SetName("Star");
    engine::Transform* t = star->transform();
    // The world position comes first, to turn x and y into the container's space; then the local
    // depth alone is replaced by 0.
    t->SetPosition({at.x, at.y, at.z - TowardViewer});
    engine::Vec3 local = t->localPosition();
    local.z = 0.0f;
    t->SetLocalPosition(local);
    if (auto* rb = star->GetComponent<engine::Rigidbody2D>()) {
        if (rb->simulated()) {
            rb->AddForce(impulse, engine::ForceMode2D::Impulse);
        } else if (rb->mass() > 0.0f) {
            // A body that is not simulated gets the equivalent speed directly: impulse (0.5, 2) at
            // mass 0.05 adds (10, 40). The mass check above prevents a division by zero.
            rb->SetVelocity(rb->velocity() + impulse * (1.0f / rb->mass()));
        }
    }
    if (auto* component = star->GetComponent<Star>()) {
        component->magnetDelay = FlungMagnetDelay;
    }
    return star;
}
