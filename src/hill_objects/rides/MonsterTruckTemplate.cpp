/*
 * Assembles the monster truck on a given root object: body, sensors, art, seat, exhausts, wreck
 * pieces and two sprung tires. The dimensions and physics values come from TruckDef; sprite names,
 * art positions and sound settings stand in the build function itself. MonsterTruck3 is added
 * early, and the parts it works with are then written into its handles and lists as they are made.
 * The last loop builds each tire before the joint that ties it to the body. The truck is left in
 * its waiting state, with motors off, tires heavily damped and the rider's arms hidden.
 */
#include <memory>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/rides/MonsterTruck3.h"
#include "hill_objects/rides/MonsterTruckTire.h"
#include "hill_objects/rides/VehicleTemplates.h"
#include "presentation/HitSFX.h"
#include "presentation/SpriteRendAnim.h"

namespace {

// The truck's build: a long, heavy body on two big tires with soft springs. The tires carry a large
// share of the mass and sit far apart, so the air turn is slow enough to aim; the low centre of mass
// used while a tire touches, well under the axles, swings a truck landing on its side back onto its
// tires. Grippy tires on strong motors climb the hill's steepest rises.
struct TruckDef {
    // Centred on the root, so the body spans x -1.3 to 1.3 and y -0.4 to 0.4.
    engine::Vec2 bodySize{2.6f, 0.8f};
    float bodyMass = 2.5f;
    float bodyAngularDrag = 0.5f;
    float tireRadius = 0.6f;
    // Mass of one tire: the pair weighs 3.6 of the truck's 6.1, more than the body.
    float tireMass = 1.8f;
    float tireGrip = 3.0f;
    // Mirrored in x for the left tire. With radius 0.6 the tires reach down to y -1.2, well below
    // the body's underside at -0.4.
    engine::Vec2 tireOffset{0.95f, -0.6f};
    engine::JointSuspension2D spring{5.0f, 0.7f, 90.0f};
    float motorTorque = 90.0f;
    // Tires of a waiting truck hardly turn, so it does not roll away down the hill.
    float stoppedTireDrag = 200.0f;
    // Lies 0.5 below the axles and 0.1 above the lowest point of the tires. Moving the axles or
    // changing the radius calls for checking this value too.
    engine::Vec2 groundCenterOfMass{0.0f, -1.1f};
    // Sensors: the ground box under the body, the boarding circle around the cab.
    engine::Vec2 groundSensorSize{2.8f, 1.2f};
    // Puts the ground box between y 0 and y -1.2, so its lower edge is level with the bottoms of
    // the tires as built.
    engine::Vec2 groundSensorOffset{0.0f, -0.6f};
    // Slightly more than the tires' outer reach of 0.95 + 0.6 = 1.55, so the boarding circle
    // extends past the truck on both sides.
    float enterRadius = 1.6f;
    engine::Vec3 seat{-0.15f, 0.75f, -0.1f};
    engine::Vec3 flame{-1.55f, -0.05f, 0.05f};
    float halfWidth = 1.6f;
};

} // namespace

