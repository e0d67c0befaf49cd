/*
 * Assembles the rescue slug from code and registers its debris piece as a template.
 * BuildRescueSlug fills the handles of RescueSlug as it creates the parts, so the drawn lists, the
 * seat, the push and the mover are ready for that class to switch. The order carries meaning:
 * segments come before the joints that look them up by index, the mover before the helpers that
 * point to it, and the layer last so that it reaches the finished tree.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/MagnetOverride.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/rescue/DampingController.h"
#include "hill_objects/rescue/LockArms.h"
#include "hill_objects/rescue/LockRotation.h"
#include "hill_objects/rescue/RescueRideTemplates.h"
#include "hill_objects/rescue/RescueSlug.h"
#include "hill_objects/rescue/RescueSlugSmashDetector.h"
#include "hill_objects/rescue/RotateToTerrain.h"
#include "hill_objects/rescue/Slug.h"
#include "hill_objects/rescue/StickToGround.h"
#include "hill_objects/rides/RigidbodyMagnet.h"
#include "presentation/SpriteRendAnim.h"

namespace {

// The slug's build: five round segments in a row, each hugging the ground from its bottom, joined at
// their sides by hinges that bend within a range and by springs over every other segment that keep the
// row from folding. The head is the mover. The seat floats on two springs over the middle segment,
// where the seat goal and the seat magnet sit.
struct SlugDef {
    // An odd count gives a true middle: 5 / 2 is 2, with two parts on either side. The seat's
    // springs need a neighbour on both sides of it.
    int segments = 5;
    // Less than two radii (0.9), so neighbouring circles overlap by 0.05 and leave no gap.
    float spacing = 0.85f;
    float radius = 0.45f;
    float segmentMass = 1.0f;
    float segmentGrip = 0.1f;
    float turnSpeed = 10.0f;
    // Degrees either way at each hinge; four hinges let the row curve by up to 100 degrees from
    // end to end.
    float bendLimit = 25.0f;
    // Spring frequencies are in swings per second. A damping ratio of 1 would settle without
    // overshoot, so 0.5 leaves some bounce.
    float bendFrequency = 6.0f;
    float bendDamping = 0.5f;
    // The head's trigger ahead of it, which shoves bodies and smashes props before they are touched.
    engine::Vec2 frontSize{0.5f, 0.9f};
    // Centred at 0.6 with a width of 0.5, the trigger spans 0.35 to 0.85 ahead of the head's
    // origin, well past the circle's edge at 0.45.
    engine::Vec2 frontOffset{0.6f, 0.5f};
    // The shove: a plain force for one step, forward and a little up.
    int shoveForce = 900;
    int shoveAngle = 30;
    // The seat and its springs.
    engine::Vec3 seat{0.0f, 1.35f, -0.1f};
    float seatMass = 0.4f;
    engine::Vec2 seatSize{1.1f, 0.5f};
    float seatSpringFrequency = 5.0f;
    float seatSpringDamping = 0.4f;
    float seatSpringAnchor = 0.4f;
    // On a seat of mass 0.4 a force of 6 means 15 units/s² before the springs hold it back.
    engine::Vec2 boostForce{6.0f, 0.0f};
    float magnetRadius = 1.5f;
    float magnetForce = 100.0f;
    // After a blast the magnet and the seat springs go slack for a moment and firm up again.
    float shrinkRadius = 0.3f;
    // A tenth of the normal magnet force; the slack spring frequency below is a fifth of the
    // seat's normal one.
    float shrinkForce = 10.0f;
    float shrinkFrequency = 1.0f;
    float slackTime = 0.5f;
    float regrowTime = 1.0f;
    // Legs under the middle segments, swinging within a range while crawling.
    float legMass = 0.1f;
    // Degrees either way.
    float legSwing = 35.0f;
    engine::Vec2 debrisSize{0.36f, 0.32f};
    float debrisMass = 0.2f;
    // Slightly more than the row itself: the end circles reach 1.7 + 0.45 = 2.15 from the middle.
    float halfWidth = 2.4f;
};

// Puts a picture on a child object, so its offset, turn and scale leave the parent's body and
// colliders alone. The renderer is returned for the caller to enter in one of the slug's
// visibility lists.
engine::ToolkitSprite* AddArt(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                              engine::Vec3 local, float zDegrees = 0.0f)
{
    engine::GameObject* child = engine::Engine::Current().CreateObject(name, &parent);
    child->transform()->SetLocalPosition(local);
    child->transform()->SetLocalEulerAngles({0.0f, 0.0f, zDegrees});
    auto* art = child->AddComponent<engine::ToolkitSprite>();
    art->SetSprite(RescueRideTemplates::SlugArt, sprite);
    return art;
}

// Builds a single piece; how many are thrown is up to `RescueSlug::debrisCount`.
void BuildSlugDebris(engine::GameObject& root)
{
    const SlugDef def;
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(RescueRideTemplates::SlugArt, "slug-debris");
    root.AddComponent<engine::Rigidbody2D>()->SetMass(def.debrisMass);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(def.debrisSize);
}

// Joins `object` to `to` and gives the new spring its own DampingController. An object with two
// springs, like the seat, therefore carries two controllers, each bound to its own spring.
engine::SpringJoint2D* AddSpring(engine::GameObject& object, engine::Rigidbody2D* to, engine::Vec2 anchor,
                                 engine::Vec2 connectedAnchor, float frequency, float damping, Slug* mover)
{
    auto* spring = object.AddComponent<engine::SpringJoint2D>();
    spring->SetConnectedBody(to);
    spring->SetAnchor(anchor);
    spring->SetConnectedAnchor(connectedAnchor);
    spring->SetFrequency(frequency);
    spring->SetDampingRatio(damping);
    auto* damper = object.AddComponent<DampingController>();
    damper->slug = mover;
    damper->spring = spring;
    return spring;
}

} // namespace

void RescueRideTemplates::RegisterSlugPieces(engine::Engine& eng)
{
    // The slug stores just this name, so the template has to be registered by the time a slug
    // bursts.
    eng.RegisterTemplate(SlugDebrisTemplate, BuildSlugDebris);
}

void RescueRideTemplates::BuildRescueSlug(engine::GameObject& root)
{
    const SlugDef def;
    engine::Engine& eng = engine::Engine::Current();
    root.SetName("RescueSlug");
    HillObjectTemplates::AddStats(root, def.halfWidth);
    auto* slug = root.AddComponent<RescueSlug>();
    slug->explosionTemplate = HillObjectTemplates::ExplosionTemplate;
    slug->debrisTemplate = SlugDebrisTemplate;
    // One low-friction, shared material for all segment circles, so the row can slide along behind
    // the head.
    auto grip = std::make_shared<engine::PhysicsMaterial2D>("SlugSkin", def.segmentGrip, 0.0f);

    // Segments, tail first; the head (last) is the mover.
    std::vector<engine::GameObject*> parts;
    std::vector<engine::Rigidbody2D*> bodies;
    // Centres the row on the root: -0.85 * 4 / 2 is -1.7, which puts the parts at -1.7, -0.85, 0,
    // 0.85 and 1.7.
    const float first = -def.spacing * static_cast<float>(def.segments - 1) / 2.0f;
    for (int i = 0; i < def.segments; ++i) {
        const bool head = i == def.segments - 1;
        engine::GameObject* part = eng.CreateObject(head ? "Head" : "Segment" + std::to_string(i + 1), &root);
        part->transform()->SetLocalPosition({first + def.spacing * static_cast<float>(i), 0.0f, 0.0f});
        auto* rb = part->AddComponent<engine::Rigidbody2D>();
        rb->SetMass(def.segmentMass);
        auto* circle = part->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(def.radius);
        // Raised by its radius, the circle touches the ground at the part's origin, so that origin
        // marks the contact point.
        circle->SetOffset({0.0f, def.radius});
        circle->SetSharedMaterial(grip);
        auto* stick = part->AddComponent<StickToGround>();
        // The part is not in the list yet, so `back()` is still the one behind it; the tail has
        // none.
        if (!parts.empty()) {
            stick->behindTransform = parts.back()->transform();
        }
        part->AddComponent<RotateToTerrain>()->speed = def.turnSpeed;
        // The tail's picture is smaller and lowered by the same factor, while its circle keeps the
        // full radius.
        const float scale = i == 0 ? 0.8f : 1.0f;
        engine::ToolkitSprite* art =
            AddArt(*part, "Art", head ? "slug-head" : "slug-segment", {0.0f, def.radius * scale, 0.0f});
        art->transform()->SetLocalScale({scale, scale, 1.0f});
        slug->slugObjects.emplace_back(art);
        parts.push_back(part);
        bodies.push_back(rb);
    }
    engine::GameObject* headObject = parts.back();
    auto* mover = headObject->AddComponent<Slug>();
    mover->force = def.shoveForce;
    mover->angle = def.shoveAngle;
    headObject->AddComponent<RescueSlugSmashDetector>();
    auto* front = headObject->AddComponent<engine::BoxCollider2D>();
    front->SetSize(def.frontSize);
    front->SetOffset(def.frontOffset);
    // As a trigger it reports what lies ahead without blocking the head.
    front->SetTrigger(true);
    slug->slugControl = mover;
    // Index 2 of 5, the part at the root's origin; the seat goal and magnet hang on it later.
    slug->body = bodies[static_cast<std::size_t>(def.segments / 2)];

    // Joints: a limited hinge to the part behind, and a spring over every other part.
    for (int i = 1; i < def.segments; ++i) {
        engine::GameObject* part = parts[static_cast<std::size_t>(i)];
        auto* hinge = part->AddComponent<engine::HingeJoint2D>();
        hinge->SetConnectedBody(bodies[static_cast<std::size_t>(i - 1)]);
        // Half a spacing back at circle height, (-0.425, 0.45): the point midway between the two
        // circle centres.
        hinge->SetAnchor({-def.spacing / 2.0f, def.radius});
        hinge->SetLimits({-def.bendLimit, def.bendLimit});
        hinge->SetUseLimits(true);
        auto* lock = part->AddComponent<LockRotation>();
        lock->slug = mover;
        lock->hinge = hinge;
        lock->otherObject = parts[static_cast<std::size_t>(i - 1)];
        // Parts 2, 3 and 4 are tied to 0, 1 and 2; part 1 has nothing two places behind it.
        if (i >= 2) {
            AddSpring(*part, bodies[static_cast<std::size_t>(i - 2)], {0.0f, def.radius}, {0.0f, def.radius},
                      def.bendFrequency, def.bendDamping, mover);
        }
    }

    // Eyes on stalks and the face with its clips.
    for (float side : {-0.12f, 0.18f}) {
        slug->slugObjects.emplace_back(AddArt(*headObject, "EyeStalk", "slug-eye-stalk",
                                              {side, def.radius * 2.0f + 0.2f, 0.02f}, -15.0f));
        // Set forward and up to sit at the tip of the leaning stalk, and slightly nearer the
        // viewer so that it covers the stalk.
        slug->slugObjects.emplace_back(
            AddArt(*headObject, "Eye", "slug-eye", {side + 0.08f, def.radius * 2.0f + 0.5f, 0.01f}));
    }
    // The clip names must stay "idle" and "slug", since RescueSlug asks for them by these names.
    SpriteRendAnim* face =
        AddClips(*headObject, "Face", SlugArt,
                 {{"idle", 2.0f, {"slug-face-idle-1", "slug-face-idle-2"}},
                  {"slug",
                   8.0f,
                   {"slug-face-crawl-1", "slug-face-crawl-2", "slug-face-crawl-3", "slug-face-crawl-4"}}},
                 {0.12f, def.radius, -0.05f});
    slug->spriteAnim = face;
    // The face has to be in this list as well, or it would show over the still picture during the
    // fly-in.
    slug->slugObjects.emplace_back(face->targetRenderer.Get());

    // Legs: loose swinging ones while crawling, still ones at rest.
    for (int i = 1; i < def.segments - 1; ++i) {
        engine::GameObject* part = parts[static_cast<std::size_t>(i)];
        engine::GameObject* leg = eng.CreateObject("Leg", part);
        leg->transform()->SetLocalPosition({0.1f, 0.15f, -0.02f});
        auto* legBody = leg->AddComponent<engine::Rigidbody2D>();
        legBody->SetMass(def.legMass);
        auto* hinge = leg->AddComponent<engine::HingeJoint2D>();
        hinge->SetConnectedBody(bodies[static_cast<std::size_t>(i)]);
        hinge->SetAnchor({0.0f, 0.1f});
        hinge->SetLimits({-def.legSwing, def.legSwing});
        hinge->SetUseLimits(true);
        auto* arms = leg->AddComponent<LockArms>();
        arms->slug = mover;
        arms->hinge = hinge;
        // The swinging leg is drawn on its own body, the resting one on the segment. RescueSlug
        // shows one set at a time, but the hidden leg's body goes on swinging.
        slug->physicsLegs.emplace_back(AddArt(*leg, "LegArt", "slug-leg", {0.0f, -0.05f, 0.0f}));
        slug->staticLegs.emplace_back(AddArt(*part, "RestingLeg", "slug-leg-static", {0.1f, 0.08f, -0.02f}));
    }

    // The seat on its springs, its collider "wobzel-slug", the rider's drawing and the hat.
    engine::Rigidbody2D* middle = slug->body.Get();
    engine::GameObject* seat = eng.CreateObject("Seat", &root);
    seat->transform()->SetLocalPosition(def.seat);
    auto* seatBody = seat->AddComponent<engine::Rigidbody2D>();
    seatBody->SetMass(def.seatMass);
    slug->seatBody = seatBody;
    engine::SpringJoint2D* seatSpring = nullptr;
    for (float side : {-1.0f, 1.0f}) {
        // Sides -1 and 1 give parts 1 and 3, the neighbours of the middle, so the seat is held
        // from behind and from ahead.
        const std::size_t to = static_cast<std::size_t>(def.segments / 2 + static_cast<int>(side));
        engine::SpringJoint2D* spring =
            AddSpring(*seat, bodies[to], {side * def.seatSpringAnchor, 0.0f}, {0.0f, def.radius * 2.0f},
                      def.seatSpringFrequency, def.seatSpringDamping, mover);
        // Keeps the first spring made, the one to the part behind, for the MagnetOverride below.
        seatSpring = seatSpring != nullptr ? seatSpring : spring;
    }
    auto* push = seat->AddComponent<engine::ConstantForce2D>();
    push->force = def.boostForce;
    // RescueSlug keeps this push off from its Awake until the first Propel.
    slug->force = push;
    engine::GameObject* seatCollider = eng.CreateObject("wobzel-slug", seat);
    // Gives 0.55 by 0.25, so the four corners below form a box around the seat's origin.
    const engine::Vec2 half = def.seatSize / 2.0f;
    slug->seatBodyCol = seatCollider->AddComponent<engine::PolygonCollider2D>();
    slug->seatBodyCol->SetPoints(
        {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}});
    slug->slugObjects.emplace_back(AddArt(*seat, "Saddle", "slug-saddle", {0.0f, 0.0f, 0.02f}));
    // Listed apart from the slug's own pictures, so the drawn rider stays hidden until the
    // character is seated.
    slug->wobzelObjects.emplace_back(AddArt(*seat, "Rider", "slug-rider", {0.0f, 0.65f, 0.0f}));
    // Board looks the hat up by this name.
    AddRendererSprite(*seat, "HatSprite", SlugArt, "", {0.05f, 1.15f, -0.05f});

    // Where the seat belongs, and the magnet that holds it there at rest.
    engine::GameObject* goal = eng.CreateObject("SeatGoal", middle->gameObject());
    // Same height as the seat, above the middle part at the root's origin, so goal and seat start
    // at one point in x and y. As a child it then follows that part.
    goal->transform()->SetLocalPosition({0.0f, def.seat.y, 0.0f});
    slug->seatGoal = goal->transform();
    engine::GameObject* magnetObject = eng.CreateObject("SeatMagnet", middle->gameObject());
    magnetObject->transform()->SetLocalPosition({0.0f, def.seat.y, 0.0f});
    auto* reach = magnetObject->AddComponent<engine::CircleCollider2D>();
    reach->SetRadius(def.magnetRadius);
    reach->SetTrigger(true);
    auto* magnet = magnetObject->AddComponent<RigidbodyMagnet>();
    // Must match the name given to the seat object above.
    magnet->otherName = "Seat";
    magnet->slug = mover;
    magnet->magnetForce = def.magnetForce;
    // Sits on the seat's collider object but acts on the seat's body, its rear spring and the
    // magnet.
    auto* slack = seatCollider->AddComponent<MagnetOverride>();
    slack->magnet = magnet;
    slack->shrinkRadius = def.shrinkRadius;
    slack->shrinkForce = def.shrinkForce;
    slack->spring = seatSpring;
    slack->shrinkFreq = def.shrinkFrequency;
    slack->delayTime = def.slackTime;
    slack->regrowTime = def.regrowTime;
    slack->affectBody = seatBody;

    // The still picture of the fly-in.
    slug->staticObjects.emplace_back(AddArt(root, "StaticSlug", "slug-static", {0.0f, def.radius, 0.0f}));
    // Runs last, because objects created afterwards would miss the layer by which the smash
    // detector knows the slug's own parts.
    root.SetLayerRecursively(RunPhysics::SlugLayer);
}
