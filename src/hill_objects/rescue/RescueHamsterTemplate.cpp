/*
 * Assembles the hamster ball in code and registers it, its loose pieces and the slug with the
 * engine by name. A build starts with the root's physics, then adds the hamster component, then
 * creates the children and stores them in that component's fields, so a part must exist before it
 * can be linked. The small helpers create one child each and hand back the piece the caller has to
 * keep. Parts that must stay upright hang from the seat, while parts that turn with the ball hang
 * directly from the root. Sizes and masses of ball, shells, pellets and debris come from one
 * struct of defaults.
 */
#include "hill_objects/rescue/RescueRideTemplates.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/rescue/RescueHamster.h"
#include "hill_objects/rescue/RescueHamsterShell.h"
#include "presentation/SpriteRendAnim.h"
#include "presentation/kivo/KivoLibrary.h"

namespace {

// The ball's build: a heavy, grippy ball whose rolling torque (from the economy) turns it at a lively
// but controllable pace; the runner jogs inside under an upright seat that carries the hat.
struct HamsterDef {
    float ballRadius = 1.6f;
    float ballMass = 20.0f;
    float ballGrip = 1.0f;
    float ballBounce = 0.1f;
    float ballAngularDrag = 1.0f;
    float coreRadius = 0.5f;
    // The shell halves: a ring of this thickness split at the top and bottom.
    float shellThickness = 0.2f;
    float shellMass = 1.5f;
    // Steps per half ring, shared by the collider outline and the art, so one glass piece covers
    // one collider segment; 8 steps make 22.5 degrees each.
    int shellSegments = 8;
    // The area inside a shell that counts as the character lying in it.
    float shellInsideRadius = 1.2f;
    engine::Vec3 runner{0.0f, -0.3f, -0.3f};
    float runnerFps = 14.0f;
    // Pellets drop just behind the ball, near the ground.
    engine::Vec3 pelletSpawn{-1.9f, -0.7f, 0.05f};
    float pelletRadius = 0.15f;
    float pelletMass = 0.05f;
    engine::Vec2 debrisSize{0.4f, 0.34f};
    float debrisMass = 0.2f;
    // Goes to the object's stats. It has the same number as `ballRadius` but is set separately, so
    // resizing the ball means changing both.
    float halfWidth = 1.6f;
};

// The hat's pose per frame of the running clip.
constexpr std::array<engine::Vec2, 8> HatPositions = {{{-0.6f, 1.469f},
                                                       {-0.6f, 1.469f},
                                                       {-0.556f, 1.484f},
                                                       {-0.556f, 1.484f},
                                                       {-0.629f, 1.452f},
                                                       {-0.629f, 1.452f},
                                                       {-0.678f, 1.474f},
                                                       {-0.678f, 1.474f}}};
// Entry i belongs with entry i of `HatPositions`. The values come in equal pairs, so eight frames
// show four different poses and the hat shifts on every second frame.
constexpr std::array<float, 8> HatRotations = {14.347f, 14.347f, 14.704f, 14.704f,
                                               16.548f, 16.548f, 15.69f,  15.69f};

engine::GameObject* AddArt(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                           engine::Vec3 local, float zDegrees = 0.0f)
{
    engine::GameObject* child = engine::Engine::Current().CreateObject(name, &parent);
    child->transform()->SetLocalPosition(local);
    child->transform()->SetLocalEulerAngles({0.0f, 0.0f, zDegrees});
    child->AddComponent<engine::ToolkitSprite>()->SetSprite(RescueRideTemplates::HamsterArt, sprite);
    return child;
}

// A half of the ball's shell: a half ring from `from` to `from` + 180 degrees, drawn as glass pieces.
engine::Rigidbody2D* AddShell(engine::GameObject& root, const std::string& name, float from,
                              const HamsterDef& def)
{
    engine::GameObject* shell = engine::Engine::Current().CreateObject(name, &root);
    auto* rb = shell->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(def.shellMass);
    const float outer = def.ballRadius;
    const float inner = def.ballRadius - def.shellThickness;
    std::vector<engine::Vec2> ring;
    // The trigonometric functions take radians, while `AddArt` takes degrees; the last loop below
    // therefore keeps its angle in degrees and converts only inside the cosine and sine.
    const float toRad = std::numbers::pi_v<float> / 180.0f;
    // Outer arc, walked forward with both ends included: 8 segments give 9 points. For `from` = 90
    // they lie at 90, 112.5 and so on up to 270 degrees, at radius 1.6.
    for (int i = 0; i <= def.shellSegments; ++i) {
        const float a =
            (from + 180.0f * static_cast<float>(i) / static_cast<float>(def.shellSegments)) * toRad;
        ring.push_back({outer * std::cos(a), outer * std::sin(a)});
    }
    // The inner arc, at radius 1.6 - 0.2 = 1.4, is walked backwards so that the 18 points form one
    // closed outline. Walking it forward as well would make the connecting edges cross the ring.
    for (int i = def.shellSegments; i >= 0; --i) {
        const float a =
            (from + 180.0f * static_cast<float>(i) / static_cast<float>(def.shellSegments)) * toRad;
        ring.push_back({inner * std::cos(a), inner * std::sin(a)});
    }
    shell->AddComponent<engine::PolygonCollider2D>()->SetPoints(ring);
    // A second collider that detects without pushing. Its radius of 1.2 stays 0.2 short of the
    // ring's inner edge, so touching the shell from outside does not count as lying in it.
    auto* inside = shell->AddComponent<engine::CircleCollider2D>();
    inside->SetRadius(def.shellInsideRadius);
    inside->SetTrigger(true);
    shell->AddComponent<RescueHamsterShell>();
    const float mid = outer - def.shellThickness / 2.0f;
    for (int i = 0; i < def.shellSegments; ++i) {
        // The added half step centres a piece on its segment, and the extra 90 degrees turns it
        // along the ring. With `from` = 90, piece 0 sits at 101.25 degrees on the middle radius
        // 1.5 and is rotated by 191.25.
        const float a =
            from + 180.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(def.shellSegments);
        AddArt(*shell, "ShellPiece", "hamster-shell-piece",
               {mid * std::cos(a * toRad), mid * std::sin(a * toRad), -0.2f}, a + 90.0f);
    }
    // Switched off once complete, so neither the ring nor the trigger takes part in physics while
    // the ball is whole.
    shell->SetActive(false);
    return rb;
}

void BuildPellet(engine::GameObject& root)
{
    const HamsterDef def;
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(RescueRideTemplates::HamsterArt, "pellet-1");
    root.AddComponent<engine::Rigidbody2D>()->SetMass(def.pelletMass);
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(def.pelletRadius);
}

void BuildHamsterDebris(engine::GameObject& root)
{
    const HamsterDef def;
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(RescueRideTemplates::HamsterArt, "hamster-debris");
    root.AddComponent<engine::Rigidbody2D>()->SetMass(def.debrisMass);
    root.AddComponent<engine::BoxCollider2D>()->SetSize(def.debrisSize);
}

} // namespace

