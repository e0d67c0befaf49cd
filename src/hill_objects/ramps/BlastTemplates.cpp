/*
 * Builds the explosives and hazards of the hill, and the loose pieces they throw, as templates
 * registered by name. A builder receives a root object and puts its name, sprite, bodies,
 * colliders and behaviour on it, making child objects for parts that move separately. The
 * behaviours store the names of the explosion, debris and trash templates rather than objects;
 * RegisterPieces registers the builders under those same constants, so both sides have to keep
 * using them. Builders that create plain children do so through Engine::Current(), so that engine
 * must be set when such a template is built.
 */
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
#include "hill_objects/hazards/Bomb.h"
#include "hill_objects/hazards/Eye_Small.h"
#include "hill_objects/hazards/Toaster.h"
#include "hill_objects/hazards/TrashHit.h"
#include "hill_objects/hazards/TrashcanHill.h"
#include "hill_objects/ramps/TNT.h"

namespace {

// The offset is relative to the object's own origin, so an empty one centres the box there. With
// `trigger` set, the box reports overlaps but blocks nothing.
void AddBox(engine::GameObject& object, engine::Vec2 size, engine::Vec2 offset, bool trigger)
{
    auto* box = object.AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    box->SetTrigger(trigger);
}

void AddCircle(engine::GameObject& object, float radius)
{
    object.AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
}

// A start explosive: a block under the start ramp with a trigger the bike rolls through.
void BuildExplosive(engine::GameObject& root, const char* name, bool secondKind)
{
    root.SetName(name);
    // It stands at or under its start ramp, so it keeps no spacing from it.
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(HillObjectTemplates::ArtCollection,
                                                          secondKind ? "boost-bomb" : "tnt");
    AddBox(root, {1.1f, 0.9f}, {}, true);
    // One behaviour serves both kinds: "Boost_Bomb" gets the boost-bomb sprite and isSecondType
    // true, "TNT" the tnt sprite and false. Sprite and flag come from the same argument, so they
    // cannot disagree.
    auto* tnt = root.AddComponent<TNT>();
    tnt->ExplosionTemplate = HillObjectTemplates::ExplosionTemplate;
    tnt->DebrisTemplate = HillObjectTemplates::DebrisTemplate;
    tnt->isSecondType = secondKind;
}

// A loose piece: a small dynamic body with a sprite the spawner picks.
void BuildPiece(engine::GameObject& root, const char* name, const char* sprite, engine::Vec2 size)
{
    root.SetName(name);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(HillObjectTemplates::ArtCollection, sprite);
    root.AddComponent<engine::Rigidbody2D>()->SetMass(0.05f);
    AddBox(root, size, {}, false);
}

void BuildExplosion(engine::GameObject& root)
{
    root.SetName("Explosion");
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(HillObjectTemplates::ArtCollection, "explosion-1");
    auto* animator = root.AddComponent<engine::SpriteAnimator>();
    // The clip has to play once and end: code that waits for the end of an explosion, as BombRamp
    // does before it destroys itself, would wait forever on a looping clip.
    HillObjectTemplates::AddClip(
        *animator, "Explosion", 20.0f, engine::ClipWrap::Once,
        {"explosion-1", "explosion-2", "explosion-3", "explosion-4", "explosion-5", "explosion-6"});
}

void BuildBomb(engine::GameObject& root)
{
    root.SetName("Bomb");
    // The number given to AddStats is half the object's width, here the same 0.45 as the
    // collider's radius. Change the two together, as in the other builders: the toaster's 0.65 is
    // half of its 1.3 wide box.
    HillObjectTemplates::AddStats(root, 0.45f);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(HillObjectTemplates::ArtCollection, "bomb");
    root.AddComponent<engine::Rigidbody2D>()->SetMass(0.5f);
    AddCircle(root, 0.45f);
    root.AddComponent<Bomb>()->ExplosionTemplate = HillObjectTemplates::ExplosionTemplate;
}

void BuildEye(engine::GameObject& root)
{
    root.SetName("Eye");
    HillObjectTemplates::AddStats(root, 0.3f);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(HillObjectTemplates::ArtCollection, "eye-small");
    root.AddComponent<engine::Rigidbody2D>()->SetMass(0.2f);
    AddCircle(root, 0.3f);
    root.AddComponent<Eye_Small>()->ExplosionTemplate = HillObjectTemplates::ExplosionTemplate;
}

void BuildTrashcanHill(engine::GameObject& root)
{
    root.SetName("TrashcanHill");
    HillObjectTemplates::AddStats(root, 0.55f);
    root.AddComponent<TrashcanHill>()->TrashTemplate = HillObjectTemplates::TrashTemplate;
    // The front's box is 1.2 high and centred at 0.6, so it reaches from 0 to 1.2. The lid below
    // is 0.24 high and centred at 1.32, so it covers 1.2 to 1.44 and rests exactly on the rim.
    // Moving or resizing one of them means adjusting the other.
    engine::GameObject* front =
        HillObjectTemplates::AddSpriteChild(root, "Front", "trashcan-front", {0.0f, 0.6f, 0.0f});
    auto* frontBody = front->AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not moved by gravity or contacts, so the front stays in place as built,
    // and so does the lid. Their masses only start to count once the bodies are made dynamic.
    frontBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    frontBody->SetMass(0.5f);
    AddBox(*front, {0.9f, 1.2f}, {}, false);
    // "Items" hangs under the front, not the root, so it travels with the front when that moves.
    // Its position is relative to the front's centre: 0.6 + 0.5 puts it 1.1 above the root.
    engine::Engine::Current()
        .CreateObject("Items", front)
        ->transform()
        ->SetLocalPosition({0.0f, 0.5f, 0.05f});
    engine::GameObject* lid =
        HillObjectTemplates::AddSpriteChild(root, "Lid", "trashcan-lid", {0.0f, 1.32f, 0.0f});
    auto* lidBody = lid->AddComponent<engine::Rigidbody2D>();
    lidBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    lidBody->SetMass(0.2f);
    AddBox(*lid, {1.1f, 0.24f}, {}, false);
    // This solid box spans 0 to 1.5 in height, past the lid's top at 1.44, and is wider than the
    // front (1.0 against 0.9). The collider and TrashHit share one object, so the contacts of this
    // box reach that behaviour.
    engine::GameObject* hit = engine::Engine::Current().CreateObject("Hit", &root);
    AddBox(*hit, {1.0f, 1.5f}, {0.0f, 0.75f}, false);
    hit->AddComponent<TrashHit>();
}

// The dud toaster of hill 2: two slices inside, thrown up out of two slots when it falls.
void BuildToaster(engine::GameObject& root)
{
    root.SetName("Toaster_Dud");
    HillObjectTemplates::AddStats(root, 0.65f);
    root.AddComponent<engine::ToolkitSprite>()->SetSprite(HillObjectTemplates::ArtCollection, "toaster");
    root.AddComponent<engine::Rigidbody2D>()->SetMass(0.6f);
    AddBox(root, {1.3f, 1.0f}, {}, false);
    auto* toaster = root.AddComponent<Toaster>();
    toaster->launchForce = {0.0f, 1.5f};
    for (int i = 0; i < 2; ++i) {
        // The slices sit side by side: 0.6 wide boxes centred at -0.3 and 0.3 cover -0.6 to 0.6,
        // inside the toaster's 1.3 width.
        const float x = i == 0 ? -0.3f : 0.3f;
        engine::GameObject* slice =
            HillObjectTemplates::AddSpriteChild(root, "Toast", "toast", {x, 0.2f, 0.05f});
        slice->AddComponent<engine::Rigidbody2D>()->SetMass(0.1f);
        AddBox(*slice, {0.6f, 0.6f}, {}, false);
        // An inactive slice takes no part in the physics. Active, its solid box would overlap the
        // toaster's own from the start, and the two would push each other apart.
        slice->SetActive(false);
        // Slice and slot are appended in the same pass, so equal indexes in the two lists belong
        // together: index 0 is the left slice and "LaunchPoint1", both at x = -0.3.
        toaster->objectsToLaunch.push_back(slice->GetComponent<engine::Rigidbody2D>());
        engine::GameObject* slot =
            engine::Engine::Current().CreateObject("LaunchPoint" + std::to_string(i + 1), &root);
        slot->transform()->SetLocalPosition({x, 0.9f, 0.05f});
        toaster->positionsToLaunch.push_back(slot->transform());
    }
}

} // namespace

