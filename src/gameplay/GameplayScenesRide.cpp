#include <string>

#include "core/StringConst.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/GameplayScenes.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/Bike.h"
#include "hill_objects/BikeWheel.h"

namespace {

// Placeholder art of the rides and puffs (Sprites/Ride).
constexpr const char* RideArt = "Ride";

// The stand-in starter bike: a frame 1.7 long on two wheels of radius 0.4 set 1.2 apart, the seat above
// the frame's middle. The frame is light and high, so a nose-down landing tips it over.
constexpr float WheelRadius = 0.4f;
constexpr float WheelSpacing = 0.6f;
constexpr float FrameHeight = 0.75f;
constexpr engine::Vec2 FrameSize{1.7f, 0.4f};
constexpr engine::Vec3 SeatPosition{-0.1f, 0.75f, -0.1f};
constexpr float FrameMass = 1.0f;
constexpr float WheelMass = 0.3f;
// The bike stands in front of the character in depth order (lower z is drawn on top).
constexpr float BikeDepth = -4.8f;
constexpr float WheelGrip = 1.0f;
constexpr engine::JointSuspension2D WheelSpring{6.0f, 0.7f, 90.0f};

void AddArt(engine::GameObject& object, const char* sprite)
{
    object.AddComponent<engine::ToolkitSprite>()->SetSprite(RideArt, sprite);
}

} // namespace

void GameplayScenes::RegisterRideTemplates(engine::Engine& eng)
{
    eng.RegisterTemplate(FartTemplateName, [](engine::GameObject& root) {
        root.SetName("Fart");
        AddArt(root, "Skid_01");
    });
}

engine::GameObject* GameplayScenes::BuildStarterBike(engine::GameObject* parent, float gameStart)
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* frame = eng.CreateObject("Bike", parent);
    frame->SetLayer(RunPhysics::WobzelLayer);
    frame->transform()->SetLocalPosition({gameStart, FrameHeight, BikeDepth});
    AddArt(*frame, "bike-frame");
    auto* frameBody = frame->AddComponent<engine::Rigidbody2D>();
    frameBody->SetMass(FrameMass);
    frame->AddComponent<engine::BoxCollider2D>()->SetSize(FrameSize);
    frame->AddComponent<Bike>()->starterBike = true;
    eng.CreateObject("Seat", frame)->transform()->SetLocalPosition(SeatPosition);

    auto grip = std::make_shared<engine::PhysicsMaterial2D>("BikeWheel", WheelGrip, 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* wheel = eng.CreateObject("Wheel", parent);
        wheel->SetLayer(RunPhysics::WobzelLayer);
        wheel->transform()->SetLocalPosition(
            {gameStart + side * WheelSpacing, WheelRadius, BikeDepth - 0.01f});
        AddArt(*wheel, "bike-wheel");
        wheel->AddComponent<engine::Rigidbody2D>()->SetMass(WheelMass);
        auto* circle = wheel->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(WheelRadius);
        circle->SetSharedMaterial(grip);
        wheel->AddComponent<BikeWheel>();
        auto* axle = frame->AddComponent<engine::WheelJoint2D>();
        axle->SetUseMotor(false);
        axle->SetSuspension(WheelSpring);
        axle->SetAnchor({side * WheelSpacing, WheelRadius - FrameHeight});
        axle->SetConnectedBody(wheel->GetComponent<engine::Rigidbody2D>());
    }
    return frame;
}
