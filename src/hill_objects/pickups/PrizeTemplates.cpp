/*
 * Registers four prize templates, each made of a sprite, a rigidbody and a solid collider. The two
 * kinds of money share `BuildMoney`, and the exploding one adds `MoneyEx` on top.
 */
#include "hill_objects/pickups/PrizeTemplates.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "hill_objects/pickups/MoneyEx.h"

namespace {

// Sizes of the prizes' bodies.
constexpr float MoneyHalfWidth = 0.45f;
constexpr float MoneyHalfHeight = 0.25f;
// The round prizes use circles, so they can roll where the flat-sided money comes to rest on an
// edge.
constexpr float PoopRadius = 0.3f;
constexpr float SkullRadius = 0.45f;

// The body keeps the engine's default settings; mass and the like are not set per prize.
void AddBody(engine::GameObject& root)
{
    root.AddComponent<engine::Rigidbody2D>();
}

void AddArt(engine::GameObject& root, const char* collection, const char* sprite)
{
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(collection, sprite);
}

void BuildMoney(engine::GameObject& root)
{
    AddArt(root, PrizeTemplates::ArtCollection, "money");
    AddBody(root);
    // Corners run counter-clockwise from the lower left and are centred on the origin, making a
    // box 0.9 wide and 0.5 high.
    root.AddComponent<engine::PolygonCollider2D>()->SetPoints({{-MoneyHalfWidth, -MoneyHalfHeight},
                                                               {MoneyHalfWidth, -MoneyHalfHeight},
                                                               {MoneyHalfWidth, MoneyHalfHeight},
                                                               {-MoneyHalfWidth, MoneyHalfHeight}});
}

} // namespace

void PrizeTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate("Money", [](engine::GameObject& root) { BuildMoney(root); });
    eng.RegisterTemplate("MoneyEx", [](engine::GameObject& root) {
        BuildMoney(root);
        // Relies on the collider from `BuildMoney` being solid: `MoneyEx` acts on collisions,
        // which a trigger would not report.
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
