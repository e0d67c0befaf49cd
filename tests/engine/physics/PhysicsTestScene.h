/*
 * Gives physics tests a small scene to build and step by hand. A test creates objects, attaches
 * bodies and colliders through the helpers, then advances the world in fixed steps and reads
 * transforms, velocities or recorded callbacks. The helpers return raw pointers to what they add,
 * so a test can go on configuring it.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace physics_test {

// Writes every contact and trigger callback its object receives as "kind:other".
class EventRecorder : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Add("enter", c.gameObject); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Add("stay", c.gameObject); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Add("exit", c.gameObject); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Add("trigger-enter", other.gameObject()); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Add("trigger-stay", other.gameObject()); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Add("trigger-exit", other.gameObject()); }

    // Matches the whole entry, so counting "enter:Ground" leaves out "trigger-enter:Ground" and
    // "stay:Ground".
    int Count(const std::string& entry) const
    {
        int n = 0;
        for (const auto& e : log) {
            n += e == entry ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> log;

private:
    void Add(const char* kind, engine::GameObject* other)
    {
        // A callback may arrive without an other object; it is still logged, under "?", so it
        // isn't lost from the record.
        log.push_back(std::string(kind) + ":" + (other ? other->name() : std::string("?")));
    }
};

// A fresh engine and world per test, stepped by hand at 60 steps per second.
class PhysicsScene : public ::testing::Test {
protected:
    static constexpr float H = 1.0f / 60.0f;

    engine::Engine engine;
    // Members initialise in declaration order, so the engine above is constructed before the world
    // is fetched. Keep this order.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();

    // Drives the world directly instead of going through engine.Frame, so n calls are exactly n
    // steps of H.
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            world.Step(H);
        }
    }

    engine::GameObject* Object(const std::string& name, engine::Vec2 position,
                               engine::GameObject* parent = nullptr)
    {
        engine::GameObject* o = engine.CreateObject(name, parent);
        // Set after parenting and in world space: a child asked for at x = 10 under a parent at x
        // = 10 starts at 10, not 20.
        o->transform()->SetPosition(engine::Vec3(position, 0.0f));
        return o;
    }

    engine::Rigidbody2D* Body(engine::GameObject* o,
                              engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic)
    {
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        rb->SetBodyType(type);
        return rb;
    }

    engine::BoxCollider2D* Box(engine::GameObject* o, engine::Vec2 size)
    {
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        return box;
    }

    engine::CircleCollider2D* Ball(engine::GameObject* o, float radius)
    {
        auto* c = o->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(radius);
        return c;
    }
};

} // namespace physics_test
