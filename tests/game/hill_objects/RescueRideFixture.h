#pragma once

#include <string>
#include <vector>

#include "VehicleFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/rescue/RescueHamster.h"
#include "hill_objects/rescue/RescueSlug.h"

namespace tz {

// The rescue hamster ball's and slug's tests: the run with the character free, or a chain ground of
// its own ("Chunk") for the physics, with the creatures placed near the character.
class RescueRideFixture : public VehicleFixture {
protected:
    // Where a rescue is spawned: the hill with the character alone, or the whole run (for what reaches past
    // the ride, such as the achievements' banners).
    enum class World {
        HillAndCharacter,
        WholeRun
    };

    // A creature spawned as the hill spawns a rescue, and carried to its pick-up (the end of the fly-in).
    template <class Creature> Creature& Rescue(const std::string& name, World world = World::HillAndCharacter)
    {
        if (world == World::WholeRun) {
            LoadRunPastFirstSecond();
        } else {
            LoadHillAndCharacter();
            driver->RunFor(1.2);
        }
        ProceduralTerrain::instance->SpawnObject(name);
        engine::GameObject* object = driver->Find(name);
        EXPECT_NE(object, nullptr) << name;
        Creature* creature = object != nullptr ? object->GetComponent<Creature>() : nullptr;
        EXPECT_TRUE(driver->RunUntil([creature] { return creature != nullptr && creature->isRiding; }, 2.0));
        return *creature;
    }

    // A creature placed on the chain ground of a scene without a character and picked up at once.
    template <class Creature> Creature& OnGround(const std::string& name, engine::Vec3 at)
    {
        engine::GameObject* object = Place(name, at);
        Creature* creature = object->GetComponent<Creature>();
        driver->Step(1);
        creature->Attach();
        return *creature;
    }

    // Voice lines of a creature so far ("<prefix>1" to "<prefix>3").
    int Voices(const std::string& prefix) const
    {
        int count = 0;
        for (int i = 1; i <= 3; ++i) {
            count += Calls(engine::AudioCall::PlayOneShot, prefix + std::to_string(i));
        }
        return count;
    }

    bool Gone(const std::string& name) { return LiveCount(name) == 0; }

    // Log lines of sounds that have no clip.
    int MissingSounds() const
    {
        int count = 0;
        for (const std::string& line : log) {
            count += line.rfind("Cannot find sound: ", 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

} // namespace tz