// Hands over the build functions without calling them, so no object is made here. The pellet and
// debris names are the same constants that `BuildRescueHamster` stores in the hamster, which keeps
// its later spawns matched to these entries.
void RescueRideTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate("RescueHamster", BuildRescueHamster);
    eng.RegisterTemplate(PelletTemplate, BuildPellet);
    eng.RegisterTemplate(HamsterDebrisTemplate, BuildHamsterDebris);
    eng.RegisterTemplate("RescueSlug", BuildRescueSlug);
    RegisterSlugPieces(eng);
}

void RescueRideTemplates::BuildRescueHamster(engine::GameObject& root)
{
    const HamsterDef def;
    engine::Engine& eng = engine::Engine::Current();
    root.SetName("RescueHamster");
    HillObjectTemplates::AddStats(root, def.halfWidth);
    auto* ball = root.AddComponent<engine::Rigidbody2D>();
    ball->SetMass(def.ballMass);
    ball->SetAngularDrag(def.ballAngularDrag);
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(def.ballRadius);
    // Grip is what turns the rolling torque into travel; with no friction the ball would spin on
    // the spot. A new material is made for each ball built.
    circle->SetSharedMaterial(
        std::make_shared<engine::PhysicsMaterial2D>("HamsterBall", def.ballGrip, def.ballBounce));
    // Added switched off, so no constant force acts on the ball until the component is enabled.
    auto* roll = root.AddComponent<engine::ConstantForce2D>();
    roll->SetEnabled(false);

    auto* hamster = root.AddComponent<RescueHamster>();
    hamster->body = ball;
    hamster->explosionTemplate = HillObjectTemplates::ExplosionTemplate;
    hamster->debrisTemplate = HamsterDebrisTemplate;
    hamster->pelletTemplate = PelletTemplate;
    hamster->pelletSprites = {"pellet-1", "pellet-2", "pellet-3"};
    hamster->hatAnimPos.assign(HatPositions.begin(), HatPositions.end());
    hamster->hatAnimRot.assign(HatRotations.begin(), HatRotations.end());

    // The core is a body of its own with a radius of 0.5, well within the ball's 1.6. Its force
    // component starts disabled too, and `innerDrive` stays false, which leaves the rolling force
    // on the root.
    engine::GameObject* core = eng.CreateObject("HamsterCore", &root);
    core->AddComponent<engine::Rigidbody2D>();
    core->AddComponent<engine::CircleCollider2D>()->SetRadius(def.coreRadius);
    auto* coreForce = core->AddComponent<engine::ConstantForce2D>();
    coreForce->SetEnabled(false);
    hamster->hamsterCore = core;
    hamster->innerDrive = false;

    // The seat stays upright while the ball turns; the runner and the hat ride on it.
    engine::GameObject* seat = eng.CreateObject("Seat", &root);
    seat->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    std::vector<std::string> run;
    // Makes the names "hamster-run-1" to "hamster-run-8". The count has to match the eight hat
    // positions and rotations, because a hat pose belongs to a frame by index. At 14 frames per
    // second one cycle lasts about 0.57 seconds.
    for (int i = 1; i <= 8; ++i) {
        run.push_back("hamster-run-" + std::to_string(i));
    }
    hamster->spriteAnim = AddClips(*seat, "Runner", HamsterArt, {{"run", def.runnerFps, run}}, def.runner);
    engine::GameObject* animation = eng.CreateObject("Animation", seat);
    // The hat's origin lies 0.1 below the runner's, at y = -0.4 on the seat. The first hat
    // position, y = 1.469, therefore puts the hat 1.069 above the seat. A change to the runner's
    // offset moves both together.
    animation->transform()->SetLocalPosition({def.runner.x, def.runner.y - 0.1f, def.runner.z});
    engine::SpriteRenderer* hat =
        AddRendererSprite(*animation, "HatSprite", HamsterArt, "", {HatPositions[0], -0.05f});
    hamster->hatPos = hat->transform();
    engine::GameObject* spawn = eng.CreateObject("PelletSpawn", seat);
    // Hung from the seat, not the root, because a point on the root would circle with the rolling
    // ball. It lies about 2.02 from the centre, so a pellet of radius 0.15 appears clear of the
    // ball's 1.6.
    spawn->transform()->SetLocalPosition(def.pelletSpawn);
    hamster->pelletSpawn = spawn->transform();

    // Ball and shine are children of the root and turn with it. Their depths of -0.2 and -0.4
    // enclose the runner at -0.3 and the hat at -0.35; keep that order when moving art.
    AddArt(root, "Ball", "hamster-ball", {0.0f, 0.0f, -0.2f});
    AddArt(root, "Shine", "hamster-ball-shine", {-0.7f, 0.9f, -0.4f}, 40.0f);
    // Starting at 90 degrees the half ring runs over the left side to 270; starting at -90 it runs
    // over the right side to 90. Together they close the full circle.
    hamster->ballParts.emplace_back(AddShell(root, "left-half-ball", 90.0f, def));
    hamster->ballParts.emplace_back(AddShell(root, "right-half-ball", -90.0f, def));
}

