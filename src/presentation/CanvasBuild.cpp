/*
 * Builds the parts of a canvas screen in code. Child makes an object, Stretch or Place gives it a
 * rectangle, and Label adds text to it, while Art supplies a picture for the caller to show. The
 * functions keep no state of their own; they reach the object tree and the shared pictures through
 * the current engine, which must therefore exist before Art or Child is called.
 */
#include "presentation/CanvasBuild.h"

#include <utility>

#include "engine/render/PlaceholderArt.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

std::shared_ptr<engine::Sprite> CanvasBuild::Art(const std::string& name, const char* shape,
                                                 engine::Vec2 size, const char* fill, const char* shade,
                                                 int outlineWidth, int cornerRadius)
{
    engine::SpriteDescription description;
    description.name = name;
    description.shape = shape;
    // The casts cut off fractions, so a size of 127.9 gives 127 pixels.
    description.width = static_cast<int>(size.x);
    description.height = static_cast<int>(size.y);
    // An unknown fill name keeps the description's default fill, whereas an unknown shade name
    // becomes 0.
    description.fill = engine::PlaceholderArt::PaletteColor(fill).value_or(description.fill);
    description.shade = engine::PlaceholderArt::PaletteColor(shade).value_or(0);
    description.outlineWidth = outlineWidth;
    description.cornerRadius = cornerRadius;
    // Screens built at start-up but shown later (or never) draw their pictures only when first shown, and
    // equal pictures (a panel behind every view) are drawn once.
    return engine::Sprite::Create(
        engine::Engine::Current().Service<engine::SpriteLibrary>().SharedPicture(description));
}

engine::GameObject* CanvasBuild::Child(const char* name, engine::GameObject* parent)
{
    return engine::Engine::Current().CreateObject(name, parent);
}

// Reuses a rectangle the object already has. Anchors at the parent's two opposite corners with
// zero offsets make the edges follow the parent when it is resized.
engine::RectTransform* CanvasBuild::Stretch(engine::GameObject* object)
{
    auto* rect = object->GetOrAddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}

engine::RectTransform* CanvasBuild::Place(engine::GameObject* object, engine::Vec2 anchor, engine::Vec2 pivot,
                                          engine::Vec2 size, engine::Vec2 position)
{
    auto* rect = object->GetOrAddComponent<engine::RectTransform>();
    // Both anchors are the same point, so the size delta is the full size and does not grow with
    // the parent. With anchor and pivot both (1, 1), position (0, 0) lays the rectangle's corner
    // on the parent's matching corner.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::Text* CanvasBuild::Label(engine::GameObject* object, int fontSize, engine::Color color)
{
    // Adds a new text without looking for an existing one, unlike the rectangle functions, so call
    // this once per object. The caller still has to set the words.
    auto* text = object->AddComponent<engine::Text>();
    text->SetSupportRichText(false);
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
    text->SetVerticalOverflow(engine::Text::VerticalOverflow::Truncate);
    text->raycastTarget = false;
    return text;
}
