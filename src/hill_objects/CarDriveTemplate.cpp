/*
 * Assembles the self-driving car on a given root object: a box body, two wheels on motorless axles
 * and a head on a hinge. The wheels and the head are children with rigid bodies of their own,
 * while the joints that hold them sit on the root beside its body. Since the axles have no motor,
 * the wheels only roll along with the car.
 */
#include <memory>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/CarDrive.h"
#include "hill_objects/CarDrive_Head.h"
#include "hill_objects/HillObjectTemplates.h"
#include "hill_objects/VehicleTemplates.h"

namespace {

// The car's build: a light body on two small free wheels, light enough that its drive force of 58
// carries it up the hill's slope at a crawl. Its round head sits on a hinge above the cab; the hinge's
// motor swings the head against the ground, levering a car on its back over onto its wheels.
struct CarDef {
    engine::Vec2 bodySize{1.2f, 0.45f};
    float bodyMass = 1.6f;
    float bodyDrag = 1.0f;
    float wheelRadius = 0.2f;
    float wheelMass = 0.15f;
    // The wheels reach down to -0.28 - 0.2 = -0.48, while the box ends at -0.225, half its height,
    // so the car stands on its wheels with about 0.25 of clearance.
    engine::Vec2 wheelOffset{0.4f, -0.28f};
    engine::JointSuspension2D spring{8.0f, 0.7f, 90.0f};
    float headRadius = 0.3f;
    float headMass = 0.3f;
    // The pivot lies 0.28 below the head's centre at 0.5, so the head swings through an arc about
    // it. Moving one without the other changes the lever's length.
    engine::Vec2 headPivot{0.0f, 0.22f};
    engine::Vec3 head{0.0f, 0.5f, -0.02f};
    engine::JointAngleLimits2D headLimits{-20.0f, 120.0f};
    float headTorque = 400.0f;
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
    root.AddComponent<engine::BoxCollider2D>()->SetSize(def.bodySize);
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
        // The anchor is the wheel's own centre, (-0.4, -0.28) or (0.4, -0.28); keep both on the
        // same offset, or the joint starts out strained.
        axle->SetAnchor({side * def.wheelOffset.x, def.wheelOffset.y});
        axle->SetConnectedBody(wheelBody);
    }

    engine::GameObject* head = AddSprite(root, "Head", "car-head", def.head);
    auto* headBody = head->AddComponent<engine::Rigidbody2D>();
    headBody->SetMass(def.headMass);
    head->AddComponent<engine::CircleCollider2D>()->SetRadius(def.headRadius);
    head->AddComponent<CarDrive_Head>()->carDriveMain = car;
    auto* hinge = root.AddComponent<engine::HingeJoint2D>();
    hinge->SetAnchor(def.headPivot);
    hinge->SetConnectedBody(headBody);
    hinge->SetLimits(def.headLimits);
    hinge->SetUseLimits(true);
    // Speed and torque are set in advance but the motor stays off, so the head hangs loose between
    // the limits until it is switched on.
    hinge->SetMotor({CarDrive::flipForce, def.headTorque});
    hinge->SetUseMotor(false);
    car->headJoint = hinge;
}
