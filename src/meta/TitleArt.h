#pragma once

#include <memory>
#include <string>

#include "engine/base/Math.h"

namespace engine {
class GameObject;
class SpriteCollection;
class TappableItem;
class TextMesh;
class ToolkitSprite;
class Transform;
} // namespace engine

// Building blocks of the title's scene and popups, drawn from the placeholder sprite collection
// "Title" (one world unit per sprite pixel; the title's camera shows 1080 units from bottom to top).
class TitleArt {
public:
    TitleArt() = delete;

    // The title's sprite collection.
    static std::shared_ptr<engine::SpriteCollection> Collection();
    // An empty object at a local position.
    static engine::GameObject* Object(const std::string& name, engine::GameObject* parent,
                                      engine::Vec3 position);
    // An object showing one sprite of the collection.
    static engine::ToolkitSprite* Sprite(const std::string& name, engine::GameObject* parent,
                                         const std::string& sprite, engine::Vec3 position);
    // A text in front of its parent; with a key, the text comes from the string table.
    static engine::TextMesh* Text(const std::string& name, engine::GameObject* parent, const std::string& key,
                                  engine::Vec3 position, float size, engine::Color color);
    // A tappable sprite (its tap area is the sprite), with a label "Label" from the string table when
    // `labelKey` is set, scaled by `labelScale`.
    static engine::TappableItem* Button(const std::string& name, engine::GameObject* parent,
                                        const std::string& sprite, engine::Vec3 position,
                                        const std::string& labelKey = "", float labelScale = 1.0f);
    // Makes an object a blocker: touches on its sprite go no further.
    static void Blocker(engine::GameObject* object);
    // Moves the transform to local height y, keeping x and z; nothing for none.
    static void SetLocalY(engine::Transform* transform, float y);

    // Font pixels of a label per world unit of text height.
    static constexpr float TextScalePerUnit = 100.0f / 32.0f;
    // The dark ink of the title's texts.
    static constexpr engine::Color Ink{0.23f, 0.16f, 0.13f, 1.0f};
};
