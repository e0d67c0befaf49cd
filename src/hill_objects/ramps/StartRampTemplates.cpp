/*
 * Builds the start ramps as templates registered by name. A builder lays out a ramp around the
 * middle of its foot at y = 0, with trigger or solid colliders on the root and sprites as
 * children, then adds the behaviour and links it to the parts it will move. For most ramps the
 * registered lambda then calls Lift, which has to come last because it shifts only what already
 * exists. Child names and collider kinds are part of the agreement with the behaviours, which look
 * parts up by name and listen for either triggers or collisions.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/ramps/BasicRamp.h"
#include "hill_objects/ramps/BootRamp.h"
#include "hill_objects/ramps/CatapultRamp.h"
#include "hill_objects/ramps/PortalRamp.h"
#include "hill_objects/ramps/StickTireRamp.h"
#include "hill_objects/ramps/TrampRamp.h"
#include "hill_objects/ramps/Trashcan.h"

// Every start ramp is built with its foot's middle on the ground; the hill places each one at its own
// spot and height by the slope start, so a ramp's parts are then moved down by that height (`Lift`) to
// stand on the ground again. Solid shapes sit on the ramp's own object, so a wheel reports the ramp's name.
namespace {

// How far above the ground the hill sets a start ramp's origin (its spot's rise plus its offset).
constexpr float StumpLift = 0.35f;
constexpr float TVStumpLift = 0.65f;
constexpr float RampLift = 0.45f;
// A negative lift moves the parts up, since it is subtracted: -1 raises the big ramp's parts by 1,
// for an origin that lies below the ground.
constexpr float BigRampLift = -1.0f;
constexpr float OvenLift = 2.0f;
constexpr float TrashcanLift = 1.0f;
constexpr float PortalLift = 0.55f;
constexpr float StickTireLift = -0.05f;

// Moves the parts of a ramp built on its foot down by `lift`, so it stands on the ground at that height.
void Lift(engine::GameObject& root, float lift)
{
    // The root's own position belongs to the hill, so its colliders are shifted by their offsets
    // instead. A stump's box is 1.1 high with its offset at 0.55; a lift of 0.35 makes that 0.2,
    // so its bottom lies at -0.35 and meets the ground when the origin is 0.35 above it.
    for (engine::Collider2D* collider : root.GetComponents<engine::Collider2D>()) {
        collider->SetOffset(collider->offset() - engine::Vec2{0.0f, lift});
    }
    // Only direct children are moved. Their colliders and their own children follow them, so
    // shifting those too would lower them twice.
    for (const auto& child : root.children()) {
        engine::Transform* t = child->transform();
        t->SetLocalPosition(t->localPosition() - engine::Vec3{0.0f, lift, 0.0f});
    }
}

// A stump's block, and the wedge of a ramp: length, height of its high (downhill) end.
struct StumpDef {
    engine::Vec2 size{1.2f, 1.1f};
};
struct WedgeDef {
    float length = 4.0f;
    float height = 1.4f;
};

void AddBox(engine::GameObject& object, engine::Vec2 size, engine::Vec2 offset, bool trigger)
{
    auto* box = object.AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    box->SetTrigger(trigger);
}

engine::PolygonCollider2D* AddWedge(engine::GameObject& object, const WedgeDef& def)
{
    auto* wedge = object.AddComponent<engine::PolygonCollider2D>();
    const float half = def.length * 0.5f;
    // A right triangle that climbs towards positive x: length 4 and height 1.4 give (-2, 0), (2,
    // 0) and (2, 1.4). The low tip lies at ground level, so a wheel meets no step.
    wedge->SetPoints({{-half, 0.0f}, {half, 0.0f}, {half, def.height}});
    return wedge;
}

void BuildStump(engine::GameObject& root, const char* name, const char* sprite)
{
    const StumpDef def;
    root.SetName(name);
    HillObjectTemplates::AddStats(root, def.size.x * 0.5f);
    HillObjectTemplates::AddSpriteChild(root, "Art", sprite, {0.0f, def.size.y * 0.5f, 0.0f});
    // Raising the box by half its height puts its bottom on the origin; the art is raised by the
    // same amount to cover it.
    AddBox(root, def.size, {0.0f, def.size.y * 0.5f}, false);
}

void BuildWedge(engine::GameObject& root, const char* name, const char* sprite, const WedgeDef& def)
{
    root.SetName(name);
    HillObjectTemplates::AddStats(root, def.length * 0.5f);
    HillObjectTemplates::AddSpriteChild(root, "Art", sprite, {0.0f, def.height * 0.5f, 0.0f});
    AddWedge(root, def);
    root.AddComponent<BasicRamp>();
}

void BuildTrashcan(engine::GameObject& root)
{
    root.SetName("Trashcan");
    HillObjectTemplates::AddStats(root, 0.55f);
    auto* can = root.AddComponent<Trashcan>();
    can->TrashTemplate = HillObjectTemplates::TrashTemplate;
    engine::GameObject* front =
        HillObjectTemplates::AddSpriteChild(root, "Front", "trashcan-front", {0.0f, 0.6f, 0.0f});
    // No body type is set here, unlike the can of TrashcanHill, whose front and lid are made
    // kinematic. These two are separate bodies from the start, with the lid's bottom (1.32 - 0.12)
    // on the front's top at 1.2. Lift lowers both by the same amount, so they still meet.
    front->AddComponent<engine::Rigidbody2D>()->SetMass(0.5f);
    AddBox(*front, {0.9f, 1.2f}, {}, false);
    engine::Engine::Current()
        .CreateObject("Items", front)
        ->transform()
        ->SetLocalPosition({0.0f, 0.5f, 0.05f});
    engine::GameObject* lid =
        HillObjectTemplates::AddSpriteChild(root, "Lid", "trashcan-lid", {0.0f, 1.32f, 0.0f});
    lid->AddComponent<engine::Rigidbody2D>()->SetMass(0.2f);
    AddBox(*lid, {1.1f, 0.24f}, {}, false);
}

void BuildPortalRamp(engine::GameObject& root)
{
    engine::Engine& eng = engine::Engine::Current();
    root.SetName("PortalRamp");
    HillObjectTemplates::AddStats(root, 0.5f);
    HillObjectTemplates::AddSpriteChild(root, "Art", "portal", {0.0f, 1.1f, 0.1f});
    AddBox(root, {1.0f, 2.2f}, {0.0f, 1.1f}, true);
    // A held body of its own, so the seated (kinematic) character's collider meets the trigger.
    auto* held = root.AddComponent<engine::Rigidbody2D>();
    // The body is there only for the contact: without gravity and with all movement frozen, it
    // neither falls nor gets pushed. PortalRamp::FixedUpdate keeps it awake.
    held->SetGravityScale(0.0f);
    held->SetConstraints(engine::FreezeAll);
    auto* ramp = root.AddComponent<PortalRamp>();
    // PortalRamp finds these parts by name, "HatSprite" directly and the others as "Bike/...", so
    // a renamed part would no longer be dressed. Smaller z is nearer the viewer: the wheels at
    // -0.01 show before the figure, the rocket at 0.01 behind it.
    engine::GameObject* figure =
        HillObjectTemplates::AddSpriteChild(root, "AnimatedWobzel", "portal-figure", {-1.2f, 1.0f, -0.1f});
    HillObjectTemplates::AddSpriteChild(*figure, "Hat", "portal-figure", {0.0f, 0.55f, -0.01f})
        ->SetActive(false);
    eng.CreateObject("HatSprite", figure)->transform()->SetLocalPosition({0.0f, 0.55f, -0.02f});
    engine::GameObject* bike = eng.CreateObject("Bike", figure);
    // Wheels and rocket start hidden, and MatchBikeSprite shows one only after finding a sprite to
    // copy. A character without a ride therefore gives a figure without wheels.
    for (auto [part, x] : {std::pair{"Wheel-Front", 0.4f}, std::pair{"Wheel-Back", -0.4f}}) {
        HillObjectTemplates::AddSpriteChild(*bike, part, "Wheel_0", {x, -0.4f, -0.01f})->SetActive(false);
    }
    HillObjectTemplates::AddSpriteChild(*bike, "Rocket", "rocket-1-1", {-0.6f, -0.2f, 0.01f})
        ->SetActive(false);
    ramp->animatedWobzelClone = figure;
    // Hides the figure with all its children until StartWobzelAnimation switches it on.
    figure->SetActive(false);
}

void BuildStickTire(engine::GameObject& root)
{
    root.SetName("RampStickTire");
    HillObjectTemplates::AddStats(root, 1.7f);
    auto* ramp = root.AddComponent<StickTireRamp>();
    const WedgeDef wedge{3.0f, 1.0f};
    ramp->baseRamp = AddWedge(root, wedge);
    // The ramp falls apart once the bike has ridden up to its high end.
    AddBox(root, {0.6f, 1.6f}, {1.3f, 1.6f}, true);
    auto addPart = [&](const char* name, const char* sprite, engine::Vec3 local, float angle, bool tire) {
        engine::GameObject* part = HillObjectTemplates::AddSpriteChild(root, name, sprite, local);
        part->transform()->SetLocalRotation(engine::Quat::AngleZ(angle));
        auto* body = part->AddComponent<engine::Rigidbody2D>();
        body->SetMass(0.3f);
        // Frozen and, further down, with their colliders off, the parts are mere pictures while
        // the invisible wedge carries the bike. Left loose, they would drop or collide with the
        // wedge before the ramp is used.
        body->SetConstraints(engine::FreezeAll);
        engine::Collider2D* collider = nullptr;
        if (tire) {
            auto* circle = part->AddComponent<engine::CircleCollider2D>();
            circle->SetRadius(0.55f);
            collider = circle;
        } else {
            auto* box = part->AddComponent<engine::BoxCollider2D>();
            box->SetSize({2.2f, 0.18f});
            collider = box;
        }
        collider->SetEnabled(false);
        // Handing over the body makes the part known to StickTireRamp; the order in the list is
        // that of the calls below: both sticks, then the tire.
        ramp->rampParts.push_back(body);
    };
    // The wedge rises 1 over 3, about 18.4 degrees, so this stick at 18 lies nearly along the
    // slope; the next is a little steeper.
    addPart("Stick1", "stick", {-0.2f, 0.5f, 0.0f}, 18.0f, false);
    addPart("Stick2", "stick", {0.3f, 0.6f, -0.01f}, 22.0f, false);
    addPart("Tire", "tire", {1.0f, 0.56f, -0.02f}, 0.0f, true);
}

void BuildTrampoline(engine::GameObject& root)
{
    root.SetName("Trampoline");
    HillObjectTemplates::AddStats(root, 1.2f);
    HillObjectTemplates::AddSpriteChild(root, "Art", "tramp", {0.0f, 0.2f, 0.0f});
    AddBox(root, {2.4f, 0.4f}, {0.0f, 0.2f}, true);
    root.AddComponent<TrampRamp>()->bounceForce = 20.0f;
}

void BuildBootRamp(engine::GameObject& root)
{
    root.SetName("BootRamp");
    HillObjectTemplates::AddStats(root, 0.75f);
    // A trigger, because BootRamp waits for OnTriggerEnter2D; what enters can roll on through the
    // box while the boot swings.
    AddBox(root, {1.5f, 2.0f}, {0.0f, 1.0f}, true);
    auto* ramp = root.AddComponent<BootRamp>();
    ramp->bootObject = HillObjectTemplates::AddSpriteChild(root, "Boot", "boot", {-0.3f, 0.8f, -0.1f});
    // Equal parts forward and up make a kick at 45 degrees, with a total impulse of about 17.
    ramp->kickForce = {12.0f, 12.0f};
}

void BuildCatapult(engine::GameObject& root)
{
    root.SetName("CatapultRamp");
    HillObjectTemplates::AddStats(root, 0.7f);
    HillObjectTemplates::AddSpriteChild(root, "Base", "catapult-base", {0.0f, 0.5f, 0.0f});
    // This box must be solid: CatapultRamp listens for collisions, and a trigger would report none
    // to it.
    AddBox(root, {1.4f, 0.4f}, {0.0f, 0.2f}, false);
    auto* catapult = root.AddComponent<CatapultRamp>();
    catapult->throwingArm =
        HillObjectTemplates::AddSpriteChild(root, "Arm", "catapult-arm", {0.0f, 1.0f, -0.05f})->transform();
}

} // namespace

void HillObjectTemplates::RegisterRamps(engine::Engine& eng)
{
    eng.RegisterTemplate("Stump", [](engine::GameObject& root) {
        BuildStump(root, "Stump", "stump");
        Lift(root, StumpLift);
    });
    eng.RegisterTemplate("TVStump", [](engine::GameObject& root) {
        BuildStump(root, "TVStump", "tv-stump");
        Lift(root, TVStumpLift);
    });
    eng.RegisterTemplate("Ramp", [](engine::GameObject& root) {
        BuildWedge(root, "Ramp", "ramp", {4.0f, 1.4f});
        Lift(root, RampLift);
    });
    eng.RegisterTemplate("BigRamp", [](engine::GameObject& root) {
        BuildWedge(root, "BigRamp", "ramp-big", {10.0f, 1.5f});
        // Added before Lift so that it moves with the rest: the lift of -1 takes it from 0.8 to
        // 1.8. It stays hidden until something activates it.
        AddSpriteChild(root, "Plank", "ramp-plank", {0.0f, 0.8f, -0.05f})->SetActive(false);
        Lift(root, BigRampLift);
    });
    eng.RegisterTemplate("RampOven", [](engine::GameObject& root) {
        BuildWedge(root, "RampOven", "ramp-oven", {3.0f, 1.6f});
        Lift(root, OvenLift);
    });
    eng.RegisterTemplate("Trashcan", [](engine::GameObject& root) {
        BuildTrashcan(root);
        Lift(root, TrashcanLift);
    });
    eng.RegisterTemplate("PortalRamp", [](engine::GameObject& root) {
        BuildPortalRamp(root);
        Lift(root, PortalLift);
    });
    eng.RegisterTemplate("RampStickTire", [](engine::GameObject& root) {
        BuildStickTire(root);
        Lift(root, StickTireLift);
    });
    // These three are registered without Lift, so their parts stay where the builders put them,
    // with the colliders' bottoms level with the root's origin.
    eng.RegisterTemplate("Trampoline", BuildTrampoline);
    eng.RegisterTemplate("BootRamp", BuildBootRamp);
    eng.RegisterTemplate("CatapultRamp", BuildCatapult);
}
