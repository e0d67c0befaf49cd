/*
 * Registers a builder for each prize name; a builder receives a root object and adds a sprite, a
 * rigidbody and at least one collider to it. The two money prizes share one build step and differ
 * only in the extra MoneyEx component. The star is the one prize with two colliders, a solid one
 * and a trigger.
 */
#include "hill_objects/PrizeTemplates.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/MoneyEx.h"
#include "hill_objects/Star.h"

namespace {

// The falling star: the sky band's star with a body that lands and rolls, and a pickup trigger.
constexpr const char* StarArt = "Hill";
// The trigger reaches 0.15 beyond the solid circle (0.4 against 0.25), so the pickup can register
// before the solid shapes touch.
constexpr float StarBodyRadius = 0.25f;
constexpr float StarPickupRadius = 0.4f;
// Sizes of the prizes' bodies.
constexpr float MoneyHalfWidth = 0.45f;
constexpr float MoneyHalfHeight = 0.25f;
constexpr float PoopRadius = 0.3f;
constexpr float SkullRadius = 0.45f;

void AddBody(engine::GameObject& root)
{
    root.AddComponent<engine::Rigidbody2D>();
}

void AddArt(engine::GameObject& root, const char* collection, const char* sprite)
{
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(collection, sprite);
}

// The corners go round the root from (-0.45, -0.25) to (0.45, 0.25), which makes a box 0.9 wide
// and 0.5 high centred on it.
void BuildMoney(engine::GameObject& root)
{
    AddArt(root, PrizeTemplates::ArtCollection, "money");
    AddBody(root);
    root.AddComponent<engine::PolygonCollider2D>()->SetPoints({{-MoneyHalfWidth, -MoneyHalfHeight},
                                                               {MoneyHalfWidth, -MoneyHalfHeight},
                                                               {MoneyHalfWidth, MoneyHalfHeight},
                                                               {-MoneyHalfWidth, MoneyHalfHeight}});
}

} // namespace

void PrizeTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate("StarFall", [](engine::GameObject& root) {
        AddArt(root, StarArt, "Star");
        auto* star = root.AddComponent<Star>();
        star->autoCleanup = true;
        AddBody(root);
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(StarBodyRadius);
        // A second circle on the same object: the first stays solid so the star can land and roll,
        // while this one only reports overlaps.
        auto* pickup = root.AddComponent<engine::CircleCollider2D>();
        pickup->SetRadius(StarPickupRadius);
        pickup->SetTrigger(true);
    });
    eng.RegisterTemplate("Money", [](engine::GameObject& root) { BuildMoney(root); });
    eng.RegisterTemplate("MoneyEx", [](engine::GameObject& root) {
        BuildMoney(root);
        root.AddComponent<MoneyEx>();
    });
    eng.RegisterTemplate("Poop", [](engine::GameObject& root) {
        AddArt(root, ArtCollection, "poop");
        AddBody(root);
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(PoopRadius);
    });
    eng.RegisterTemplate("Skull", [](engine::GameObject& root) {
        AddArt(root, ArtCollection, "skull");
        AddBody(root);
        root.AddComponent<engine::CircleCollider2D>()->SetRadius(SkullRadius);
    });
}
