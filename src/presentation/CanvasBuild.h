#pragma once

#include <memory>
#include <string>

#include "engine/base/Math.h"

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

// Small steps that the canvas templates built in code share: placeholder pictures drawn at their design
// size, child objects, rectangles that fill or sit in their parent, and plain-text labels.
class CanvasBuild {
public:
    CanvasBuild() = delete;

    // A placeholder picture of a palette fill and shade at `size`, drawn when first shown and shared with
    // every equal picture.
    static std::shared_ptr<engine::Sprite> Art(const std::string& name, const char* shape, engine::Vec2 size,
                                               const char* fill, const char* shade, int outlineWidth,
                                               int cornerRadius);
    // A new object under `parent`.
    static engine::GameObject* Child(const char* name, engine::GameObject* parent);
    // A rectangle filling its parent.
    static engine::RectTransform* Stretch(engine::GameObject* object);
    // A rectangle of a fixed size at an anchor point of its parent, placed by its pivot.
    static engine::RectTransform* Place(engine::GameObject* object, engine::Vec2 anchor, engine::Vec2 pivot,
                                        engine::Vec2 size, engine::Vec2 position);
    // A plain-text label: markup shows as typed, long texts wrap and are cut at the rectangle's bottom; it
    // takes no touches.
    static engine::Text* Label(engine::GameObject* object, int fontSize, engine::Color color);
};
