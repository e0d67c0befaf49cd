// The ground creatures' templates: the bodies, colliders, joints and clips of each, in one place.

#include <memory>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/common/HillStandInTemplates.h"
#include "hill_objects/creatures/Boulder2.h"
#include "hill_objects/creatures/DroolDude.h"
#include "hill_objects/creatures/EyeStick.h"
#include "hill_objects/creatures/EyeStickEye.h"
#include "hill_objects/creatures/EyeballDude.h"
#include "hill_objects/creatures/GroundTemplates.h"
#include "hill_objects/creatures/Grub.h"
#include "hill_objects/creatures/ManBear.h"
#include "hill_objects/creatures/ManBear_Head.h"
#include "hill_objects/creatures/Worm.h"

namespace {

using engine::ClipWrap;
using engine::GameObject;
using engine::Vec3;

// The eye stalk's build. A segment is a rod hinged at its foot to the top of the one below; without
// gravity the stalk floats upright and the eye's first push makes it sway, which drag settles within
// seconds. The hinge range lets a limp stalk fold down to the ground.
struct EyeStickDef {
    // Width and height of the rod; half the height also lifts the art and the collider, so the
    // foot lies at the segment's own origin.
    engine::Vec2 segmentSize{0.14f, 0.9f};
    float segmentMass = 2.0f;
    float eyeRadius = 0.4f;
    float eyeMass = 3.0f;
    float drag = 3.0f;
    float angularDrag = 5.0f;
    // The limits hold for each joint, so bends add up along the stalk: five hinges at 20 degrees
    // turn the tip by 100.
    engine::JointAngleLimits2D hingeLimits{-20.0f, 20.0f};
};

// The man-bear's build: the man stands in the middle, the bear head sits on his shoulders in front of
// the man's own head.
struct ManBearDef {
    Vec3 man{0.0f, -0.2f, 0.0f};
    // Depths step towards the viewer: the man at 0, his head at -0.01 and the bear head at -0.02.
    // Keep that order, or the man's own head would cover the bear's.
    Vec3 manHead{0.0f, 0.55f, -0.01f};
    engine::Vec2 manHeadSize{0.5f, 0.5f};
    Vec3 bearHead{0.0f, 0.75f, -0.02f};
    float bearHeadRadius = 0.5f;
    float bearHeadMass = 0.5f;
    float halfWidth = 0.7f;
};

// The worm stands on the ground below the point the hill places it at; the grubs come out of its mouth,
// light enough to fly off its small throws.
struct WormDef {
    Vec3 body{0.0f, -0.6f, 0.0f};
    Vec3 spawn{0.0f, 0.05f, -0.05f};
    // The grub's size and mass sit here beside the worm's values, but BuildGrub reads them;
    // changing them leaves the worm itself as it is.
    float grubRadius = 0.1f;
    float grubMass = 0.03f;
    float halfWidth = 0.3f;
};

// The eyeball dude's eyes: small light balls that fly off its quarter-unit throws.
struct EyeballDef {
    float triggerRadius = 0.6f;
    float eyeRadius = 0.14f;
    float eyeMass = 0.05f;
    // Mirrored about the middle, left eye first, and slightly in front of the dude.
    // BuildEyeballDude fills Eyes in this order.
    Vec3 eyes[2] = {{-0.22f, 0.15f, -0.01f}, {0.22f, 0.15f, -0.01f}};
    float halfWidth = 0.6f;
};

// Puts the dude's still picture on the root and the drool on a child of its own, so the drool can
// be shown and animated without touching the dude.
void BuildDroolDude(GameObject& root)
{
    root.SetName("DroolDude");
    HillObjectTemplates::AddStats(root, 0.6f);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(GroundTemplates::ArtCollection, "drool-dude");
    GameObject* drool = GroundTemplates::AddSprite(root, "Drool", "drool-1", {0.1f, -0.35f, -0.01f});
    auto* animator = drool->AddComponent<engine::SpriteAnimator>();
    // Four frames at 8 per second: one run of the drool takes half a second.
    GroundTemplates::AddClip(*animator, "DroolDude", 8.0f, ClipWrap::Once,
                             {"drool-1", "drool-2", "drool-3", "drool-4"});
    // Hidden from the start; the drool appears only after the child is activated.
    drool->SetActive(false);
    root.AddComponent<DroolDude>();
}

// Builds the dude with both eyes already attached as inactive children. Their bodies are handed to
// EyeballDude, so throwing them needs no new objects.
void BuildEyeballDude(GameObject& root)
{
    const EyeballDef def;
    root.SetName("EyeballDude");
    HillObjectTemplates::AddStats(root, def.halfWidth);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(GroundTemplates::ArtCollection, "eyeball-dude-1");
    auto* animator = root.AddComponent<engine::SpriteAnimator>();
    // The frames run backwards from 3 to 1, so the clip ends after 0.3 seconds on the same sprite
    // the dude rests with.
    GroundTemplates::AddClip(*animator, "EyeballDude", 10.0f, ClipWrap::Once,
                             {"eyeball-dude-3", "eyeball-dude-2", "eyeball-dude-1"});
    auto* trigger = root.AddComponent<engine::CircleCollider2D>();
    trigger->SetRadius(def.triggerRadius);
    // As a trigger the circle reports what enters it without pushing it away.
    trigger->SetTrigger(true);
    auto* dude = root.AddComponent<EyeballDude>();
    for (const Vec3& at : def.eyes) {
        GameObject* eye = GroundTemplates::AddSprite(root, "Eyeball", "eyeball-eye", at);
        auto* body = eye->AddComponent<engine::Rigidbody2D>();
        body->SetMass(def.eyeMass);
        eye->AddComponent<engine::CircleCollider2D>()->SetRadius(def.eyeRadius);
        // Each eye is fully set up before it is switched off, and stays out of sight until it is
        // activated.
        eye->SetActive(false);
        dude->Eyes.emplace_back(body);
    }
}

// A stalk of `minSegments` to `maxSegments` segments.
void BuildEyeStick(GameObject& root, const char* name, int minSegments, int maxSegments)
{
    const EyeStickDef def;
    root.SetName(name);
    engine::Engine& eng = engine::Engine::Current();

    GameObject* stick = eng.CreateObject("EyeStick_Segment", &root);
    GroundTemplates::AddSprite(*stick, "Art", "eye-stick-segment", {0.0f, def.segmentSize.y / 2.0f, 0.0f});
    auto* stickBody = stick->AddComponent<engine::Rigidbody2D>();
    stickBody->SetMass(def.segmentMass);
    // Without gravity nothing pulls the stalk over, and the two drags below are what bring its
    // swaying to rest.
    stickBody->SetGravityScale(0.0f);
    stickBody->SetDrag(def.drag);
    stickBody->SetAngularDrag(def.angularDrag);
    auto* rod = stick->AddComponent<engine::BoxCollider2D>();
    rod->SetSize(def.segmentSize);
    // Raised by half its height, 0.45, the rod spans 0 to 0.9 above the origin and matches the
    // art. The hinge can then turn the segment about its foot.
    rod->SetOffset({0.0f, def.segmentSize.y / 2.0f});
    auto* hinge = stick->AddComponent<engine::HingeJoint2D>();
    hinge->SetLimits(def.hingeLimits);
    hinge->SetUseLimits(true);
    // Neither this hinge nor the fixed joint below has been given a connected body yet, so both
    // start switched off. Whatever enables one should connect it first.
    hinge->SetEnabled(false);
    stick->AddComponent<engine::FixedJoint2D>()->SetEnabled(false);

    GameObject* eye =
        GroundTemplates::AddSprite(root, "EyeStick_Eye", "eye-stick-eye", {0.0f, EyeStick::EyeStep, -1.0f});
    auto* eyeBody = eye->AddComponent<engine::Rigidbody2D>();
    eyeBody->SetMass(def.eyeMass);
    // Gravity and drag match the segment's, so the eye neither weighs the stalk down nor settles
    // at a different rate.
    eyeBody->SetGravityScale(0.0f);
    eyeBody->SetDrag(def.drag);
    eyeBody->SetAngularDrag(def.angularDrag);
    eye->AddComponent<engine::CircleCollider2D>()->SetRadius(def.eyeRadius);
    eye->AddComponent<engine::FixedJoint2D>()->SetEnabled(false);
    auto* blink = eye->AddComponent<engine::SpriteAnimator>();
    // A blink shuts and opens again within 0.2 seconds and ends on the open eye, the sprite the
    // eye starts with.
    GroundTemplates::AddClip(
        *blink, "EyestickEyeBlink", 20.0f, ClipWrap::Once,
        {"eye-stick-eye-half", "eye-stick-eye-closed", "eye-stick-eye-half", "eye-stick-eye"});
    // Unlike the blink, this clip ends on the closed sprite, so the eye stays shut afterwards.
    GroundTemplates::AddClip(*blink, "EyestickEyeClose", 12.0f, ClipWrap::Once,
                             {"eye-stick-eye-half", "eye-stick-eye-closed"});
    eye->AddComponent<EyeStickEye>();

    auto* stalk = root.AddComponent<EyeStick>();
    // EyeStick gets the bodies rather than the objects. Both belong to children of this root, so
    // they live no longer than the stalk does.
    stalk->stickObject = stickBody;
    stalk->eyeObject = eyeBody;
    stalk->minSegments = minSegments;
    stalk->maxSegments = maxSegments;
}

// Puts the man, his head and the bear head side by side under the root, so the bear head can move
// apart from the man. Unlike EyeStick, ManBear is handed no references to these parts here.
void BuildManBear(GameObject& root)
{
    const ManBearDef def;
    root.SetName("ManBear");
    HillObjectTemplates::AddStats(root, def.halfWidth);
    GameObject* man = GroundTemplates::AddSprite(root, "Man", "man-1", def.man);
    auto* flail = man->AddComponent<engine::SpriteAnimator>();
    // The clip leaves out man-1, the standing sprite, so the man looks still until the clip is
    // played.
    GroundTemplates::AddClip(*flail, "ManBear", 8.0f, ClipWrap::Loop, {"man-2", "man-3"});
    GameObject* manHead = GroundTemplates::AddSprite(root, "ManHead", "manbear-manhead", def.manHead);
    manHead->AddComponent<engine::BoxCollider2D>()->SetSize(def.manHeadSize);
    GameObject* bearHead = GroundTemplates::AddSprite(root, "BearHead", "manbear-head", def.bearHead);
    auto* headBody = bearHead->AddComponent<engine::Rigidbody2D>();
    headBody->SetMass(def.bearHeadMass);
    // A kinematic body is moved by neither gravity nor contacts, so the bear head stays on the
    // shoulders. Its mass of 0.5 begins to matter only if the body is made dynamic.
    headBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    bearHead->AddComponent<engine::CircleCollider2D>()->SetRadius(def.bearHeadRadius);
    bearHead->AddComponent<ManBear_Head>();
    root.AddComponent<ManBear>();
}

void BuildWorm(GameObject& root)
{
    const WormDef def;
    root.SetName("Worm");
    HillObjectTemplates::AddStats(root, def.halfWidth);
    GameObject* body = GroundTemplates::AddSprite(root, "Body", "worm-1", def.body);
    auto* wriggle = body->AddComponent<engine::SpriteAnimator>();
    GroundTemplates::AddClip(*wriggle, "Worm", 4.0f, ClipWrap::Loop, {"worm-1", "worm-2"});
    // Starts the wriggle without a call from code; the other clips built here don't ask for this.
    wriggle->playAutomatically = true;
    // An empty object that marks where grubs come out, a little in front of the body so that they
    // appear before the mouth.
    engine::Engine::Current().CreateObject("Spawn", &root)->transform()->SetLocalPosition(def.spawn);
    root.AddComponent<Worm>();
}

// Builds a grub as a template of its own, not as a child of the worm, with its size and mass from
// WormDef.
void BuildGrub(GameObject& root)
{
    const WormDef def;
    root.SetName("Grub");
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(GroundTemplates::ArtCollection, "grub-1");
    auto* animator = root.AddComponent<engine::SpriteAnimator>();
    // Eight frames at 10 per second make a loop of 0.8 seconds.
    GroundTemplates::AddClip(
        *animator, "Grub", 10.0f, ClipWrap::Loop,
        {"grub-1", "grub-2", "grub-3", "grub-4", "grub-5", "grub-6", "grub-7", "grub-8"});
    root.AddComponent<engine::Rigidbody2D>()->SetMass(def.grubMass);
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(def.grubRadius);
    root.AddComponent<Grub>();
}

void BuildBoulder2(GameObject& root)
{
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(GroundTemplates::ArtCollection, "boulder2-1");
    HillStandInTemplates::BuildPlainProp(root, "Boulder2");
    auto* mouth = root.AddComponent<engine::SpriteAnimator>();
    // The two clips mirror each other: opening ends on boulder2-3, and closing passes through
    // boulder2-2 back to the resting boulder2-1. Each lasts 0.2 seconds, and a change to one needs
    // the matching change to the other.
    GroundTemplates::AddClip(*mouth, "Boulder2", 10.0f, ClipWrap::Once, {"boulder2-2", "boulder2-3"});
    GroundTemplates::AddClip(*mouth, "Boulder2_Close", 10.0f, ClipWrap::Once, {"boulder2-2", "boulder2-1"});
    root.AddComponent<Boulder2>();
}

} // namespace

