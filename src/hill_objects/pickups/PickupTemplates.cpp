// The templates of the hill's pickups: the placed star, the flung star, the ticket and the lunchbox.

#include <initializer_list>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/pickups/Lunchbox_Treasure.h"
#include "hill_objects/pickups/Star.h"
#include "hill_objects/pickups/Ticket.h"

namespace {

// Placeholder art of the pickups (Sprites/Pickups).
constexpr const char* PickupArt = HillObjectTemplates::PickupArt;

// A star: a small trigger, an idle twinkle and a burst that plays once.
struct StarDef {
    // Smaller than the 1.5 default of `Star::maxRange`, so a star whose trigger is missed can
    // still be collected by distance.
    float radius = 0.3f;
    float idleFps = 4.0f;
    // Three burst frames at this rate last 0.15 s, which is how long a collected star stays before
    // its completion listener removes it.
    float burstFps = 20.0f;
};

// A flung star: light, a little bouncy, so it scatters and settles on the ground.
struct FlungStarDef {
    // With so little mass, an impulse of 1 changes the speed by 20 units per second; a change here
    // rescales every throw.
    float mass = 0.05f;
    float radius = 0.25f;
    float friction = 0.4f;
    float bounciness = 0.4f;
};

struct TicketDef {
    engine::Vec2 size{0.9f, 0.5f};
    // The starburst waits small behind the ticket until the flourish grows it.
    float starburstScale = 0.4f;
    // Positive depth lies away from the viewer, which puts the starburst behind the ticket's
    // picture.
    float starburstDepth = 0.01f;
};

struct LunchboxDef {
    engine::Vec2 size{1.0f, 0.7f};
    float openFps = 12.0f;
};

// Fixes the sprite collection to the pickups' art, so callers name only the frames.
void AddClip(engine::SpriteAnimator& animator, const std::string& name, float fps, engine::ClipWrap wrap,
             std::initializer_list<const char*> frames)
{
    HillObjectTemplates::AddClip(animator, name, fps, wrap, frames, PickupArt);
}

// Builds both kinds of star with the same name, art and clips. A placed star gets a trigger and no
// body; a flung one gets a body and a solid circle, and is destroyed after collection instead of
// being switched off.
void BuildStar(engine::GameObject& root, bool flung)
{
    const StarDef def;
    root.SetName("Star");
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(PickupArt, "star-1");
    auto* animator = root.AddComponent<engine::SpriteAnimator>();
    // `Star` plays these clips by name, and its completion listener compares against
    // "StarExplode", so a rename must be made in both places.
    AddClip(*animator, "StarIdle", def.idleFps, engine::ClipWrap::Loop, {"star-1", "star-2"});
    AddClip(*animator, "StarExplode", def.burstFps, engine::ClipWrap::Once,
            {"star-burst-1", "star-burst-2", "star-burst-3"});
    auto* star = root.AddComponent<Star>();
    if (!flung) {
        // Placed stars are parked and reused by the hill's pool (and the sky band's).
        star->autoCleanup = false;
        auto* trigger = root.AddComponent<engine::CircleCollider2D>();
        trigger->SetRadius(def.radius);
        trigger->SetTrigger(true);
        return;
    }
    const FlungStarDef body;
    star->autoCleanup = true;
    root.AddComponent<engine::Rigidbody2D>()->SetMass(body.mass);
    // Not a trigger: the star has to rest on the ground, and the character's touch reaches it
    // through `OnCollisionEnter2D`.
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(body.radius);
    circle->SetSharedMaterial(
        std::make_shared<engine::PhysicsMaterial2D>("FlungStar", body.friction, body.bounciness));
}

void BuildTicket(engine::GameObject& root)
{
    const TicketDef def;
    root.SetName("Ticket");
    // Half the width is passed on: 0.45 for a ticket 0.9 wide.
    HillObjectTemplates::AddStats(root, def.size.x * 0.5f);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(PickupArt, "ticket");
    auto* trigger = root.AddComponent<engine::BoxCollider2D>();
    trigger->SetSize(def.size);
    trigger->SetTrigger(true);
    // A child object, so the starburst can be scaled without changing the ticket or its trigger.
    engine::GameObject* burst = engine::Engine::Current().CreateObject("Starburst", &root);
    burst->transform()->SetLocalPosition({0.0f, 0.0f, def.starburstDepth});
    burst->transform()->SetLocalScale({def.starburstScale, def.starburstScale, def.starburstScale});
    burst->AddComponent<engine::ToolkitSprite>()->SetSprite(PickupArt, "ticket-starburst");
    // Hands the child's transform to the component, so the child has to be created first.
    root.AddComponent<Ticket>()->starburst = burst->transform();
}

void BuildLunchbox(engine::GameObject& root)
{
    const LunchboxDef def;
    root.SetName("LunchboxTreasure");
    HillObjectTemplates::AddStats(root, def.size.x * 0.5f);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(PickupArt, "lunchbox-closed");
    auto* animator = root.AddComponent<engine::SpriteAnimator>();
    // The name must match the one `Lunchbox_Treasure::Trigger` plays. Two frames at 12 a second
    // take about 0.17 s, so the box has finished opening when the stars come at 0.2 s.
    AddClip(*animator, "Lunchbox_Treasure", def.openFps, engine::ClipWrap::Once,
            {"lunchbox-open-1", "lunchbox-open-2"});
    auto* trigger = root.AddComponent<engine::BoxCollider2D>();
    trigger->SetSize(def.size);
    // Raised by half its height, the trigger spans 0 to 0.7 above the origin, so the box's origin
    // is at its base.
    trigger->SetOffset({0.0f, def.size.y * 0.5f});
    trigger->SetTrigger(true);
    // The flung kind is needed here, because the throw works through a rigidbody and placed stars
    // have none.
    root.AddComponent<Lunchbox_Treasure>()->StarTemplate = HillObjectTemplates::FlungStarTemplate;
}

} // namespace

// Both star names share one builder and differ only in the flag. The names are what other code
// instantiates by, such as the star template given to the lunchbox.
void HillObjectTemplates::RegisterPickups(engine::Engine& eng)
{
    eng.RegisterTemplate(StarTemplate, [](engine::GameObject& root) { BuildStar(root, false); });
    eng.RegisterTemplate(FlungStarTemplate, [](engine::GameObject& root) { BuildStar(root, true); });
    eng.RegisterTemplate("Ticket", [](engine::GameObject& root) { BuildTicket(root); });
    eng.RegisterTemplate("LunchboxTreasure", [](engine::GameObject& root) { BuildLunchbox(root); });
}
