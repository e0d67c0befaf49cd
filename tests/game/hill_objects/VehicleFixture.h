#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HillObjectsFixture.h"
#include "engine/audio/AudioService.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/rides/MonsterTruck3.h"
#include "presentation/HitSFX.h"
#include "presentation/SoundManager.h"
#include "presentation/SpriteRendAnim.h"

namespace tz {

// The vehicles' tests: the run with the character free, vehicles placed on the hill's ground next to
// it, and a scene of its own with a chain ground ("Chunk", the hill's friction) for the physics checks.
class VehicleFixture : public HillObjectsFixture {
protected:
    // The run with the character free. Its first second is skipped: until a clip's length has passed
    // since the start, the sound service counts every clip as playing.
    void LoadRunPastFirstSecond()
    {
        LoadRun();
        driver->RunFor(1.2);
    }

    // The hill and the character alone (no camera, HUD, sky or bike), its first second skipped likewise:
    // a ride's own rules need no more.
    void LoadHillPastFirstSecond()
    {
        LoadHillAndCharacter();
        driver->RunFor(1.2);
    }

    // The ground's y under scene x on the run's hill.
    float GroundAt(float x) const { return ProceduralTerrain::instance->GetGroundHeightAbsolute(x); }

    // A vehicle standing on the hill `dx` to the right of the character, `lift` above the ground.
    engine::GameObject* PlaceOnHill(const std::string& name, float dx, float lift)
    {
        const float x = W().transform()->position().x + dx;
        return Place(name, {x, GroundAt(x) + lift, 0.0f});
    }

    MonsterTruck3& TruckOf(engine::GameObject* object) { return *object->GetComponent<MonsterTruck3>(); }

    // A scene with the run's gravity and layers and one chain ground through `points`.
    void ChainGround(const std::string& scene, std::vector<engine::Vec2> points)
    {
        Build(scene, [this, points] {
            RunPhysics::Apply(eng().Service<engine::PhysicsWorld>());
            engine::GameObject* ground = eng().CreateObject("Chunk");
            auto* edge = ground->AddComponent<engine::EdgeCollider2D>();
            edge->SetPoints(points);
            edge->SetSharedMaterial(std::make_shared<engine::PhysicsMaterial2D>("Ground", 0.3f, 0.0f));
        });
    }

    // Calls of one kind of a clip so far.
    int Calls(engine::AudioCall call, const std::string& clip) const
    {
        return driver->engine().Service<engine::AudioService>().recorder().Count(call, clip);
    }

    // Live objects of a name anywhere in the scene.
    int LiveCount(const std::string& name) const
    {
        int count = 0;
        for (engine::Transform* t : driver->engine().FindObjectsOfType<engine::Transform>()) {
            count += t->gameObject()->name() == name && !t->gameObject()->IsDestroying() ? 1 : 0;
        }
        return count;
    }
};

} // namespace tz