void HillObjectTemplates::RegisterBlasts(engine::Engine& eng)
{
    // The three sizes get identical parts here and differ only in name. The lambda copies the
    // pointer, which stays valid after the loop because it points to a string literal.
    for (const char* name : {"TNT", "TNT_Half", "TNT_Quarter"}) {
        eng.RegisterTemplate(name, [name](engine::GameObject& root) { BuildExplosive(root, name, false); });
    }
    for (const char* name : {"Boost_Bomb", "Boost_Bomb_Half", "Boost_Bomb_Quarter"}) {
        eng.RegisterTemplate(name, [name](engine::GameObject& root) { BuildExplosive(root, name, true); });
    }
    eng.RegisterTemplate("Bomb", BuildBomb);
    eng.RegisterTemplate("Eye", BuildEye);
    eng.RegisterTemplate("TrashcanHill", BuildTrashcanHill);
    eng.RegisterTemplate("Toaster_Dud", BuildToaster);
}

void HillObjectTemplates::RegisterPieces(engine::Engine& eng)
{
    eng.RegisterTemplate(ExplosionTemplate, BuildExplosion);
    eng.RegisterTemplate(DebrisTemplate, [](engine::GameObject& root) {
        BuildPiece(root, "TNTDebris", "TNTDebris01", {0.3f, 0.25f});
    });
    eng.RegisterTemplate(TrashTemplate, [](engine::GameObject& root) {
        BuildPiece(root, "Trash", "Trash_01", {0.3f, 0.3f});
    });
    // Smoke is only a picture: with no body or collider, physics neither moves it nor lets it
    // touch anything.
    eng.RegisterTemplate(SmokeTemplate, [](engine::GameObject& root) {
        root.SetName("Smoke");
        root.AddComponent<engine::ToolkitSprite>()->SetSprite(ArtCollection, "rocket-smoke");
    });
}
