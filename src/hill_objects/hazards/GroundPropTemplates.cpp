// The kicking and spiking props' templates. The spikes, spike ball and forks only carry the colliders
// the character's own contact handlers know by name.

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/creatures/GroundTemplates.h"
#include "hill_objects/hazards/Foot.h"
#include "hill_objects/hazards/Fork.h"
#include "hill_objects/hazards/Spike.h"
#include "hill_objects/hazards/SpikeBall.h"
#include "hill_objects/hazards/Umbrella.h"

namespace {

using engine::ClipWrap;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The boot waits laid back downhill and swings up to upright about its heel on the ground; its trigger
// covers the space the swing sweeps.
struct FootDef {
    float startAngle = -75.0f;
    Vec3 boot{0.0f, 0.55f, -0.01f};
    Vec2 triggerSize{1.4f, 1.6f};
    Vec2 triggerOffset{0.2f, 0.8f};
    float halfWidth = 0.6f;
};

// The umbrella stands planted in the sand: a kinematic body with the closed umbrella's slim collider
// and the open canopy's wide one, off until it opens. A sensor over the space the canopy opens into
// pops it for a character passing close by: the slim pole alone is met by a bouncing character only
// when it lands right on it.
struct UmbrellaDef {
    Vec3 canopy{0.0f, 1.0f, 0.0f};
    Vec2 closedSize{0.3f, 2.0f};
    Vec2 closedOffset{0.0f, 1.0f};
    Vec2 reachSize{2.6f, 2.6f};
    Vec2 reachOffset{0.0f, 1.3f};
    Vec2 openSize{2.6f, 0.4f};
    Vec2 openOffset{0.0f, 1.9f};
    float halfWidth = 0.75f;
};

// A spike's looks stand on the ground; its trigger covers the points.
struct SpikeDef {
    const char* name;
    const char* look;
    Vec2 triggerSize;
    float halfWidth;
};

constexpr SpikeDef Spikes[] = {
    {"Spike", "spike-", {0.8f, 0.5f}, 0.5f},
    {"SpikeFence", "spikefence-", {1.9f, 0.6f}, 1.0f},
};
constexpr int SpikeLooks = 3;
constexpr float SpikeLookHeight = 0.55f;

// The forks stand deep in the ground; their trigger covers the tines' tips.
struct ForkDef {
    const char* name;
    const char* sprite;
    float height;
};

constexpr ForkDef Forks[] = {
    {"Fork1", "fork-1", 1.6f},
    {"Fork2", "fork-2", 1.8f},
    {"Spork1", "spork-1", 1.6f},
    {"Spork2", "spork-2", 1.8f},
};
constexpr Vec2 TineSize{0.3f, 0.3f};

constexpr float SpikeBallRadius = 0.5f;

void BuildFoot(GameObject& root)
{
    const FootDef def;
    root.SetName("Foot");
    HillObjectTemplates::AddStats(root, def.halfWidth);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(GroundTemplates::ArtCollection, "foot-base");
    auto* trigger = root.AddComponent<engine::BoxCollider2D>();
    trigger->SetSize(def.triggerSize);
    trigger->SetOffset(def.triggerOffset);
    trigger->SetTrigger(true);
    GameObject* kick = engine::Engine::Current().CreateObject("Kick", &root);
    kick->transform()->SetLocalEulerAngles({0.0f, 0.0f, def.startAngle});
    GroundTemplates::AddSprite(*kick, "Boot", "foot-boot", def.boot);
    root.AddComponent<Foot>();
}

void BuildUmbrella(GameObject& root)
{
    const UmbrellaDef def;
    root.SetName("Umbrella");
    HillObjectTemplates::AddStats(root, def.halfWidth);
    root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* closed = root.AddComponent<engine::BoxCollider2D>();
    closed->SetSize(def.closedSize);
    closed->SetOffset(def.closedOffset);
    auto* open = root.AddComponent<engine::BoxCollider2D>();
    open->SetSize(def.openSize);
    open->SetOffset(def.openOffset);
    open->SetEnabled(false);
    auto* reach = root.AddComponent<engine::BoxCollider2D>();
    reach->SetSize(def.reachSize);
    reach->SetOffset(def.reachOffset);
    reach->SetTrigger(true);
    GameObject* canopy = GroundTemplates::AddSprite(root, "UmbrellaCanopy", "umbrella-closed", def.canopy);
    auto* animator = canopy->AddComponent<engine::SpriteAnimator>();
    GroundTemplates::AddClip(*animator, "UmbrellaOpen", 15.0f, ClipWrap::Once,
                             {"umbrella-open-1", "umbrella-open-2", "umbrella-open-3"});
    auto* umbrella = root.AddComponent<Umbrella>();
    umbrella->umbrellaOpenCollider = open;
}

void BuildSpike(GameObject& root, const SpikeDef& def)
{
    root.SetName(def.name);
    HillObjectTemplates::AddStats(root, def.halfWidth);
    auto* trigger = root.AddComponent<engine::BoxCollider2D>();
    trigger->SetSize(def.triggerSize);
    trigger->SetOffset({0.0f, def.triggerSize.y / 2.0f + 0.2f});
    trigger->SetTrigger(true);
    for (int n = 1; n <= SpikeLooks; ++n) {
        GroundTemplates::AddSprite(root, "Spike" + std::to_string(n), def.look + std::to_string(n),
                                   {0.0f, SpikeLookHeight, 0.0f});
    }
    auto* spike = root.AddComponent<Spike>();
    spike->spikeCollider = trigger;
    spike->numSpikes = SpikeLooks;
}

void BuildSpikeBall(GameObject& root)
{
    root.SetName("SpikeBall");
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(GroundTemplates::ArtCollection, "spikeball");
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(SpikeBallRadius);
    root.AddComponent<SpikeBall>();
}

void BuildFork(GameObject& root, const ForkDef& def)
{
    root.SetName(def.name);
    HillObjectTemplates::AddStats(root, 0.2f);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(GroundTemplates::ArtCollection, def.sprite);
    auto* tines = root.AddComponent<engine::BoxCollider2D>();
    tines->SetSize(TineSize);
    tines->SetOffset({0.0f, def.height / 2.0f - TineSize.y / 2.0f});
    tines->SetTrigger(true);
    root.AddComponent<Fork>();
}

} // namespace

void GroundTemplates::RegisterProps(engine::Engine& eng)
{
    eng.RegisterTemplate("Foot", [](GameObject& root) { BuildFoot(root); });
    eng.RegisterTemplate("Umbrella", [](GameObject& root) { BuildUmbrella(root); });
    for (const SpikeDef& def : Spikes) {
        eng.RegisterTemplate(def.name, [&def](GameObject& root) { BuildSpike(root, def); });
    }
    eng.RegisterTemplate("SpikeBall", [](GameObject& root) { BuildSpikeBall(root); });
    for (const ForkDef& def : Forks) {
        eng.RegisterTemplate(def.name, [&def](GameObject& root) { BuildFork(root, def); });
    }
}
