#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "game/gameplay/RunFixture.h"
#include "hill_objects/rides/Bike.h"
#include "presentation/SoundManager.h"

namespace tz {

// The run with a sound service, so tests can count what the start objects play; helpers reach the
// character and its starter bike.
class HillObjectsFixture : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        SoundManager::ResetState();
        engine::GameObject* sound = eng().CreateObject("SoundManager");
        sound->AddComponent<SoundManager>();
        eng().DontDestroyOnLoad(sound);
        // Every tutorial seen: their popups would pause the run.
        for (int n = 1; n <= 16; ++n) {
            platform::Preferences::Get().SetInt("tutorial" + std::to_string(n), 1);
        }
    }

    void TearDown() override
    {
        RunFixture::TearDown();
        SoundManager::ResetState();
    }

    Wobzel& W() { return *Wobzel::instance.Get(); }
    engine::GameObject* BikeObject() { return W().StartAttachObject.Get(); }
    Bike& StarterBike() { return *BikeObject()->GetComponent<Bike>(); }
    engine::Rigidbody2D& BikeBody() { return *BikeObject()->GetComponent<engine::Rigidbody2D>(); }

    // One-shot plays of a sound so far.
    int Played(const std::string& sound) const
    {
        return driver->engine().Service<engine::AudioService>().recorder().Count(
            engine::AudioCall::PlayOneShot, sound);
    }

    // A tap as the character takes it on the bike: a pedal stroke that ends the idle.
    void Pedal()
    {
        StarterBike().Propel();
        StarterBike().isIdle = false;
    }

    // The name of the sprite a toolkit sprite shows (empty for none).
    static std::string SpriteNameOf(const engine::ToolkitSprite* sprite)
    {
        if (sprite == nullptr || sprite->collection() == nullptr) {
            return {};
        }
        const engine::SpriteDefinition* definition = sprite->collection()->Definition(sprite->spriteId());
        return definition != nullptr ? definition->name : std::string();
    }

    // The objects of a name under the hill's physics container, with the sprites they show.
    std::vector<std::string> PiecesUnderPhysics(const std::string& name) const
    {
        std::vector<std::string> sprites;
        engine::Transform* container = ProceduralTerrain::instance->physicsContainer->transform();
        for (int i = 0; i < container->childCount(); ++i) {
            engine::GameObject* piece = container->GetChild(i)->gameObject();
            if (piece->name() == name && !piece->IsDestroying()) {
                sprites.push_back(SpriteNameOf(piece->GetComponent<engine::ToolkitSprite>()));
            }
        }
        return sprites;
    }

    // A free body with a small circle at a world point, without gravity.
    engine::Rigidbody2D* FreeBall(const std::string& name, engine::Vec3 at)
    {
        engine::GameObject* object = eng().CreateObject(name);
        object->transform()->SetPosition(at);
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.1f);
        return body;
    }

    // The impulse a body at rest took.
    static engine::Vec2 TakenImpulse(const engine::Rigidbody2D& body)
    {
        return body.velocity() * body.mass();
    }

    // A copy of a template at a world position, under the run's root.
    engine::GameObject* Place(const std::string& templateName, engine::Vec3 at)
    {
        engine::GameObject* object = eng().Instantiate(templateName);
        EXPECT_NE(object, nullptr) << templateName;
        if (object != nullptr) {
            object->transform()->SetPosition(at);
        }
        return object;
    }
};

} // namespace tz
