#pragma once

#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/CameraAnchor.h"
#include "engine/toolkit/FontLibrary.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"

// Builds the run HUD's objects from one placeholder sprite collection: plain objects, sprites, texts in
// the HUD's bold font, buttons (sprite, tap box and tappable item, with an optional label) and camera
// anchors. Used by the HUD and its end-of-run screens while the run scene is built.
struct HudBuilder {
    // One font pixel is a hundredth of its object's units; the HUD's units are small, so texts scale up.
    static constexpr float TextUnit = 100.0f;
    // Width of the outline of texts drawn straight over the sky, in font pixels.
    static constexpr float OutlineFontPixels = 2.5f;
    // The font of every HUD text.
    static constexpr const char* FontName = "DejaVuSans-Bold";

    engine::Engine& eng;
    std::shared_ptr<engine::SpriteCollection> art;

    engine::GameObject* Object(const std::string& name, engine::GameObject* parent, engine::Vec2 at)
    {
        engine::GameObject* object = eng.CreateObject(name, parent);
        object->transform()->SetLocalPosition({at.x, at.y, 0.0f});
        return object;
    }

    engine::ToolkitSprite* Sprite(engine::GameObject* object, const char* sprite, int order)
    {
        auto* s = object->AddComponent<engine::ToolkitSprite>();
        s->SetSprite(art, sprite);
        s->SetSortingOrder(order);
        return s;
    }

    engine::GameObject* SpriteObject(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                     const char* sprite, int order)
    {
        engine::GameObject* object = Object(name, parent, at);
        Sprite(object, sprite, order);
        return object;
    }

    engine::TextMesh* Text(const std::string& name, engine::GameObject* parent, engine::Vec2 at, float size,
                           engine::TextAnchor anchor, engine::Color color, int order,
                           const std::string& text = "")
    {
        auto* mesh = Object(name, parent, at)->AddComponent<engine::TextMesh>();
        mesh->SetFont(eng.Service<engine::FontLibrary>().Font(FontName));
        mesh->SetScale({TextUnit * size, TextUnit * size});
        mesh->anchor = anchor;
        mesh->SetColor(color);
        mesh->SetSortingOrder(order);
        mesh->SetText(text);
        return mesh;
    }

    // Rings the text in `color` so it reads over every sky the run passes, light or dark.
    static engine::TextMesh* Outlined(engine::TextMesh* mesh, engine::Color color)
    {
        mesh->outlineWidth = OutlineFontPixels;
        mesh->outlineColor = color;
        return mesh;
    }

    engine::TappableItem* Button(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                 const char* sprite, int order, const std::string& label = "")
    {
        engine::GameObject* object = SpriteObject(name, parent, at, sprite, order);
        object->AddComponent<engine::TapCollider>();
        if (!label.empty()) {
            Text("Label", object, {0.0f, 0.0f}, 1.4f, engine::TextAnchor::MiddleCenter,
                 engine::Color::FromBytes(59, 42, 32), order + 1, label);
        }
        return object->AddComponent<engine::TappableItem>();
    }

    engine::Transform* Anchor(const std::string& name, engine::GameObject* parent, engine::Camera* camera,
                              engine::ViewAnchor corner)
    {
        engine::GameObject* object = Object(name, parent, {0.0f, 0.0f});
        auto* anchor = object->AddComponent<engine::CameraAnchor>();
        anchor->camera = camera;
        anchor->anchor = corner;
        return object->transform();
    }
};
