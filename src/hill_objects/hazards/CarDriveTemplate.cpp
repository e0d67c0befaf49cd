#include <memory>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/hazards/CarDrive.h"
#include "hill_objects/hazards/CarDrive_Head.h"
#include "hill_objects/rides/VehicleTemplates.h"

namespace {

// The car's build: a light body on two small free wheels, light enough that its drive force of 58
// carries it up the hill's slope at a crawl. Its round head sits on a hinge above the cab; the hinge's
// motor swings the head against the ground, levering a car on its back over onto its wheels.
struct CarDef {
    engine::Vec2 bodySize{1.2f, 0.45f};
    float bodyMass = 1.8f;
    float bodyDrag = 3.0f;
    float wheelRadius = 0.2f;
    float wheelMass = 0.3f;
    engine::Vec2 wheelOffset{0.4f, -0.28f};
    engine::JointSuspension2D spring{8.0f, 0.7f, 90.0f};
    float headRadius = 0.25f;
    float headMass = 0.15f;
    float headGrip = 5.0f;
    float neckFrequency = 8.0f;
    engine::Vec2 headPivot{0.0f, 0.22f};
    engine::Vec3 head{0.0f, 0.85f, -0.02f};
    engine::JointAngleLimits2D headLimits{-30.0f, 110.0f};
    float headTorque = 3000.0f;
    float halfWidth = 0.7f;
};

} // namespace

void VehicleTemplates::BuildCarDrive(engine::GameObject& root)
{
    const CarDef def;
    root.SetName("CarDrive");
    HillObjectTemplates::AddStats(root, def.halfWidth);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(ArtCollection, "car-body");
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(def.bodyMass);
    body->SetDrag(def.bodyDrag);
    // Rounded bumpers: a car on its side rolls off its round end, toward its heavy wheels.
    const float end = def.bodySize.y * 0.5f;
    root.AddComponent<engine::BoxCollider2D>()->SetSize({def.bodySize.x - 2.0f * end, def.bodySize.y});
    for (float side : {-1.0f, 1.0f}) {
        auto* bumper = root.AddComponent<engine::CircleCollider2D>();
        bumper->SetRadius(end);
        bumper->SetOffset({side * (def.bodySize.x * 0.5f - end), 0.0f});
    }
    root.AddComponent<engine::ConstantForce2D>();
    auto* car = root.AddComponent<CarDrive>();

    auto grip = std::make_shared<engine::PhysicsMaterial2D>("CarWheel", 1.0f, 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* wheel =
            AddSprite(root, "Wheel", "car-wheel", {side * def.wheelOffset.x, def.wheelOffset.y, -0.01f});
        auto* wheelBody = wheel->AddComponent<engine::Rigidbody2D>();
        wheelBody->SetMass(def.wheelMass);
        auto* circle = wheel->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(def.wheelRadius);
        circle->SetSharedMaterial(grip);
        auto* axle = root.AddComponent<engine::WheelJoint2D>();
        axle->SetUseMotor(false);
        axle->SetSuspension(def.spring);
        axle->SetAnchor({side * def.wheelOffset.x, def.wheelOffset.y});
        axle->SetConnectedBody(wheelBody);
    }

    engine::GameObject* head = AddSprite(root, "Head", "car-head", def.head);
    auto* headBody = head->AddComponent<engine::Rigidbody2D>();
    headBody->SetMass(def.headMass);
    auto* headShape = head->AddComponent<engine::CircleCollider2D>();
    headShape->SetRadius(def.headRadius);
    headShape->SetSharedMaterial(std::make_shared<engine::PhysicsMaterial2D>("CarHead", def.headGrip, 0.0f));
    head->AddComponent<CarDrive_Head>()->carDriveMain = car;
    auto* hinge = root.AddComponent<engine::HingeJoint2D>();
    hinge->SetAnchor(def.headPivot);
    hinge->SetConnectedBody(headBody);
    hinge->SetLimits(def.headLimits);
    hinge->SetUseLimits(true);
    hinge->SetMotor({CarDrive::flipForce, def.headTorque});
    hinge->SetUseMotor(false);
    car->headJoint = hinge;
    // A soft spring stands the head back up on its neck after each kick, so the next kick swings it
    // through its whole range again.
    auto* neck = root.AddComponent<engine::SpringJoint2D>();
    neck->SetAutoConfigureDistance(false);
    neck->SetAnchor({def.head.x, def.head.y});
    neck->SetConnectedBody(headBody);
    neck->SetConnectedAnchor({0.0f, 0.0f});
    neck->SetDistance(0.0f);
    neck->SetFrequency(def.neckFrequency);
    neck->SetDampingRatio(1.0f);
    car->headSpring = neck;
}
