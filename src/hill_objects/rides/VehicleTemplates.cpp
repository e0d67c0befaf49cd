/*
 * Registers the vehicle builders by template name and supplies the pieces they share: still
 * sprites, frame clips and wreck parts. Each helper creates a child at a local place under the
 * given parent and returns it for the builder to wire up. Clips and wreck pieces come back
 * switched off, so whoever needs one visible has to activate it.
 */
#include "hill_objects/rides/VehicleTemplates.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/RideNames.h"
#include "presentation/SpriteRendAnim.h"
#include "presentation/kivo/KivoLibrary.h"

void VehicleTemplates::Register(engine::Engine& eng)
{
    eng.RegisterTemplate("MonsterTruck", BuildMonsterTruck);
    eng.RegisterTemplate(RideNames::RocketShip, BuildRocketShip);
    eng.RegisterTemplate("CarDrive", BuildCarDrive);
}

engine::GameObject* VehicleTemplates::AddSprite(engine::GameObject& parent, const std::string& name,
                                                const std::string& sprite, engine::Vec3 local)
{
    engine::GameObject* child = engine::Engine::Current().CreateObject(name, &parent);
    child->transform()->SetLocalPosition(local);
    child->AddComponent<engine::ToolkitSprite>()->SetSprite(ArtCollection, sprite);
    return child;
}

SpriteRendAnim* VehicleTemplates::AddClip(engine::GameObject& parent, const std::string& name,
                                          const std::vector<std::string>& frames, float fps,
                                          engine::Vec3 local, const std::string& collection)
{
    engine::GameObject* child = engine::Engine::Current().CreateObject(name, &parent);
    child->transform()->SetLocalPosition(local);
    auto* renderer = child->AddComponent<engine::SpriteRenderer>();
    auto* player = child->AddComponent<SpriteRendAnim>();
    SpriteRendAnim::SpriteRendAnimDef clip;
    clip.name = "Play";
    clip.fps = fps;
    auto art = engine::Engine::Current().Service<engine::SpriteLibrary>().Collection(collection);
    // With no such collection the clip stays empty, yet the caller still gets a valid player.
    if (art) {
        auto sprites = KivoLibrary::BuildLibrarySprites(*art);
        // Going through the requested names on the outside keeps the frames in the caller's order,
        // whatever the order in the library. A name the library lacks is skipped, which shortens
        // the clip.
        for (const std::string& frame : frames) {
            for (const auto& entry : *sprites) {
                if (entry.name == frame) {
                    clip.frames.push_back(entry.sprite);
                }
            }
        }
    }
    // Gives the renderer a picture before the clip first plays; it has to come before the clip is
    // moved away below.
    if (!clip.frames.empty()) {
        renderer->SetSprite(clip.frames.front());
    }
    player->animations.push_back(std::move(clip));
    player->initialAnimation = "Play";
    player->targetRenderer = renderer;
    child->SetActive(false);
    return player;
}

std::vector<engine::GameObject*> VehicleTemplates::AddWreck(engine::GameObject& root,
                                                            const std::vector<std::string>& sprites,
                                                            const std::vector<engine::Vec3>& places,
                                                            float mass)
{
    std::vector<engine::GameObject*> pieces;
    // Stops at the shorter list: three sprites with two places make two pieces.
    for (std::size_t i = 0; i < sprites.size() && i < places.size(); ++i) {
        engine::GameObject* piece = AddSprite(root, "Wreck", sprites[i], places[i]);
        piece->AddComponent<engine::Rigidbody2D>()->SetMass(mass);
        auto* box = piece->AddComponent<engine::BoxCollider2D>();
        // The box takes the width and height of the art, so each piece collides at the size it is
        // drawn.
        if (auto* sprite = piece->GetComponent<engine::ToolkitSprite>()) {
            const engine::Vec3 size = sprite->GetBounds().size();
            box->SetSize({size.x, size.y});
        }
        // Keeps the body and box of the piece out of the physics while the vehicle is still whole.
        piece->SetActive(false);
        pieces.push_back(piece);
    }
    return pieces;
}
