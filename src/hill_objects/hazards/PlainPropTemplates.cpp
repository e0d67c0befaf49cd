// The plain props of the hill: loose things that roll, tumble and clatter when the character or a ride
// hits them, each with its hit sounds.

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/PhysicsCleanup.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/common/HillStandInTemplates.h"

namespace {

// A prop's body: a ball of `radius` (when above 0) or a box of `size`, its mass (kg) and surface.
struct PlainProp {
    const char* name;
    float radius;
    engine::Vec2 size;
    float mass;
    float friction;
    float bounciness;
    float angularDrag;
};

constexpr PlainProp Props[] = {
    // Heavy and smooth: it rolls far and knocks the character over.
    {"BowlingBall", 0.35f, {}, 3.0f, 0.2f, 0.05f, 0.05f},
    {"Boulder1", 0.75f, {}, 4.0f, 0.7f, 0.0f, 0.5f},
    {"Boulder3", 0.6f, {}, 3.0f, 0.7f, 0.0f, 0.5f},
    // The boulder with a mouth; its own object adds the mouth to this body.
    {"Boulder2", 0.7f, {}, 4.0f, 0.7f, 0.0f, 0.5f},
    {"Car", 0.0f, {2.6f, 1.0f}, 3.0f, 0.5f, 0.1f, 0.3f},
    {"Mailbox", 0.0f, {0.5f, 1.4f}, 0.6f, 0.5f, 0.1f, 0.2f},
    // Light and springy: it bounces down the hill.
    {"Tire", 0.5f, {}, 0.8f, 0.8f, 0.6f, 0.1f},
    {"Board", 0.0f, {2.0f, 0.2f}, 0.5f, 0.6f, 0.05f, 0.2f},
    {"Bone", 0.0f, {1.2f, 0.3f}, 0.3f, 0.5f, 0.2f, 0.1f},
};

void BuildProp(engine::GameObject& root, const PlainProp& prop)
{
    root.SetName(prop.name);
    const float halfWidth = prop.radius > 0.0f ? prop.radius : prop.size.x / 2.0f;
    HillObjectTemplates::AddStats(root, halfWidth);
    if (root.GetComponent<engine::ToolkitSprite>() == nullptr) {
        root.AddComponent<engine::ToolkitSprite>()->SetSprite(HillStandInTemplates::PropArt, prop.name);
    }
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(prop.mass);
    body->SetAngularDrag(prop.angularDrag);
    auto material = std::make_shared<engine::PhysicsMaterial2D>(prop.name, prop.friction, prop.bounciness);
    if (prop.radius > 0.0f) {
        auto* ball = root.AddComponent<engine::CircleCollider2D>();
        ball->SetRadius(prop.radius);
        ball->SetSharedMaterial(material);
    } else {
        auto* box = root.AddComponent<engine::BoxCollider2D>();
        box->SetSize(prop.size);
        box->SetSharedMaterial(material);
    }
    // Its hit sound comes by name, and it goes once it has been off screen a while.
    root.AddComponent<PhysicsCleanup>();
}

} // namespace

void HillStandInTemplates::BuildPlainProp(engine::GameObject& root, const std::string& name)
{
    for (const PlainProp& prop : Props) {
        if (name == prop.name) {
            BuildProp(root, prop);
            return;
        }
    }
}

void HillStandInTemplates::RegisterProps(engine::Engine& eng)
{
    for (const PlainProp& prop : Props) {
        if (!eng.HasTemplate(prop.name)) {
            eng.RegisterTemplate(prop.name, [&prop](engine::GameObject& root) { BuildProp(root, prop); });
        }
    }
}