void VehicleTemplates::BuildMonsterTruck(engine::GameObject& root)
{
    const TruckDef def;
    engine::Engine& eng = engine::Engine::Current();
    root.SetName("MonsterTruck");
    HillObjectTemplates::AddStats(root, def.halfWidth);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(def.bodyMass);
    body->SetAngularDrag(def.bodyAngularDrag);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(def.bodySize);
    // A second box on the same object. A lookup by type could not tell it from the solid body box,
    // hence the direct handle stored in groundCollider below.
    auto* ground = root.AddComponent<engine::BoxCollider2D>();
    ground->SetSize(def.groundSensorSize);
    ground->SetOffset(def.groundSensorOffset);
    // As triggers, this box and the boarding circle report overlaps without pushing anything; only
    // the body box and the tires are solid.
    ground->SetTrigger(true);
    auto* enter = root.AddComponent<engine::CircleCollider2D>();
    enter->SetRadius(def.enterRadius);
    enter->SetTrigger(true);
    auto* stuck = root.AddComponent<engine::ConstantForce2D>();
    auto* sfx = root.AddComponent<HitSFX>();
    sfx->sfxNames = {"car", "tire"};
    sfx->hitSpacing = 0.3f;
    sfx->cooldownSpacing = 0.5f;
    sfx->minVelocity = 3.0f;
    sfx->chanceToPlayWobzelSFX = 0.25f;

    auto* truck = root.AddComponent<MonsterTruck3>();
    truck->carBody = body;
    truck->groundCollider = ground;
    truck->enterCollider = enter;
    truck->stuckForce = stuck;
    truck->hitSFXList.emplace_back(sfx);
    truck->stoppedTireDrag = def.stoppedTireDrag;
    truck->explosionTemplate = HillObjectTemplates::ExplosionTemplate;
    truck->smokeTemplate = HillObjectTemplates::SmokeTemplate;

    engine::GameObject* art = AddSprite(root, "TruckSprite", "truck-body", {0.0f, 0.05f, 0.0f});
    truck->truckSprite = art->GetComponent<engine::ToolkitSprite>();
    // Offsets of one bounce cycle: rest, 0.03 up, rest, 0.03 down. The seat and steering wheel
    // lists use the same steps, so the three parts move as one; keep their lengths and phases
    // equal. At the default motionFPS of 24, four steps last a sixth of a second.
    truck->truckPositions = {{0.0f, 0.05f}, {0.0f, 0.08f}, {0.0f, 0.05f}, {0.0f, 0.02f}};
    engine::GameObject* seatArt = AddSprite(root, "SeatSprite", "truck-seat", {-0.45f, 0.6f, 0.05f});
    truck->seatSprite = seatArt->GetComponent<engine::ToolkitSprite>();
    truck->seatPositions = {{-0.45f, 0.6f}, {-0.45f, 0.63f}, {-0.45f, 0.6f}, {-0.45f, 0.57f}};
    engine::GameObject* wheel = AddSprite(root, "ArmSprite", "truck-wheel", {0.35f, 0.75f, -0.15f});
    truck->armSprite = wheel->GetComponent<engine::ToolkitSprite>();
    truck->armPositions = {{0.35f, 0.75f}, {0.35f, 0.78f}, {0.35f, 0.75f}, {0.35f, 0.72f}};
    wheel->SetActive(false);
    engine::GameObject* leftArm = AddSprite(root, "LeftArm", "truck-arm", {0.15f, 0.85f, -0.2f});
    engine::GameObject* rightArm = AddSprite(root, "RightArm", "truck-arm", {0.2f, 0.75f, 0.02f});
    leftArm->SetActive(false);
    rightArm->SetActive(false);
    truck->wobzelLeftArm = leftArm;
    truck->wobzelRightArm = rightArm;
    // No handle to the seat is stored here, so its name and its place under the root are what
    // identify it.
    eng.CreateObject("Seat", &root)->transform()->SetLocalPosition(def.seat);
    engine::GameObject* low = eng.CreateObject("GroundCenterOfMass", &root);
    low->transform()->SetLocalPosition({def.groundCenterOfMass.x, def.groundCenterOfMass.y, 0.0f});
    truck->groundCenterOfMass = low->transform();
    truck->boostSprite = AddClip(root, "Flame", {"truck-flame-1", "truck-flame-2"}, 16.0f, def.flame);
    // Gives two exhaust points at the flame's x of -1.55, one at y -0.15 and one at y 0.05.
    for (float y : {-0.1f, 0.1f}) {
        engine::GameObject* exhaust = eng.CreateObject("SmokePos", &root);
        exhaust->transform()->SetLocalPosition({def.flame.x, def.flame.y + y, 0.1f});
        truck->smokePos.emplace_back(exhaust->transform());
    }
    for (engine::GameObject* piece :
         AddWreck(root, {"truck-wreck-1", "truck-wreck-2", "truck-wreck-3"},
                  {{-0.8f, 0.1f, 0.0f}, {0.1f, 0.3f, 0.0f}, {0.9f, 0.0f, 0.0f}}, 0.4f)) {
        truck->explosionParts.emplace_back(piece);
    }

    // One material object serves both tires, so a later change to it alters the grip of both.
    auto grip = std::make_shared<engine::PhysicsMaterial2D>("TruckTire", def.tireGrip, 0.0f);
    // Side is -1 for the left tire and 1 for the right, so the tire centres land at x -0.95 and
    // 0.95.
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* tire = AddSprite(root, side < 0.0f ? "TireLeft" : "TireRight", "truck-tire",
                                             {side * def.tireOffset.x, def.tireOffset.y, -0.05f});
        auto* tireBody = tire->AddComponent<engine::Rigidbody2D>();
        tireBody->SetMass(def.tireMass);
        // The truck starts out waiting, so the tires get the strong drag from the beginning.
        tireBody->SetAngularDrag(def.stoppedTireDrag);
        auto* circle = tire->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(def.tireRadius);
        circle->SetSharedMaterial(grip);
        auto* sensor = tire->AddComponent<MonsterTruckTire>();
        truck->stuckForceWheels.emplace_back(tire->AddComponent<engine::ConstantForce2D>());
        // Both joints sit on the root, not on the tires, so the truck needs a separate handle to
        // each. The anchor is in the root's space and matches the tire's local position, which
        // lets the joint start without an offset to pull in.
        auto* axle = root.AddComponent<engine::WheelJoint2D>();
        axle->SetUseMotor(false);
        // The torque matters although the motor is off: SetWheelMotorSpeed later changes the speed
        // and keeps the torque set here.
        axle->SetMotor({0.0f, def.motorTorque});
        axle->SetSuspension(def.spring);
        axle->SetAnchor({side * def.tireOffset.x, def.tireOffset.y});
        axle->SetConnectedBody(tireBody);
        // Body, joint and touch sensor of one side must be stored together, or the truck would
        // drive one tire and read the contact of the other.
        if (side < 0.0f) {
            truck->leftTire = tireBody;
            truck->leftWheel = axle;
            truck->leftTireTouch = sensor;
        } else {
            truck->rightTire = tireBody;
            truck->rightWheel = axle;
            truck->rightTireTouch = sensor;
        }
    }
}
