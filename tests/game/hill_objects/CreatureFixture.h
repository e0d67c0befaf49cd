#pragma once

#include <string>

#include "VehicleFixture.h"
#include "core/EconomyLoader.h"
#include "engine/base/Time.h"
#include "engine/physics/Collision2D.h"
#include "platform/AnalyticsSink.h"

namespace tz {

// The creature rides' tests: the run with the character free, the creatures' analytics events on the
// track list, and helpers that count those events, step whole physics steps and hand a creature a
// made-up contact.
class CreatureFixture : public VehicleFixture {
protected:
    void SetUp() override
    {
        VehicleFixture::SetUp();
        EconomyLoader::trackedEvents = {"flatchyRide", "cartRide", "whalebirdSpawned", "jellyHit"};
        platform::AnalyticsSink::Get().ClearEvents();
    }

    // Track events sent with that name.
    static int TrackCount(const std::string& name)
    {
        int count = 0;
        for (const auto& event : platform::AnalyticsSink::Get().Events()) {
            for (const auto& [key, value] : event.parameters) {
                count += event.name == "track" && key == "function_called" && value == name ? 1 : 0;
            }
        }
        return count;
    }

    // Frames until `steps` more physics steps have run.
    void PhysicsSteps(int steps)
    {
        const int64_t until = engine::Time::fixedStepCount() + steps;
        while (engine::Time::fixedStepCount() < until) {
            driver->Step(1);
        }
    }

    // A contact start from `other` (its body, when it has one), as the physics delivers it.
    static engine::Collision2D ContactFrom(engine::GameObject& other)
    {
        engine::Collision2D contact;
        contact.gameObject = &other;
        contact.rigidbody = other.GetComponent<engine::Rigidbody2D>();
        contact.collider = other.GetComponent<engine::Collider2D>();
        return contact;
    }

    // The character's velocity times its mass: the impulse it took from rest.
    engine::Vec2 CharacterMomentum() { return W().GetBody()->velocity() * W().GetBody()->mass(); }
};

} // namespace tz
