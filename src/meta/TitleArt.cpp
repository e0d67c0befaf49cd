/*
 * Builds the title's objects in layers: Sprite and Text both start from Object, and Button puts a
 * collider, an optional label and a tappable item on a Sprite. Sprite looks the collection up
 * through the current engine at each call, so an engine with a sprite library must exist first.
 * Nothing is cached between calls; callers get the new component back and reach its object through
 * gameObject().
 */
#include "meta/TitleArt.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "presentation/TextBoxLocalizer.h"

namespace {

// A label sits this far in front of the sprite it is written on.
constexpr float LabelDepth = -1.0f;
// Height of a button label, world units.
constexpr float ButtonLabelSize = 46.0f;

} // namespace

std::shared_ptr<engine::SpriteCollection> TitleArt::Collection()
{
    return engine::Engine::Current().Service<engine::SpriteLibrary>().Collection("Title");
}

engine::GameObject* TitleArt::Object(const std::string& name, engine::GameObject* parent,
                                     engine::Vec3 position)
{
    engine::GameObject* object = engine::Engine::Current().CreateObject(name, parent);
    object->transform()->SetLocalPosition(position);
    return object;
}

engine::ToolkitSprite* TitleArt::Sprite(const std::string& name, engine::GameObject* parent,
                                        const std::string& sprite, engine::Vec3 position)
{
    auto* renderer = Object(name, parent, position)->AddComponent<engine::ToolkitSprite>();
    renderer->SetSprite(Collection(), sprite);
    return renderer;
}

engine::TextMesh* TitleArt::Text(const std::string& name, engine::GameObject* parent, const std::string& key,
                                 engine::Vec3 position, float size, engine::Color color)
{
    engine::GameObject* object = Object(name, parent, position);
    auto* text = object->AddComponent<engine::TextMesh>();
    // The size becomes a font scale: 46 units give 46 * 100 / 32 = 143.75.
    const float scale = size * TextScalePerUnit;
    text->SetScale({scale, scale});
    text->SetColor(color);
    // With an empty key no localizer is attached, so the caller sets the text or adds its own
    // localizer.
    if (!key.empty()) {
        auto* localizer = object->AddComponent<TextBoxLocalizer>();
        localizer->localizationKey = key;
    }
    return text;
}

engine::TappableItem* TitleArt::Button(const std::string& name, engine::GameObject* parent,
                                       const std::string& sprite, engine::Vec3 position,
                                       const std::string& labelKey, float labelScale)
{
    engine::ToolkitSprite* art = Sprite(name, parent, sprite, position);
    engine::GameObject* object = art->gameObject();
    object->AddComponent<engine::TapCollider>();
    if (!labelKey.empty()) {
        engine::TextMesh* label = Text("Label", object, labelKey, {0.0f, 0.0f, LabelDepth}, ButtonLabelSize,
                                       engine::Color::White());
        // This scales the label's transform, on top of the font scale that Text has set; at 1 the
        // transform stays as created.
        if (labelScale != 1.0f) {
            label->transform()->SetLocalScale({labelScale, labelScale, 1.0f});
        }
    }
    return object->AddComponent<engine::TappableItem>();
}

void TitleArt::Blocker(engine::GameObject* object)
{
    // A collider without a TappableItem: the object takes the touch but has no click to raise.
    object->AddComponent<engine::TapCollider>();
}

void TitleArt::SetLocalY(engine::Transform* transform, float y)
{
    if (transform == nullptr) {
        return;
    }
    // The whole position is read and written back so that x and z survive.
    engine::Vec3 position = transform->localPosition();
    position.y = y;
    transform->SetLocalPosition(position);
}
