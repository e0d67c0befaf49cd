#include "hill_objects/rescue/RescueTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/RideNames.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/rescue/Fly.h"
#include "hill_objects/rescue/RescueFly.h"
#include "hill_objects/rescue/RescueShark.h"
#include "hill_objects/rescue/RescueSharkPart.h"
#include "hill_objects/rescue/RescueSharkPartSFX.h"
#include "presentation/SpriteRendAnim.h"
#include "presentation/kivo/KivoLibrary.h"

namespace {

// The shark's build: a long body carried on the root's body (its collider on a child named "Shark",
// as every collider of the shark is, so the parts never re-arm the flop against each other) and a tail
// on a hinge. A flop's impulse of (25, 60) on the 3-unit root sends it about 8 forward and 20 up a
// second, a jump of a few units under the run's gravity.
struct SharkDef {
    float mass = 3.0f;
    engine::Vec2 bodySize{2.3f, 0.8f};
    float tailMass = 0.4f;
    engine::Vec2 tailSize{0.7f, 0.6f};
    engine::Vec3 tail{-1.45f, 0.05f, 0.01f};
    engine::Vec2 tailPivot{-1.1f, 0.05f};
    engine::Vec3 head{1.05f, 0.0f, -0.01f};
    // The rider's collider (half height 0.5) clears the hull's top by a little, so it never touches it.
    engine::Vec3 seat{0.1f, 0.95f, -0.1f};
    engine::Vec3 frontLeg{0.6f, -0.6f, 0.02f};
    engine::Vec3 backLeg{-0.6f, -0.6f, 0.02f};
    float halfWidth = 1.6f;
};

// The fly's build: a round body with the flight controller, a head in front and a seat under it, both
// on hinges. The steering goes half the way to its target velocity each step, so gravity only sags it
// a little below the target: at 1.15 the sag balances the climb about 4 to 5 over a flat hill, and on the
// slope the nose-down tilt and the sag together keep it within about 10 of the ground. The seat's
// drawn rider and the hat carrier show from the pick-up on.
struct FlyDef {
    float mass = 1.0f;
    float gravityScale = 1.15f;
    float radius = 0.5f;
    float headMass = 0.1f;
    float headRadius = 0.3f;
    engine::Vec3 head{0.75f, 0.15f, -0.02f};
    engine::Vec2 headPivot{0.5f, 0.1f};
    float seatMass = 0.2f;
    engine::Vec2 seatSize{0.5f, 0.2f};
    engine::Vec3 seat{0.0f, 0.15f, -0.1f};
    engine::Vec3 rider{0.0f, 0.35f, -0.05f};
    engine::Vec3 hat{0.0f, 0.75f, -0.06f};
    engine::Vec3 wings{-0.1f, 0.45f, 0.02f};
    engine::Vec3 smoke{-0.7f, -0.1f, 0.1f};
    float halfWidth = 0.9f;
};

engine::GameObject* AddSprite(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                              engine::Vec3 local,
                              const std::string& collection = RescueTemplates::ArtCollection)
{
    engine::GameObject* child = engine::Engine::Current().CreateObject(name, &parent);
    child->transform()->SetLocalPosition(local);
    child->AddComponent<engine::ToolkitSprite>()->SetSprite(collection, sprite);
    return child;
}

// A clip of the collection's sprites for a frame-clip player.
SpriteRendAnim::SpriteRendAnimDef Clip(const std::string& name, float fps,
                                       const std::vector<std::string>& frames)
{
    SpriteRendAnim::SpriteRendAnimDef clip;
    clip.name = name;
    clip.fps = fps;
    auto art =
        engine::Engine::Current().Service<engine::SpriteLibrary>().Collection(RescueTemplates::ArtCollection);
    if (art) {
        auto sprites = KivoLibrary::BuildLibrarySprites(*art);
        for (const std::string& frame : frames) {
            for (const auto& entry : *sprites) {
                if (entry.name == frame) {
                    clip.frames.push_back(entry.sprite);
                }
            }
        }
    }
    return clip;
}

// A loose piece with a small body and a box, showing `sprite` of `collection`.
void BuildPiece(engine::GameObject& root, const char* name, const std::string& collection, const char* sprite,
                engine::Vec2 size, float mass)
{
    root.SetName(name);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(collection, sprite);
    root.AddComponent<engine::Rigidbody2D>()->SetMass(mass);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

// A hinge of `part` on `body` at the part's local `pivot`, turning at most `limit` degrees either way.
void Hinge(engine::GameObject& part, engine::Rigidbody2D* body, engine::Vec2 pivot, float limit)
{
    auto* hinge = part.AddComponent<engine::HingeJoint2D>();
    hinge->SetConnectedBody(body);
    hinge->SetAnchor(pivot);
    hinge->SetLimits({-limit, limit});
    hinge->SetUseLimits(true);
}

void AddSharkPartSounds(engine::GameObject& part, RescueShark* shark)
{
    part.AddComponent<RescueSharkPart>();
    part.AddComponent<RescueSharkPartSFX>()->hostShark = shark;
}

} // namespace

void RescueTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate("RescueShark", BuildShark);
    eng.RegisterTemplate(RideNames::RescueFly, BuildFly);
    eng.RegisterTemplate(SharkDebrisTemplate, [](engine::GameObject& root) {
        BuildPiece(root, "Debris", ArtCollection, "SharkPart1", {0.5f, 0.3f}, 0.05f);
    });
    eng.RegisterTemplate(FlyWormTemplate, [](engine::GameObject& root) {
        BuildPiece(root, "FlyWorm", ArtCollection, "fly-worm", {0.4f, 0.15f}, 0.03f);
    });
    eng.RegisterTemplate(FlyDebrisTemplate, [](engine::GameObject& root) {
        BuildPiece(root, "FlyDebris", HillObjectTemplates::ArtCollection, "Trash_01", {0.3f, 0.3f}, 0.05f);
    });
}

