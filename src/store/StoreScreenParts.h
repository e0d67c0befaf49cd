#pragma once

#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class SpriteCollection;
} // namespace engine

// The small steps the store's canvas templates are built from: sprites of the store's placeholder
// collections as canvas pictures, child objects and rectangles, pictures and rich-text labels.
class StoreScreenParts {
public:
    StoreScreenParts() = delete;

    // The store screen's own sprite collection.
    static constexpr const char* Art = "StoreScreen";

    static std::shared_ptr<engine::SpriteCollection> Collection(const char* name);
    // One sprite of a collection as a canvas picture: the collection's texture page cut to the sprite;
    // null when the collection or the sprite is missing.
    static std::shared_ptr<engine::Sprite> Sprite(const std::string& name, const char* collection = Art);
    static engine::GameObject* Child(const char* name, engine::GameObject* parent);
    static engine::RectTransform* Place(engine::GameObject* object, engine::Vec2 anchor, engine::Vec2 pivot,
                                        engine::Vec2 size, engine::Vec2 position);
    // A picture of the store's collection on the object; it takes touches only with `catchesTouches`.
    static engine::Image* Picture(engine::GameObject* object, const std::string& sprite,
                                  bool catchesTouches = false);
    // A rich-text label on the object.
    static engine::Text* Words(engine::GameObject* object, int fontSize, engine::Color color,
                               engine::TextAnchor alignment);
    // A text filling a new child rectangle.
    static engine::Text* TextChild(const char* name, engine::GameObject* parent, engine::Vec2 anchor,
                                   engine::Vec2 pivot, engine::Vec2 size, engine::Vec2 position, int fontSize,
                                   engine::Color color,
                                   engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A picture in a new child rectangle centred at `position` from `anchor`.
    static engine::Image* ImageChild(const char* name, engine::GameObject* parent, engine::Vec2 anchor,
                                     engine::Vec2 size, engine::Vec2 position, const std::string& sprite);
};