SpriteRendAnim* RescueRideTemplates::AddClips(engine::GameObject& parent, const std::string& name,
                                              const std::string& collection,
                                              const std::vector<ClipDef>& clips, engine::Vec3 local)
{
    engine::GameObject* child = engine::Engine::Current().CreateObject(name, &parent);
    child->transform()->SetLocalPosition(local);
    auto* renderer = child->AddComponent<engine::SpriteRenderer>();
    auto* player = child->AddComponent<SpriteRendAnim>();
    auto art = engine::Engine::Current().Service<engine::SpriteLibrary>().Collection(collection);
    // An unknown collection gives null here. The clips below are then still added under their
    // names, but without frames.
    auto sprites = art ? KivoLibrary::BuildLibrarySprites(*art) : nullptr;
    for (const ClipDef& def : clips) {
        SpriteRendAnim::SpriteRendAnimDef clip;
        clip.name = def.name;
        clip.fps = def.fps;
        for (const std::string& frame : def.frames) {
            if (sprites == nullptr) {
                break;
            }
            // Frames follow the order of the clip definition, not that of the library. A name that
            // is not found is skipped, which makes the clip shorter and shifts the later frames
            // down by one.
            for (const auto& entry : *sprites) {
                if (entry.name == frame) {
                    clip.frames.push_back(entry.sprite);
                }
            }
        }
        player->animations.push_back(std::move(clip));
    }
    // The first clip becomes the starting one, and its first frame is shown at once so the
    // renderer has an image before the player advances. Both checks matter, since `front()` on an
    // empty vector is undefined.
    if (!player->animations.empty()) {
        player->initialAnimation = player->animations.front().name;
        if (!player->animations.front().frames.empty()) {
            renderer->SetSprite(player->animations.front().frames.front());
        }
    }
    player->targetRenderer = renderer;
    return player;
}

engine::SpriteRenderer* RescueRideTemplates::AddRendererSprite(engine::GameObject& parent,
                                                               const std::string& name,
                                                               const std::string& collection,
                                                               const std::string& sprite, engine::Vec3 local)
{
    engine::GameObject* child = engine::Engine::Current().CreateObject(name, &parent);
    child->transform()->SetLocalPosition(local);
    auto* renderer = child->AddComponent<engine::SpriteRenderer>();
    // With an empty name the library is not consulted, and the renderer is returned for the caller
    // to fill.
    if (sprite.empty()) {
        return renderer;
    }
    auto art = engine::Engine::Current().Service<engine::SpriteLibrary>().Collection(collection);
    auto sprites = art ? KivoLibrary::BuildLibrarySprites(*art) : nullptr;
    if (sprites != nullptr) {
        // The search runs to the end, so among entries with the same name the last one is shown.
        // If none matches, the renderer is still returned, without a sprite from here.
        for (const auto& entry : *sprites) {
            if (entry.name == sprite) {
                renderer->SetSprite(entry.sprite);
            }
        }
    }
    return renderer;
}
