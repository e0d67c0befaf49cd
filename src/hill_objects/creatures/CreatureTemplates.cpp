#include "hill_objects/creatures/CreatureTemplates.h"

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/GameplayScenes.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/creatures/BirdCannon.h"
#include "hill_objects/creatures/BirdCannonLeg.h"
#include "hill_objects/creatures/Flatchy.h"
#include "hill_objects/creatures/Jellyfish.h"
#include "hill_objects/creatures/WhaleBird.h"
#include "hill_objects/rides/ShoppingCart.h"
#include "hill_objects/rides/ShoppingCart_Trigger.h"
#include "hill_objects/rides/VehicleTemplates.h"
#include "presentation/HitSFX.h"
#include "presentation/SpriteRendAnim.h"

namespace {

using Art = CreatureTemplates;

// The bird cannon: a round bird bobbing half a unit, its box a little smaller than its body, the seat
// in its belly under the lower mouth, two legs hanging below and a wing beating on each side.
struct BirdCannonDef {
    engine::Vec2 box{1.3f, 1.1f};
    float hoverHeight = 0.5f;
    float hoverSpeed = 2.0f;
    engine::Vec3 seat{0.0f, 0.0f, 0.1f};
    engine::Vec3 mouth{0.55f, 0.05f, -0.2f};
    engine::Vec3 cloud{0.9f, 0.0f, 0.0f};
    std::vector<engine::Vec3> legs{{-0.25f, -0.75f, 0.05f}, {0.25f, -0.75f, 0.05f}};
    std::vector<engine::Vec3> wings{{-0.5f, 0.3f, 0.05f}, {-0.4f, 0.25f, -0.05f}};
    float halfWidth = 0.75f;
};

// The flapping bird: light and only partly pulled by gravity, so its own flap (15 up) carries it back
// to the same height in about 2.5 s; the character sits on its back. The bird shares the character's
// layer, so the two never collide: the rider's still body turns with the bird's facing about the
// bird's upright box, and the overlap would shove the bird off course and into the ground.
struct FlatchyDef {
    engine::Vec2 box{1.5f, 0.55f};
    float mass = 1.0f;
    float gravityScale = 0.4f;
    float flapFps = 12.0f;
    engine::Vec3 seat{-0.1f, 0.8f, -0.1f};
    float halfWidth = 0.8f;
};

// The cart: a heavy basket with an open top (a floor and two walls) on little wheels and a sensor in
// the basket that the character lands in.
struct CartDef {
    float mass = 3.0f;
    engine::Vec2 floor{1.7f, 0.12f};
    float floorY = -0.45f;
    engine::Vec2 wall{0.12f, 1.0f};
    float wallX = 0.85f;
    engine::Vec2 inside{1.5f, 0.8f};
    float insideY = 0.0f;
    std::vector<engine::Vec3> wheels{{-0.6f, -0.65f, -0.01f}, {0.6f, -0.65f, -0.01f}};
    float halfWidth = 0.9f;
};

// The whale bird: a long heavy body (its pounce of 175 to 275 gives it about 22 to 34 units a second)
// with its mouth at the left end, where the swallowed character sits.
struct WhaleBirdDef {
    engine::Vec2 box{3.6f, 1.6f};
    float mass = 8.0f;
    engine::Vec3 mouth{-1.7f, 0.0f, -0.1f};
    float mouthRadius = 0.8f;
    int lastObjectBonusChance = 2;
    float halfWidth = 2.0f;
};

// The jellyfish: a bell drifting on its strokes, popped through its trigger. It swims on a twelve-frame
// clip of two seconds, stroking on frame 10, so each 1.7 s stroke ends before the next begins.
struct JellyfishDef {
    float radius = 0.6f;
    float mass = 1.0f;
    float fps = 6.0f;
    engine::Vec3 fartSpawn{0.5f, -0.6f, 0.1f};
};

// A loose piece of junk with a box body.
struct PieceDef {
    const char* name;
    const char* collection;
    const char* sprite;
    engine::Vec2 size;
    float mass;
};

constexpr PieceDef Junk[] = {
    {Art::FishboneTemplate, Art::ArtCollection, "whale-fishbone", {0.6f, 0.24f}, 0.2f},
    {Art::SmallTrashTemplate, HillObjectTemplates::ArtCollection, "Trash_01", {0.25f, 0.25f}, 0.15f},
    {Art::TrashTemplate, HillObjectTemplates::ArtCollection, "Trash_01", {0.35f, 0.35f}, 0.25f},
};

engine::ToolkitSprite* AddArt(engine::GameObject& object, const std::string& sprite,
                              const std::string& collection = Art::ArtCollection)
{
    auto* art = object.AddComponent<engine::ToolkitSprite>();
    art->SetSprite(collection, sprite);
    return art;
}

engine::GameObject* AddChild(engine::GameObject& parent, const std::string& name, engine::Vec3 local)
{
    engine::GameObject* child = engine::Engine::Current().CreateObject(name, &parent);
    child->transform()->SetLocalPosition(local);
    return child;
}

void BuildPiece(engine::GameObject& root, const PieceDef& def)
{
    root.SetName(def.name);
    AddArt(root, def.sprite, def.collection);
    root.AddComponent<engine::Rigidbody2D>()->SetMass(def.mass);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(def.size);
}

void BuildFeather(engine::GameObject& root)
{
    root.SetName("Feather");
    AddArt(root, "feather1");
}

std::string Numbered(const char* prefix, int n)
{
    return prefix + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

void CreatureTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate("BirdCannon", BuildBirdCannon);
    eng.RegisterTemplate("Flatchy", BuildFlatchy);
    eng.RegisterTemplate("ShoppingCart", BuildShoppingCart);
    eng.RegisterTemplate("WhaleBird", BuildWhaleBird);
    eng.RegisterTemplate("Jellyfish", BuildJellyfish);
    eng.RegisterTemplate(FeatherTemplate, BuildFeather);
    for (const PieceDef& piece : Junk) {
        eng.RegisterTemplate(piece.name, [&piece](engine::GameObject& root) { BuildPiece(root, piece); });
    }
}

void CreatureTemplates::BuildBirdCannon(engine::GameObject& root)
{
    const BirdCannonDef def;
    root.SetName("BirdCannon");
    AddArt(root, "birdcannon-body");
    root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(def.box);
    auto* cannon = root.AddComponent<BirdCannon>();
    cannon->hoverHeight = def.hoverHeight;
    cannon->hoverSpeed = def.hoverSpeed;
    AddChild(root, "Seat", def.seat);
    engine::GameObject* mouth = AddChild(root, "Mouth", def.mouth);
    cannon->mouthSprite = AddArt(*mouth, "birdcannon-mouth");
    cannon->cloudPos = AddChild(root, "CloudPos", def.cloud)->transform();
    int direction = 1;
    for (const engine::Vec3& at : def.legs) {
        engine::GameObject* leg = AddChild(root, "Leg", at);
        AddArt(*leg, "birdcannon-leg");
        auto* swing = leg->AddComponent<BirdCannonLeg>();
        swing->direction = direction;
        direction = -direction;
        cannon->legs.emplace_back(swing);
    }
    for (const engine::Vec3& at : def.wings) {
        SpriteRendAnim* wing = VehicleTemplates::AddClip(
            root, "Wing", {"birdcannon-wing-1", "birdcannon-wing-2"}, 6.0f, at, ArtCollection);
        wing->gameObject()->SetActive(true);
        cannon->animations.emplace_back(wing);
    }
}

void CreatureTemplates::BuildFlatchy(engine::GameObject& root)
{
    const FlatchyDef def;
    root.SetName("Flatchy");
    root.SetLayer(RunPhysics::WobzelLayer);
    HillObjectTemplates::AddStats(root, def.halfWidth);
    AddArt(root, Numbered("Flatchy_bird_", 1));
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(def.mass);
    body->SetGravityScale(def.gravityScale);
    body->SetFreezeRotation(true);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(def.box);
    auto* animator = root.AddComponent<engine::SpriteAnimator>();
    HillObjectTemplates::AddClip(*animator, "Flatchy_Flap", def.flapFps, engine::ClipWrap::Once,
                                 {"Flatchy_bird_01", "Flatchy_bird_02", "Flatchy_bird_03", "Flatchy_bird_04",
                                  "Flatchy_bird_05", "Flatchy_bird_01"},
                                 ArtCollection);
    animator->playAutomatically = true;
    root.AddComponent<Flatchy>()->FeatherTemplate = FeatherTemplate;
    AddChild(root, "Seat", def.seat);
}

void CreatureTemplates::BuildShoppingCart(engine::GameObject& root)
{
    const CartDef def;
    root.SetName("ShoppingCart");
    HillObjectTemplates::AddStats(root, def.halfWidth);
    AddArt(root, "shopping-cart");
    root.AddComponent<engine::Rigidbody2D>()->SetMass(def.mass);
    auto* floor = root.AddComponent<engine::BoxCollider2D>();
    floor->SetSize(def.floor);
    floor->SetOffset({0.0f, def.floorY});
    for (float side : {-1.0f, 1.0f}) {
        auto* wall = root.AddComponent<engine::BoxCollider2D>();
        wall->SetSize(def.wall);
        wall->SetOffset({side * def.wallX, 0.0f});
    }
    auto* hit = root.AddComponent<HitSFX>();
    hit->sfxNames = {"shopping-cart"};
    root.AddComponent<ShoppingCart>();
    for (const engine::Vec3& at : def.wheels) {
        AddArt(*AddChild(root, "Wheel", at), "shopping-cart-wheel");
    }
    engine::GameObject* inside = AddChild(root, "Inside", {0.0f, def.insideY, 0.0f});
    auto* sensor = inside->AddComponent<engine::BoxCollider2D>();
    sensor->SetSize(def.inside);
    sensor->SetTrigger(true);
    inside->AddComponent<ShoppingCart_Trigger>();
}

void CreatureTemplates::BuildWhaleBird(engine::GameObject& root)
{
    const WhaleBirdDef def;
    root.SetName("WhaleBird");
    HillObjectTemplates::AddStats(root, def.halfWidth);
    AddArt(root, "whalebird-body");
    root.AddComponent<engine::Rigidbody2D>()->SetMass(def.mass);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(def.box);
    auto* bird = root.AddComponent<WhaleBird>();
    engine::GameObject* mouth = AddChild(root, "WhaleBirdMouth", def.mouth);
    AddArt(*mouth, "whalebird-mouth");
    auto* sensor = mouth->AddComponent<engine::CircleCollider2D>();
    sensor->SetRadius(def.mouthRadius);
    sensor->SetTrigger(true);
    bird->mouthTrigger = sensor;
    bird->junk = {FishboneTemplate, SmallTrashTemplate, TrashTemplate};
    bird->lastObjectBonusChance = def.lastObjectBonusChance;
}

void CreatureTemplates::BuildJellyfish(engine::GameObject& root)
{
    const JellyfishDef def;
    root.SetName("Jellyfish");
    AddArt(root, Numbered("Jellyfish_", 1));
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetMass(def.mass);
    auto* trigger = root.AddComponent<engine::CircleCollider2D>();
    trigger->SetRadius(def.radius);
    trigger->SetTrigger(true);
    auto* animator = root.AddComponent<engine::SpriteAnimator>();
    HillObjectTemplates::AddClip(*animator, Jellyfish::moveClip, def.fps, engine::ClipWrap::Loop,
                                 {"Jellyfish_01", "Jellyfish_02", "Jellyfish_03", "Jellyfish_04",
                                  "Jellyfish_05", "Jellyfish_06", "Jellyfish_07", "Jellyfish_08",
                                  "Jellyfish_09", "Jellyfish_10", "Jellyfish_11", "Jellyfish_12"},
                                 ArtCollection);
    animator->defaultClipId = 0;
    root.AddComponent<Jellyfish>()->FartTemplate = GameplayScenes::FartTemplateName;
    AddChild(root, "FartSpawn", def.fartSpawn);
}
