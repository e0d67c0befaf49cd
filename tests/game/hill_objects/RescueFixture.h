#pragma once

#include <cstdlib>
#include <string>

#include "VehicleFixture.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameManager.h"
#include "gameplay/terrain/ProceduralTerrain.h"
#include "hill_objects/rescue/RescueCreature.h"
#include "run_ui/GameUIManager.h"

namespace tz {

// The rescue creatures' tests: the run with the character held still a little over the hill, as the
// game over leaves it, and a creature spawned by the hill's factory as a taken rescue spawns it.
class RescueFixture : public VehicleFixture {
protected:
    // Where a rescue is flown: the hill with the character alone, or the whole run (for what reaches past
    // the ride, such as the feats and their banners).
    enum class World {
        HillAndCharacter,
        WholeRun
    };

    // The world past its first second with the character halted `lift` over the ground.
    void HaltedRun(float lift = 2.0f, World world = World::HillAndCharacter)
    {
        if (world == World::WholeRun) {
            LoadRunPastFirstSecond();
        } else {
            LoadHillAndCharacter();
            driver->RunFor(1.2);
        }
        Wobzel& w = W();
        engine::Rigidbody2D* body = w.GetBody();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
        const float x = w.transform()->position().x;
        w.transform()->SetPosition({x, GroundAt(x) + lift, w.transform()->position().z});
        driver->Step(1);
        halted = w.transform()->position();
    }

    // The creature the factory spawned for `type`, once it has started (its fly-in begun).
    engine::GameObject* Spawn(const std::string& type)
    {
        ProceduralTerrain::instance->SpawnObject(type);
        driver->Step(1);
        creature = driver->Find(type);
        EXPECT_NE(creature.Get(), nullptr) << type;
        return creature.Get();
    }

    // Spawned and flown in: the character rides it.
    engine::GameObject* PickedUp(const std::string& type)
    {
        Spawn(type);
        EXPECT_TRUE(
            driver->RunUntil([this] { return Life() != nullptr && Life()->isRiding; }, 1.5, "pick-up"));
        return creature.Get();
    }

    RescueCreature* Life() const
    {
        engine::GameObject* object = creature.Get();
        return object != nullptr ? object->GetComponent<RescueCreature>() : nullptr;
    }

    // True once the creature is gone at the end of a frame.
    bool Gone(const std::string& type)
    {
        driver->Step(1);
        return driver->Find(type) == nullptr;
    }

    // With TZ_TEST_SHOTS set to a folder, a software-rendered picture of the run there, for a look.
    void Shot(const std::string& name)
    {
        const char* dir = std::getenv("TZ_TEST_SHOTS");
        if (dir == nullptr) {
            return;
        }
        engine::RenderService& render = eng().Service<engine::RenderService>();
        if (!windowOpen) {
            render.AttachWindow(engine::Window::OpenHeadless(1280, 720));
            windowOpen = true;
        }
        render.RenderFrame();
        render.SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }

    // The run's distance now: the HUD's own count goes on from it as the character moves.
    void SetRunDistance(int distance)
    {
        const float x = W().transform()->position().x;
        const float slope = ProceduralTerrain::instance->slopeStart;
        const int past = x >= slope ? RunLedger::RunDistance(x, slope, 0) : 0;
        GameManager::instance->ledger.Restore(distance, distance - past);
    }

    bool windowOpen = false;
    engine::Vec3 halted;
    // Reads as none once the creature is gone.
    engine::Handle<engine::GameObject> creature;
};

} // namespace tz
