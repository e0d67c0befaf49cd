/*
 * Builds the objects that float, fly or fall in the sky out of engine components, with their
 * sizes, masses and speeds kept in small structs at the top. `Register` ties each template name to
 * a builder, and the engine hands that builder an object to fill. A builder adds art, body and
 * collider first, then the behaviour component, and copies tuning values and the names of other
 * templates into its fields. What happens during a run is left to those components. Templates
 * refer to each other by name, so a renamed one must change both where it is registered and where
 * it is used.
 */
#include "hill_objects/hazards/SkyHazardTemplates.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/hazards/Airplane.h"
#include "hill_objects/hazards/Asteroid.h"
#include "hill_objects/hazards/CloudHook.h"
#include "hill_objects/hazards/CloudPunch.h"
#include "hill_objects/hazards/Hook.h"
#include "hill_objects/hazards/Lightning.h"
#include "hill_objects/hazards/MeteoriteSky.h"

namespace {

// The flaming rock and can: a trigger ball a little smaller than the art.
struct AsteroidDef {
    float radius = 0.5f;
    // Goes to the stats as the object's half width; the collider uses only `radius`, so the two
    // can be tuned apart.
    float halfWidth = 0.6f;
};

// The plane: a solid box it pushes through the sky with.
struct AirplaneDef {
    engine::Vec2 size{2.8f, 0.8f};
    float mass = 5.0f;
};

// The sky rock: a weightless ball that barely drifts once loose.
struct MeteoriteDef {
    float radius = 0.45f;
    float mass = 1.0f;
    // Both drags are passed to the `MeteoriteSky` component; the builder sets neither on the body.
    float movingLinearDrag = 0.5f;
    float staticLinearDrag = 10.0f;
};

// The hook cloud: the cloud holds the hook on a spring until the rope replaces it. The hook catches
// with a box wider than its picture: a character flying past close enough to grab it is hooked, where
// one the width of the picture is threaded only by a throw straight at it.
struct CloudHookDef {
    float halfWidth = 1.5f;
    // The z values keep the parts at separate depths: line origin 0.05, cloud 0, hook -0.05, and
    // the split picture at -0.06, being 0.01 below the hook.
    engine::Vec3 lineOrigin{0.0f, -0.45f, 0.05f};
    engine::Vec3 hook{0.0f, -0.6f, -0.05f};
    engine::Vec2 hookSize{1.2f, 1.2f};
    float hookMass = 0.5f;
    // The rope ties on at the hook's eye.
    engine::Vec2 hookEye{0.0f, 0.25f};
    engine::Vec3 wobzelAttach{0.0f, -0.2f, 0.0f};
    // In cycles per second. With a damping ratio below 1 the hook swings past its rest point a few
    // times before it settles.
    float springFrequency = 2.0f;
    float springDamping = 0.5f;
    int lineVertices = 6;
    float lineWidth = 0.04f;
    engine::Color lineColor{0.23f, 0.16f, 0.13f, 1.0f};
};

// The punching cloud and its bolts.
struct CloudPunchDef {
    float halfWidth = 1.5f;
    // Five frames at 12 a second make a punch of about 0.42 s; the bolt's five at 15 take about
    // 0.33 s.
    float punchFps = 12.0f;
    float boltFps = 15.0f;
};

// Looks the sprite up in `ArtCollection`, so a name from another collection does not work here.
engine::ToolkitSprite* AddArt(engine::GameObject& object, const char* sprite)
{
    auto* art = object.AddComponent<engine::ToolkitSprite>();
    art->SetSprite(SkyHazardTemplates::ArtCollection, sprite);
    return art;
}

// Creates the child under its parent first and then sets the local position, so `local` is an
// offset in the parent's frame.
engine::GameObject* Child(engine::GameObject& parent, const char* name, engine::Vec3 local)
{
    engine::GameObject* child = engine::Engine::Current().CreateObject(name, &parent);
    child->transform()->SetLocalPosition(local);
    return child;
}

} // namespace

// The two asteroid entries need lambdas because their builder takes a flag; the other builders
// already have the signature the engine calls.
void SkyHazardTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate("Asteroid", [](engine::GameObject& root) { BuildAsteroid(root, false); });
    eng.RegisterTemplate("AsteroidTrash", [](engine::GameObject& root) { BuildAsteroid(root, true); });
    eng.RegisterTemplate("Airplane", BuildAirplane);
    eng.RegisterTemplate(MeteoriteSkyTemplate, BuildMeteoriteSky);
    eng.RegisterTemplate("CloudHook", BuildCloudHook);
    eng.RegisterTemplate("CloudPunch", BuildCloudPunch);
    eng.RegisterTemplate(LightningTemplate, BuildLightning);
}

// One builder serves both variants: `trashCan` picks the name and the sprite and decides whether
// trash pieces are thrown. The plain rock leaves `TrashTemplate` at its default.
void SkyHazardTemplates::BuildAsteroid(engine::GameObject& root, bool trashCan)
{
    const AsteroidDef def;
    root.SetName(trashCan ? "AsteroidTrash" : "Asteroid");
    HillObjectTemplates::AddStats(root, def.halfWidth);
    AddArt(root, trashCan ? "asteroid-can" : "asteroid");
    // Moved by its transform; a body of its own lets it meet the ground's static edge.
    root.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    auto* ball = root.AddComponent<engine::CircleCollider2D>();
    ball->SetRadius(def.radius);
    // As a trigger it reports overlaps but pushes nothing and is not stopped by the ground.
    ball->SetTrigger(true);
    auto* asteroid = root.AddComponent<Asteroid>();
    asteroid->SmokeTemplate = HillObjectTemplates::SmokeTemplate;
    asteroid->ExplosionTemplate = HillObjectTemplates::ExplosionTemplate;
    if (trashCan) {
        asteroid->TrashTemplate = HillObjectTemplates::TrashTemplate;
    }
}

