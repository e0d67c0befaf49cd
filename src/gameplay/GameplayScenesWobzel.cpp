/*
 * Builds the run's character as a tree of objects and registers two templates that go with it. One
 * table of clip recipes feeds the animators: AddClips turns frame names into sprite ids, giving
 * the body every clip and two child figures just the flip. BuildWobzel adds the sprite, body and
 * collider first, then the Wobzel component, then the children, handing that component the effects
 * control and one hat renderer on the way. The templates are tied to the character by name alone,
 * so they have to be registered before one is created.
 */
#include "gameplay/GameplayScenes.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/FartEffectTemplates.h"
#include "gameplay/RunPhysics.h"
#include "gameplay/SpecialFartControl.h"
#include "gameplay/character/Wobzel.h"
#include "presentation/RotateUpConstant.h"

namespace {

// The character's placeholder art (Sprites/Wobzel).
constexpr const char* ArtCollection = GameplayScenes::WobzelArt;
// The death-clock digits: world units above the character, outline width in font pixels, outline colour
// (our dark text ink).
constexpr float DeathClockAbove = 1.1f;
constexpr float DeathClockOutline = 3.0f;
const engine::Color DeathClockInk = engine::Color::FromBytes(59, 42, 32);

// One clip of the character: its frames by sprite name.
struct ClipRecipe {
    const char* name;
    float fps;
    engine::ClipWrap wrap;
    // Repeating a name holds its picture longer: spread, spread, tuck at 10 fps shows the spread
    // for 0.2 s and the tuck for 0.1 s.
    std::vector<const char*> frames;
};

// Every clip the character plays. "Wobzel_4" and "Wobzel_5" stay within the 13 frames the hat's
// frame pictures cover.
const std::vector<ClipRecipe>& Clips()
{
    using engine::ClipWrap;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<ClipRecipe> clips = {
        {"Wobzel_2",
         10.0f,
         ClipWrap::Loop,
         {"wobzel-roll-a", "wobzel-roll-b", "wobzel-roll-c", "wobzel-roll-b"}},
        {"Wobzel_5",
         12.0f,
         ClipWrap::Loop,
         {"wobzel-roll-b", "wobzel-roll-c", "wobzel-roll-a", "wobzel-roll-c", "wobzel-roll-b",
          "wobzel-roll-a", "wobzel-roll-c", "wobzel-roll-a", "wobzel-roll-b", "wobzel-roll-c",
          "wobzel-roll-a", "wobzel-roll-b"}},
        {"Wobzel_6", 8.0f, ClipWrap::Loop, {"wobzel-roll-c", "wobzel-roll-a"}},
        {"Wobzel_1", 10.0f, ClipWrap::Loop, {"wobzel-spread", "wobzel-spread", "wobzel-tuck"}},
        {"Wobzel_3", 10.0f, ClipWrap::Loop, {"wobzel-tuck", "wobzel-spread"}},
        {"Wobzel_4",
         13.0f,
         ClipWrap::Loop,
         {"wobzel-spread", "wobzel-tuck", "wobzel-spread", "wobzel-tuck", "wobzel-spread", "wobzel-tuck",
          "wobzel-spread", "wobzel-tuck", "wobzel-spread", "wobzel-tuck", "wobzel-spread", "wobzel-tuck",
          "wobzel-spread"}},
        {"Wobzel_Fall", 8.0f, ClipWrap::Loop, {"wobzel-fall", "wobzel-spread"}},
        {"Wobzel_Flop", 8.0f, ClipWrap::Once, {"wobzel-flop", "wobzel-flop"}},
        {"Wobzel_Bean", 12.0f, ClipWrap::Once, {"wobzel-bean", "wobzel-bean", "wobzel-tuck", "wobzel-bean"}},
        {"Wobzel_Bike", 10.0f, ClipWrap::Loop, {"wobzel-ride", "wobzel-roll-c"}},
        {"Wobzel_Flip",
         12.0f,
         ClipWrap::Once,
         {"wobzel-flip", "wobzel-tuck", "wobzel-flip", "wobzel-spread"}},
        {"Wobzel_Flatchy_Idle", 6.0f, ClipWrap::Loop, {"wobzel-ride", "wobzel-roll-c"}},
        {"Wobzel_Flatchy_Flap", 12.0f, ClipWrap::Once, {"wobzel-ride", "wobzel-spread", "wobzel-ride"}},
        {"Wobzel_RescueShark_Idle", 6.0f, ClipWrap::Loop, {"wobzel-ride", "wobzel-roll-a"}},
        {"Wobzel_RescueShark_TransitionIdle", 10.0f, ClipWrap::Once, {"wobzel-tuck", "wobzel-ride"}},
        {"Wobzel_RescueShark_TransitionRide", 10.0f, ClipWrap::Once, {"wobzel-ride", "wobzel-tuck"}},
        {"Wobzel_RescueShark_Ride", 8.0f, ClipWrap::Loop, {"wobzel-tuck", "wobzel-roll-c"}},
        {"Wobzel_MonsterTruck_Ride", 8.0f, ClipWrap::Loop, {"wobzel-ride", "wobzel-roll-b"}},
        {"Wobzel_MonsterTruck_Idle", 4.0f, ClipWrap::Loop, {"wobzel-ride", "wobzel-roll-c"}},
    };
    return clips;
}

// Appends the table's clips to `animator` in table order, keeping clips it already has. An empty
// `only` means every clip; otherwise names are compared by their text, and a name that matches no
// recipe is skipped silently. `art` is dereferenced, so it must not be null.
void AddClips(engine::SpriteAnimator& animator, const std::shared_ptr<engine::SpriteCollection>& art,
              const std::vector<std::string>& only = {})
{
    for (const ClipRecipe& recipe : Clips()) {
        if (!only.empty() && std::find(only.begin(), only.end(), recipe.name) == only.end()) {
            continue;
        }
        engine::SpriteAnimationClip clip;
        clip.name = recipe.name;
        clip.fps = recipe.fps;
        clip.wrap = recipe.wrap;
        for (const char* frame : recipe.frames) {
            // Frames are stored as ids within `art`, not as names, so each one carries the
            // collection it was looked up in.
            clip.frames.push_back({art, art->GetSpriteIdByName(frame)});
        }
        animator.clips.push_back(std::move(clip));
    }
}

// The character's start height above the flat ground: it settles onto it in its first moments.
constexpr float StartHeight = 0.8f;
// Depth of the character under the run object.
constexpr float WobzelDepth = -5.0f;
// The body's outline: an octagon about 0.9 wide and 1 high (world units).
const std::vector<engine::Vec2> BodyOutline = {{-0.25f, -0.5f}, {0.25f, -0.5f}, {0.45f, -0.3f},
                                               {0.45f, 0.3f},   {0.25f, 0.5f},  {-0.25f, 0.5f},
                                               {-0.45f, 0.3f},  {-0.45f, -0.3f}};

// A falling smoke puff lasts about a second, fading as it goes.
constexpr float SmokeLifetime = 1.0f;
constexpr int SmokePictures = 3;

} // namespace

