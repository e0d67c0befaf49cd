/*
 * Builds the whole rocket ship on an empty root object: body, solid hull, two sensors, the
 * `RocketShip` component, then the child art and the wreck pieces. The numbers come from one local
 * `ShipDef`, apart from the shaking steps and some child offsets, which are written out where they
 * are used. The build makes each part and stores a handle to it on the ship or its stabilizer,
 * which later switch, move or shake the parts through those handles.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/RideNames.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/rides/RocketShip.h"
#include "hill_objects/rides/RocketStabilizer.h"
#include "hill_objects/rides/VehicleTemplates.h"
#include "presentation/SpriteRendAnim.h"

namespace {

// The ship's build: a hull floating without gravity until boarded (its spawn cloud under it), a nose
// sensor just past the hull's tip, and a wide boarding circle around the seat. Ridden, it reaches 35
// units a second within two seconds; a released or empty ship's nose falls toward straight down at 1.5
// a second (about two thirds of a second per halving), so it dives into the ground.
struct ShipDef {
    // Centred on the root, the hull reaches x = 1.1, so the nose sensor starting at 1.05 overlaps
    // it slightly and sticks out 0.55 to 1.65.
    engine::Vec2 hullSize{2.2f, 0.6f};
    float mass = 2.0f;
    // Reaches well past the hull's half height of 0.3, so a character coming from above meets this
    // circle before the solid hull.
    float seatRadius = 1.2f;
    engine::Vec3 seat{-0.25f, 0.5f, -0.1f};
    // The nose sensor: a triangle from the hull's tip forward.
    std::vector<engine::Vec2> tip{{1.05f, 0.3f}, {1.65f, 0.0f}, {1.05f, -0.3f}};
    float maxSpeed = 35.0f;
    // From a standstill the limit is reached after 35 / 20 = 1.75 seconds.
    float acceleration = 20.0f;
    float fallRotationSpeed = 1.5f;
    // Must match the first step of `noseMotion` below, as `booster` must match that of
    // `boosterMotion`; otherwise the art jumps when the shaking begins.
    engine::Vec3 nose{1.35f, 0.0f, 0.0f};
    engine::Vec3 booster{-1.2f, 0.0f, 0.0f};
    engine::Vec3 flame{-1.6f, 0.0f, 0.05f};
    engine::Vec3 fin{-0.85f, 0.4f, 0.02f};
    float halfWidth = 1.7f;
};

} // namespace

void VehicleTemplates::BuildRocketShip(engine::GameObject& root)
{
    const ShipDef def;
    engine::Engine& eng = engine::Engine::Current();
    root.SetName(RideNames::RocketShip);
    HillObjectTemplates::AddStats(root, def.halfWidth);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(ArtCollection, "rocket-hull");
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(def.mass);
    body->SetGravityScale(0.0f);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(def.hullSize);
    auto* seatSensor = root.AddComponent<engine::CircleCollider2D>();
    seatSensor->SetRadius(def.seatRadius);
    // Both sensors are triggers, so they report overlaps without pushing; the hull box stays the
    // only solid collider. They are separate colliders because the ship switches them at different
    // times.
    seatSensor->SetTrigger(true);
    auto* tip = root.AddComponent<engine::PolygonCollider2D>();
    tip->SetPoints(def.tip);
    tip->SetTrigger(true);

    auto* ship = root.AddComponent<RocketShip>();
    ship->maxSpeed = def.maxSpeed;
    ship->acceleration = def.acceleration;
    ship->fallRotationSpeed = def.fallRotationSpeed;
    ship->seatCollider = seatSensor;
    ship->tipCollider = tip;
    ship->smokeTemplate = HillObjectTemplates::SmokeTemplate;
    ship->explosionTemplate = HillObjectTemplates::ExplosionTemplate;
    eng.CreateObject("Seat", &root)->transform()->SetLocalPosition(def.seat);

    engine::GameObject* cloud = AddSprite(root, "SpawnCloud", "rocket-cloud", {0.0f, -0.55f, 0.2f});
    ship->spawnCloud = cloud;
    engine::GameObject* nose = AddSprite(root, "Nose", "rocket-nose", def.nose);
    nose->transform()->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    ship->noseSprite = nose->transform();
    // The steps hold full local places, not offsets: the second puts the nose 0.02 forward and up
    // and turns it by 2 degrees, the fourth mirrors that, the others are the rest pose.
    ship->noseMotion = {
        {1.35f, 0.0f, -90.0f}, {1.37f, 0.02f, -88.0f}, {1.35f, 0.0f, -90.0f}, {1.33f, -0.02f, -92.0f}};
    engine::GameObject* booster = AddSprite(root, "Booster", "rocket-booster", def.booster);
    ship->boosterSprite = booster->transform();
    ship->boosterMotion = {
        {-1.2f, 0.0f, 0.0f}, {-1.22f, 0.02f, 2.0f}, {-1.2f, 0.0f, 0.0f}, {-1.18f, -0.02f, -2.0f}};
    SpriteRendAnim* handle =
        AddClip(root, "Handle", {"rocket-handle-1", "rocket-handle-2"}, 8.0f, {0.3f, 0.45f, -0.2f});
    // `AddClip` hands its object back switched off. The handle has to be seen on the waiting ship,
    // while the flame below stays hidden until boarding.
    handle->gameObject()->SetActive(true);
    ship->handleAnim = handle;
    SpriteRendAnim* fire =
        AddClip(root, "BoosterFire", {"rocket-flame-1", "rocket-flame-2"}, 16.0f, def.flame);
    fire->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    ship->rocketBoosterFire = fire;
    engine::GameObject* exhaust = eng.CreateObject("SmokePos", &root);
    // Tied to the flame, so the two move together: x = -1.6 - 0.2 = -1.8.
    exhaust->transform()->SetLocalPosition({def.flame.x - 0.2f, def.flame.y, 0.1f});
    ship->smokePos = exhaust->transform();

    engine::GameObject* fin = AddSprite(root, "Stabilizer", "rocket-fin", def.fin);
    auto* stabilizer = fin->AddComponent<RocketStabilizer>();
    stabilizer->smokeTemplate = HillObjectTemplates::SmokeTemplate;
    // The flame is a child of the fin, so its place is relative to the fin: on the ship it sits at
    // x = -0.85 - 0.35 = -1.2.
    SpriteRendAnim* finFire = AddClip(*fin, "StabilizerFire", {"rocket-fin-flame-1", "rocket-fin-flame-2"},
                                      16.0f, {-0.35f, 0.05f, 0.05f});
    finFire->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    stabilizer->stabilizerFire = finFire;
    engine::GameObject* finSmoke = eng.CreateObject("SmokePos", fin);
    finSmoke->transform()->SetLocalPosition({-0.5f, 0.05f, 0.1f});
    stabilizer->smokePos = finSmoke->transform();
    ship->rocketStabilizer = fin;

    // The pieces wait switched off under the ship, 0.3 mass each, until the explosion moves them
    // out.
    for (engine::GameObject* piece : AddWreck(root, {"rocket-wreck-1", "rocket-wreck-2"},
                                              {{-0.6f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.0f}}, 0.3f)) {
        ship->explosionParts.emplace_back(piece);
    }
}
