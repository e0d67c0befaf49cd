#include <memory>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/rides/Bike.h"
#include "hill_objects/rides/BrokeBike.h"
#include "hill_objects/rides/Wheel.h"

namespace {

// The bike's build: a light frame 1.7 long riding 0.75 above the ground on two wheels of radius 0.4
// set 1.2 apart on sprung axles, the seat above the frame's middle. The frame is high, so a nose-down
// landing tips it over. It is heavy beside its rider, so blasts near the start move it but do not fling
// it away; drag lets four taps a second settle at a little over 0.12 units a frame.
struct BikeDef {
    float wheelRadius = 0.4f;
    float wheelSpacing = 0.6f;
    float frameHeight = 0.75f;
    engine::Vec2 frameSize{1.7f, 0.4f};
    engine::Vec3 seat{-0.1f, 0.75f, -0.1f};
    float frameMass = 3.0f;
    float wheelMass = 0.5f;
    float frameDrag = 0.15f;
    float wheelGrip = 1.0f;
    engine::JointSuspension2D spring{6.0f, 0.7f, 90.0f};
    // The golden bike's "Collider": a box around frame and rider, switched on at pickup, so what the
    // ride runs into meets the bike and not the character.
    engine::Vec2 riderBoxSize{1.7f, 1.6f};
    engine::Vec2 riderBoxOffset{0.0f, 0.6f};
    // Where the booster sits on the frame, and its smoke anchors behind it.
    engine::Vec3 rocket{-0.75f, 0.05f, 0.05f};
    engine::Vec3 smokeAnchor{-0.45f, 0.0f, 0.0f};
};

// Booster ids that have a clip and a smoke anchor.
constexpr int BoosterIds[] = {1, 2, 3, 4, 6, 7};

void AddLimb(engine::GameObject& frame, const char* name, const char* sprite, engine::Vec3 local,
             std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> clips,
             engine::Handle<engine::SpriteAnimator>& handle)
{
    engine::GameObject* limb = HillObjectTemplates::AddSpriteChild(frame, name, sprite, local);
    auto* animator = limb->AddComponent<engine::SpriteAnimator>();
    for (const auto& [clip, frames] : clips) {
        HillObjectTemplates::AddClip(*animator, clip, 12.0f, engine::ClipWrap::Loop, frames);
    }
    handle = animator;
}

} // namespace

void HillObjectTemplates::BuildBike(engine::GameObject& root)
{
    const BikeDef def;
    engine::Engine& eng = engine::Engine::Current();
    root.SetName("Bike");
    AddStats(root, def.frameSize.x * 0.5f);
    root.SetLayer(RunPhysics::WobzelLayer);
    // The template is the golden bike; the starter role shows its own frame when it starts.
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(ArtCollection, "bike-frame-gold-1");
    auto* frameClips = root.AddComponent<engine::SpriteAnimator>();
    AddClip(*frameClips, "Idle_Frame", 4.0f, engine::ClipWrap::Loop, {"bike-idle-1", "bike-frame-1"});
    AddClip(*frameClips, "Bike_Frame", 12.0f, engine::ClipWrap::Loop, {"bike-frame-1", "bike-frame-2"});
    AddClip(*frameClips, "Bike_Frame_Golden", 12.0f, engine::ClipWrap::Loop,
            {"bike-frame-gold-1", "bike-frame-gold-2"});
    auto* frameBody = root.AddComponent<engine::Rigidbody2D>();
    frameBody->SetMass(def.frameMass);
    frameBody->SetDrag(def.frameDrag);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(def.frameSize);

    auto* bike = root.AddComponent<Bike>();
    bike->canAttach = true;
    bike->SmokeTemplate = SmokeTemplate;
    bike->ExplosionTemplate = ExplosionTemplate;
    bike->StarTemplate = FlungStarTemplate;
    bike->BrokeBikeTemplate = BrokeBikeTemplate;
    bike->Frame = frameClips;
    eng.CreateObject("Seat", &root)->transform()->SetLocalPosition(def.seat);
    engine::GameObject* riderBox = eng.CreateObject("Collider", &root);
    riderBox->SetLayer(RunPhysics::WobzelLayer);
    auto* box = riderBox->AddComponent<engine::BoxCollider2D>();
    box->SetSize(def.riderBoxSize);
    box->SetOffset(def.riderBoxOffset);
    riderBox->SetActive(false);

    AddLimb(root, "ArmFront", "bike-arm-1", {0.25f, 0.55f, -0.2f},
            {{"Bike_ArmFront", {"bike-arm-1", "bike-arm-2", "bike-arm-3"}}}, bike->ArmFront);
    AddLimb(root, "ArmBack", "bike-arm-1", {0.2f, 0.6f, 0.05f},
            {{"Bike_ArmBack", {"bike-arm-3", "bike-arm-2", "bike-arm-1"}}}, bike->ArmBack);
    AddLimb(root, "LegFront", "bike-leg-1", {0.05f, 0.15f, -0.2f},
            {{"Idle_LegFront", {"bike-leg-1", "bike-leg-1", "bike-leg-2"}},
             {"Bike_LegFront", {"bike-leg-1", "bike-leg-2", "bike-leg-3"}}},
            bike->LegFront);
    AddLimb(root, "LegBack", "bike-leg-1", {0.0f, 0.1f, 0.05f},
            {{"Idle_LegBack", {"bike-leg-2", "bike-leg-1", "bike-leg-1"}},
             {"Bike_LegBack", {"bike-leg-3", "bike-leg-2", "bike-leg-1"}}},
            bike->LegBack);

    engine::GameObject* rocket = AddSpriteChild(root, "Rocket", "rocket-1-1", def.rocket);
    auto* rocketClips = rocket->AddComponent<engine::SpriteAnimator>();
    for (int id : BoosterIds) {
        const std::string prefix = "rocket-" + std::to_string(id);
        const std::string a = prefix + "-1";
        const std::string b = prefix + "-2";
        AddClip(*rocketClips, "Rocket_" + std::to_string(id), 12.0f, engine::ClipWrap::Loop,
                {a.c_str(), b.c_str()});
        eng.CreateObject("Rocket-" + std::to_string(id) + "-Smoke", rocket)
            ->transform()
            ->SetLocalPosition(def.smokeAnchor);
    }
    bike->Rocket = rocketClips;
    rocket->SetActive(false);

    auto grip = std::make_shared<engine::PhysicsMaterial2D>("BikeWheel", def.wheelGrip, 0.0f);
    for (auto [name, side] : {std::pair{"Wheel-Front", 1.0f}, std::pair{"Wheel-Back", -1.0f}}) {
        engine::GameObject* wheel = AddSpriteChild(
            root, name, "Wheel_1", {side * def.wheelSpacing, def.wheelRadius - def.frameHeight, -0.01f});
        wheel->SetLayer(RunPhysics::WobzelLayer);
        wheel->AddComponent<engine::Rigidbody2D>()->SetMass(def.wheelMass);
        auto* circle = wheel->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(def.wheelRadius);
        circle->SetSharedMaterial(grip);
        wheel->AddComponent<Wheel>();
        auto* axle = root.AddComponent<engine::WheelJoint2D>();
        axle->SetUseMotor(false);
        axle->SetSuspension(def.spring);
        axle->SetAnchor({side * def.wheelSpacing, def.wheelRadius - def.frameHeight});
        axle->SetConnectedBody(wheel->GetComponent<engine::Rigidbody2D>());
        bike->Wheels.push_back(wheel->GetComponent<engine::ToolkitSprite>());
    }
}