void SkyHazardTemplates::BuildAirplane(engine::GameObject& root)
{
    const AirplaneDef def;
    root.SetName("Airplane");
    AddArt(root, "airplane");
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    // Kinematic, so gravity does not pull it down and whatever it hits cannot knock it off course.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetMass(def.mass);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(def.size);
    root.AddComponent<Airplane>()->ExplosionTemplate = HillObjectTemplates::ExplosionTemplate;
}

void SkyHazardTemplates::BuildMeteoriteSky(engine::GameObject& root)
{
    const MeteoriteDef def;
    AddArt(root, "meteorite-sky");
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetMass(def.mass);
    // Without gravity the dynamic body hangs where it is placed until something pushes it, yet it
    // still reacts to hits.
    body->SetGravityScale(0.0f);
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(def.radius);
    auto* rock = root.AddComponent<MeteoriteSky>();
    rock->ExplosionTemplate = HillObjectTemplates::ExplosionTemplate;
    rock->movingLinearDrag = def.movingLinearDrag;
    rock->staticLinearDrag = def.staticLinearDrag;
}

// The order matters: the cloud's body must exist before the spring can connect to it, and the
// `CloudHook` component comes last because it is wired to the line, the origin and the hook made
// before it.
void SkyHazardTemplates::BuildCloudHook(engine::GameObject& root)
{
    const CloudHookDef def;
    root.SetName("CloudHook");
    HillObjectTemplates::AddStats(root, def.halfWidth, "Clouds");
    AddArt(root, "cloud-hook");
    auto* cloudBody = root.AddComponent<engine::Rigidbody2D>();
    // Kinematic, so the hook's weight on the spring cannot drag the cloud down.
    cloudBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    engine::GameObject* origin = Child(root, "LineOrigin", def.lineOrigin);
    engine::GameObject* lineObject = Child(root, "Line", {});
    auto* line = lineObject->AddComponent<engine::LineRenderer>();
    line->SetWidth(def.lineWidth);
    line->SetColors(def.lineColor, def.lineColor);

    engine::GameObject* hook = Child(root, "Hook", def.hook);
    AddArt(*hook, "hook");
    auto* hookBody = hook->AddComponent<engine::Rigidbody2D>();
    hookBody->SetMass(def.hookMass);
    hook->AddComponent<engine::BoxCollider2D>()->SetSize(def.hookSize);
    auto* spring = hook->AddComponent<engine::SpringJoint2D>();
    spring->SetAnchor(def.hookEye);
    // The cloud's end of the spring is worked out from where the hook stands instead of being
    // given. The eye lies at y -0.6 + 0.25 = -0.35 in the cloud's frame, so moving the hook or its
    // eye moves that end too.
    spring->SetAutoConfigureConnectedAnchor(true);
    spring->SetFrequency(def.springFrequency);
    spring->SetDampingRatio(def.springDamping);
    spring->SetConnectedBody(cloudBody);
    Child(*hook, "HookWobzelAttach", def.wobzelAttach);
    engine::GameObject* split = Child(*hook, "Hook_Split", {0.0f, 0.0f, -0.01f});
    AddArt(*split, "hook-split");
    // Starts hidden, so the whole hook is what shows at first.
    split->SetActive(false);
    hook->AddComponent<Hook>();

    auto* cloud = root.AddComponent<CloudHook>();
    cloud->lineRenderer = line;
    cloud->lineOriginTransform = origin->transform();
    cloud->lineEndTransform = hook->transform();
    // The same point as the spring's anchor, so the drawn line ends where the spring pulls. Both
    // read `hookEye` and must stay equal.
    cloud->lineEndOffset = {def.hookEye.x, def.hookEye.y, 0.0f};
    cloud->hookRigidbody = hookBody;
    cloud->desiredLineVertices = def.lineVertices;
}

void SkyHazardTemplates::BuildCloudPunch(engine::GameObject& root)
{
    const CloudPunchDef def;
    root.SetName("CloudPunch");
    HillObjectTemplates::AddStats(root, def.halfWidth, "Clouds");
    AddArt(root, "cloud-punch-1");
    auto* animator = root.AddComponent<engine::SpriteAnimator>();
    // The clip plays once and ends on "cloud-punch-1", the sprite the cloud starts with, so it
    // returns to its resting look without a reset.
    HillObjectTemplates::AddClip(
        *animator, "CloudPunch", def.punchFps, engine::ClipWrap::Once,
        {"cloud-punch-2", "cloud-punch-3", "cloud-punch-2", "cloud-punch-3", "cloud-punch-1"}, ArtCollection);
    auto* punch = root.AddComponent<CloudPunch>();
    punch->ExplosionTemplate = HillObjectTemplates::ExplosionTemplate;
    // The same constant `Register` uses, so the cloud asks for exactly the bolt registered there.
    punch->LightningTemplate = LightningTemplate;
}

void SkyHazardTemplates::BuildLightning(engine::GameObject& root)
{
    const CloudPunchDef def;
    AddArt(root, "lightning-1");
    auto* animator = root.AddComponent<engine::SpriteAnimator>();
    HillObjectTemplates::AddClip(*animator, "Lightning", def.boltFps, engine::ClipWrap::Once,
                                 {"lightning-1", "lightning-2", "lightning-3", "lightning-2", "lightning-1"},
                                 ArtCollection);
    // The bolt starts its flash by itself when it appears, whereas the cloud's animator is not set
    // to do so.
    animator->playAutomatically = true;
    root.AddComponent<Lightning>();
}