void RescueTemplates::BuildShark(engine::GameObject& root)
{
    const SharkDef def;
    engine::Engine& eng = engine::Engine::Current();
    root.SetName("RescueShark");
    HillObjectTemplates::AddStats(root, def.halfWidth);
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(def.mass);
    auto* shark = root.AddComponent<RescueShark>();
    shark->ExplosionTemplate = HillObjectTemplates::ExplosionTemplate;
    shark->SharkDebrisTemplate = SharkDebrisTemplate;
    shark->debrisSprites = {{ArtCollection, "SharkPart1"}, {ArtCollection, "SharkPart2"}};
    for (const RescueCreature::DebrisSprite& trash : RescueCreature::TrashSprites()) {
        shark->debrisSprites.push_back(trash);
    }

    engine::GameObject* hull = AddSprite(root, "Shark", "shark-body", {0.0f, 0.0f, 0.0f});
    hull->AddComponent<engine::BoxCollider2D>()->SetSize(def.bodySize);
    AddSharkPartSounds(*hull, shark);
    AddSprite(root, "Head", "shark-head", def.head);

    engine::GameObject* tail = AddSprite(root, "Shark", "shark-tail", def.tail);
    tail->AddComponent<engine::Rigidbody2D>()->SetMass(def.tailMass);
    tail->AddComponent<engine::BoxCollider2D>()->SetSize(def.tailSize);
    Hinge(*tail, body, {def.tailPivot.x - def.tail.x, def.tailPivot.y - def.tail.y}, 25.0f);
    AddSharkPartSounds(*tail, shark);

    eng.CreateObject("Seat", &root)->transform()->SetLocalPosition(def.seat);
    AddSprite(root, "FrontLeg", "shark-leg", def.frontLeg);
    AddSprite(root, "BackLeg", "shark-leg", def.backLeg);
    // On the character's layer, as the bike is: the rider on its back never collides with it.
    root.SetLayerRecursively(RunPhysics::WobzelLayer);
}

void RescueTemplates::BuildFly(engine::GameObject& root)
{
    const FlyDef def;
    engine::Engine& eng = engine::Engine::Current();
    root.SetName(RideNames::RescueFly);
    HillObjectTemplates::AddStats(root, def.halfWidth);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(ArtCollection, "fly-body");
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(def.mass);
    body->SetGravityScale(def.gravityScale);
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(def.radius);

    engine::GameObject* head = AddSprite(root, "fly-head", "fly-head", def.head);
    auto* headBody = head->AddComponent<engine::Rigidbody2D>();
    headBody->SetMass(def.headMass);
    headBody->SetGravityScale(def.gravityScale);
    head->AddComponent<engine::CircleCollider2D>()->SetRadius(def.headRadius);
    Hinge(*head, body, {def.headPivot.x - def.head.x, def.headPivot.y - def.head.y}, 20.0f);

    engine::GameObject* seat = AddSprite(root, "Seat", "fly-seat", def.seat);
    auto* seatBody = seat->AddComponent<engine::Rigidbody2D>();
    seatBody->SetMass(def.seatMass);
    seat->AddComponent<engine::BoxCollider2D>()->SetSize(def.seatSize);
    Hinge(*seat, body, {}, 15.0f);
    engine::GameObject* rider = AddSprite(*seat, "Rider", "wobzel-ride", def.rider - def.seat, "Wobzel");
    engine::GameObject* hat = eng.CreateObject("HatSprite", seat);
    hat->transform()->SetLocalPosition(def.hat - def.seat);
    auto* hatRenderer = hat->AddComponent<engine::SpriteRenderer>();

    engine::GameObject* wings = eng.CreateObject("Wings", &root);
    wings->transform()->SetLocalPosition(def.wings);
    auto* wingRenderer = wings->AddComponent<engine::SpriteRenderer>();
    auto* clips = wings->AddComponent<SpriteRendAnim>();
    clips->animations.push_back(Clip("idle", 12.0f, {"fly-wing-1", "fly-wing-2"}));
    clips->animations.push_back(Clip("boost", 20.0f, {"fly-boost-1", "fly-boost-2"}));
    clips->initialAnimation = "idle";
    clips->playOnStart = true;
    clips->targetRenderer = wingRenderer;
    if (!clips->animations.front().frames.empty()) {
        wingRenderer->SetSprite(clips->animations.front().frames.front());
    }

    engine::GameObject* exhaust = eng.CreateObject("SmokePos", &root);
    exhaust->transform()->SetLocalPosition(def.smoke);
    auto* particles = exhaust->AddComponent<engine::ParticleSystem>();

    auto* fly = root.AddComponent<Fly>();
    fly->spriteAnim = clips;
    fly->smokeParticles = particles;
    auto* rescue = root.AddComponent<RescueFly>();
    rescue->explosionTemplate = HillObjectTemplates::ExplosionTemplate;
    rescue->wormTemplate = FlyWormTemplate;
    rescue->debrisTemplate = FlyDebrisTemplate;
    rescue->smokeTemplate = HillObjectTemplates::SmokeTemplate;
    rescue->smokePos = exhaust->transform();
    rescue->wobzelObjects.emplace_back(rider->GetComponent<engine::ToolkitSprite>());
    rescue->wobzelObjects.emplace_back(hatRenderer);
}