engine::GameObject* HillObjectTemplates::BuildStarterBike(engine::GameObject* parent, float x)
{
    const BikeDef def;
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* bike = eng.Instantiate("Bike", parent);
    if (bike == nullptr) {
        return nullptr;
    }
    // The bike stands in front of the character in depth order (lower z is drawn on top).
    constexpr float BikeDepth = -4.8f;
    bike->transform()->SetLocalPosition({x, def.frameHeight, BikeDepth});
    bike->GetComponent<Bike>()->canAttach = false;
    return bike;
}

void HillObjectTemplates::BuildBrokeBike(engine::GameObject& root)
{
    const BikeDef def;
    root.SetName("BrokeBike");
    auto* wreck = root.AddComponent<BrokeBike>();
    wreck->ExplosionTemplate = ExplosionTemplate;
    // The two halves of the frame and the two wheels, light enough for the wreck's own blast to fling
    // them apart. They pass through the character like the bike did.
    const float halfLength = def.frameSize.x * 0.5f;
    struct Piece {
        const char* name;
        const char* sprite;
        engine::Vec2 local;
        bool wheel;
    };
    for (const Piece& piece :
         {Piece{"Frame-Front", "bike-frame-gold-1", {halfLength * 0.5f, 0.0f}, false},
          Piece{"Frame-Back", "bike-frame-gold-2", {-halfLength * 0.5f, 0.0f}, false},
          Piece{"Wheel-Front", "Wheel_1", {def.wheelSpacing, def.wheelRadius - def.frameHeight}, true},
          Piece{"Wheel-Back", "Wheel_1", {-def.wheelSpacing, def.wheelRadius - def.frameHeight}, true}}) {
        engine::GameObject* part =
            AddSpriteChild(root, piece.name, piece.sprite, {piece.local.x, piece.local.y, -0.01f});
        part->SetLayer(RunPhysics::WobzelLayer);
        part->AddComponent<engine::Rigidbody2D>()->SetMass(piece.wheel ? def.wheelMass
                                                                       : def.frameMass * 0.25f);
        if (piece.wheel) {
            part->AddComponent<engine::CircleCollider2D>()->SetRadius(def.wheelRadius);
        } else {
            part->transform()->SetLocalScale({0.5f, 1.0f, 1.0f});
            part->AddComponent<engine::BoxCollider2D>()->SetSize(def.frameSize);
        }
    }
}