void GameplayScenes::RegisterWobzelTemplates(engine::Engine& eng)
{
    eng.RegisterTemplate(SmokeTemplateName, [](engine::GameObject& root) {
        root.SetName("Smoke");
        auto* sprite = root.AddComponent<engine::ToolkitSprite>();
        // The pictures are numbered from 1, hence the lower bound; the names look like
        // "BlackSmoke2".
        sprite->SetSprite(ArtCollection,
                          "BlackSmoke" + std::to_string(engine::Random::RangeInt(1, SmokePictures + 1)));
        // The fade and the delayed destroy share one duration, so the puff is removed just as it
        // becomes invisible. InQuad starts slowly: after 0.5 s of the 1 s only a quarter of the
        // fade is done.
        engine::Tweens::Fade(sprite, 0.0f, SmokeLifetime).SetEase(engine::Ease::InQuad);
        engine::Engine::Current().Destroy(&root, SmokeLifetime);
    });
    eng.RegisterTemplate(ExitPortalTemplateName, [](engine::GameObject& root) {
        root.AddComponent<engine::ToolkitSprite>()->SetSprite(ArtCollection, "portal-exit");
    });
}

// Needs a current engine that has the SpriteLibrary service. The object belongs to the scene; the
// returned pointer is its Wobzel component.
Wobzel* GameplayScenes::BuildWobzel(engine::GameObject* parent, float gameStart)
{
    engine::Engine& eng = engine::Engine::Current();
    auto art = eng.Service<engine::SpriteLibrary>().Collection(ArtCollection);

    engine::GameObject* object = eng.CreateObject("Wobzel", parent);
    object->SetLayer(RunPhysics::WobzelLayer);
    // This is a local position, so `gameStart` is the absolute x only under a parent at x 0. The
    // outline reaches 0.5 below the centre, so from 0.8 the body starts with a gap of 0.3 to fall.
    object->transform()->SetLocalPosition({gameStart, StartHeight, WobzelDepth});
    object->AddComponent<engine::ToolkitSprite>()->SetSprite(art, "wobzel-roll-a");
    AddClips(*object->AddComponent<engine::SpriteAnimator>(), art);
    object->AddComponent<engine::Rigidbody2D>()->SetMass(RunPhysics::WobzelMass);
    object->AddComponent<engine::PolygonCollider2D>()->SetPoints(BodyOutline);
    auto* wobzel = object->AddComponent<Wobzel>();
    // Templates are passed by name, which must match the names RegisterWobzelTemplates uses.
    wobzel->SmokeTemplate = SmokeTemplateName;
    wobzel->exitPortalObject = ExitPortalTemplateName;

    engine::GameObject* fartSpawn = eng.CreateObject("FartSpawn", object);
    fartSpawn->transform()->SetLocalPosition({-0.4f, -0.3f, 0.1f});
    auto* effects = fartSpawn->AddComponent<SpecialFartControl>();
    effects->ParticleSpawn = fartSpawn;
    // The control sits on a child without a body of its own, so it is given the character's. The
    // lookup relies on the Rigidbody2D having been added above.
    effects->body = object->GetComponent<engine::Rigidbody2D>();
    FartEffectTemplates::Fill(*effects);
    wobzel->FartEffects = effects;

    // The death-clock digits stand upright above the character however it lies, ringed in ink so they
    // read on every sky.
    engine::GameObject* text = eng.CreateObject("Text", object);
    // Larger z lies farther back, as with the sky band, so -0.2 puts the digits in front of the
    // character, its hat and its arm.
    text->transform()->SetLocalPosition({0.0f, DeathClockAbove, -0.2f});
    // The same height goes to the start position and to the component, so the digits do not jump
    // when it takes over.
    text->AddComponent<RotateUpConstant>()->heightAboveParent = DeathClockAbove;
    // As a child of the digits the shadow turns with them, and its z of 0.01 keeps it just behind.
    // It has a text mesh of its own, so a change of the digits' text has to reach both.
    engine::GameObject* shadow = eng.CreateObject("Shadow", text);
    shadow->transform()->SetLocalPosition({0.03f, -0.03f, 0.01f});
    shadow->AddComponent<engine::TextMesh>()->SetColor(engine::Color::Black());
    auto* digits = text->AddComponent<engine::TextMesh>();
    digits->outlineWidth = DeathClockOutline;
    digits->outlineColor = DeathClockInk;

    // A second figure with its own animator and hat, limited to the flip clip; its first picture
    // is that clip's first frame. No pointer to it is handed to the Wobzel component here, so its
    // name and its place under the character are what identify it.
    engine::GameObject* upright = eng.CreateObject("AnimatedUpright", object);
    upright->AddComponent<engine::ToolkitSprite>()->SetSprite(art, "wobzel-flip");
    AddClips(*upright->AddComponent<engine::SpriteAnimator>(), art, {"Wobzel_Flip"});
    engine::GameObject* uprightHat = eng.CreateObject("HatSpriteUpright", upright);
    uprightHat->transform()->SetLocalPosition({0.0f, 0.55f, -0.01f});
    uprightHat->AddComponent<engine::SpriteRenderer>();

    engine::GameObject* arm = eng.CreateObject("AnimatedArm", object);
    // At -0.02 the arm draws in front of both the body and the hat, which sits at -0.01.
    arm->transform()->SetLocalPosition({0.2f, 0.0f, -0.02f});
    arm->AddComponent<engine::ToolkitSprite>()->SetSprite(art, "wobzel-arm");
    AddClips(*arm->AddComponent<engine::SpriteAnimator>(), art, {"Wobzel_Flip"});

    engine::GameObject* hat = eng.CreateObject("HatSprite", object);
    hat->transform()->SetLocalPosition({0.0f, 0.55f, -0.01f});
    // Only this hat's renderer is handed over, not the upright figure's. Neither gets a picture
    // here, so both start out empty.
    wobzel->HatSprite = hat->AddComponent<engine::SpriteRenderer>();
    return wobzel;
}