void GroundTemplates::Register(engine::Engine& eng)
{
    RegisterCreatures(eng);
    RegisterProps(eng);
}

// The lambdas capture nothing, and each builder makes its own def, so one build can't affect the
// next. The name is the key by which a template is found; renaming one here breaks whoever asks
// for it.
void GroundTemplates::RegisterCreatures(engine::Engine& eng)
{
    eng.RegisterTemplate("DroolDude", [](GameObject& root) { BuildDroolDude(root); });
    eng.RegisterTemplate("EyeballDude", [](GameObject& root) { BuildEyeballDude(root); });
    // Both stalks pass their name a second time because the shared builder also names the root;
    // keep the two strings equal.
    eng.RegisterTemplate("EyeStick", [](GameObject& root) { BuildEyeStick(root, "EyeStick", 10, 15); });
    // A stump is a short stalk, drawn larger by the hill.
    eng.RegisterTemplate("EyeStick_Stump",
                         [](GameObject& root) { BuildEyeStick(root, "EyeStick_Stump", 2, 3); });
    eng.RegisterTemplate("ManBear", [](GameObject& root) { BuildManBear(root); });
    eng.RegisterTemplate("Worm", [](GameObject& root) { BuildWorm(root); });
    eng.RegisterTemplate("Grub", [](GameObject& root) { BuildGrub(root); });
    eng.RegisterTemplate("Boulder2", [](GameObject& root) { BuildBoulder2(root); });
}

// The position is relative to the parent, so parts keep their layout when the root is placed or
// scaled. The child is returned for callers to add bodies, colliders or clips.
GameObject* GroundTemplates::AddSprite(GameObject& parent, const std::string& name, const std::string& sprite,
                                       Vec3 local)
{
    GameObject* child = engine::Engine::Current().CreateObject(name, &parent);
    child->transform()->SetLocalPosition(local);
    child->AddComponent<engine::ToolkitSprite>()->SetSprite(ArtCollection, sprite);
    return child;
}

// Supplies the shared collection, so every frame name must exist in ArtCollection.
void GroundTemplates::AddClip(engine::SpriteAnimator& animator, const std::string& name, float fps,
                              ClipWrap wrap, std::initializer_list<const char*> frames)
{
    HillObjectTemplates::AddClip(animator, name, fps, wrap, frames, ArtCollection);
}
