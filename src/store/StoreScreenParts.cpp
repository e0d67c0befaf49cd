/*
 * Cuts sprites out of the toolkit library's texture pages for canvas use, and wraps the
 * CanvasBuild steps that make child objects, rectangles and labels. Collection finds the art,
 * Sprite turns one entry of it into a canvas sprite, and Picture puts that on an object. TextChild
 * and ImageChild chain the smaller steps: child, rectangle, then content. Nothing is cached here,
 * so the current Engine and its sprite library must exist before the first sprite is asked for.
 */
#include "store/StoreScreenParts.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteDefinition.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/CanvasBuild.h"

std::shared_ptr<engine::SpriteCollection> StoreScreenParts::Collection(const char* name)
{
    return engine::Engine::Current().Service<engine::SpriteLibrary>().Collection(name);
}

std::shared_ptr<engine::Sprite> StoreScreenParts::Sprite(const std::string& name, const char* collection)
{
    auto art = Collection(collection);
    // Each step passes a failure on as -1 or null, so the single page check below covers a missing
    // collection, an unknown name, no definition and no texture. `d` is set whenever `page` is,
    // which makes its use further down valid.
    const int id = art ? art->GetSpriteIdByName(name) : -1;
    const engine::SpriteDefinition* d = id >= 0 ? art->Definition(id) : nullptr;
    std::shared_ptr<engine::Texture> page = d ? art->AcquireTexture(d->page) : nullptr;
    if (!page) {
        return nullptr;
    }
    // The page size turns the 0..1 texture coordinates into pixels. On a page 512 high, a sprite
    // whose yMax is 0.75 starts (1 - 0.75) * 512 = 128 pixels from the top.
    const float w = static_cast<float>(page->width());
    const float h = static_cast<float>(page->height());
    // Texture coordinates have v up; sprite rectangles are in pixels from the top-left.
    const engine::Rect pixels{d->uvRect.xMin() * w, (1.0f - d->uvRect.yMax()) * h, d->pixelSize.x,
                              d->pixelSize.y};
    // The sprite shares ownership of the page. Each call creates a new sprite, so two calls with
    // one name give two objects.
    return engine::Sprite::Create(page, pixels, {0.5f, 0.5f}, d->pixelsPerUnit);
}

engine::GameObject* StoreScreenParts::Child(const char* name, engine::GameObject* parent)
{
    return CanvasBuild::Child(name, parent);
}

engine::RectTransform* StoreScreenParts::Place(engine::GameObject* object, engine::Vec2 anchor,
                                               engine::Vec2 pivot, engine::Vec2 size, engine::Vec2 position)
{
    return CanvasBuild::Place(object, anchor, pivot, size, position);
}

engine::Image* StoreScreenParts::Picture(engine::GameObject* object, const std::string& sprite,
                                         bool catchesTouches)
{
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(Sprite(sprite));
    image->raycastTarget = catchesTouches;
    return image;
}

engine::Text* StoreScreenParts::Words(engine::GameObject* object, int fontSize, engine::Color color,
                                      engine::TextAnchor alignment)
{
    engine::Text* text = CanvasBuild::Label(object, fontSize, color);
    // Lets markup inside the string style parts of the label.
    text->SetSupportRichText(true);
    text->SetAlignment(alignment);
    return text;
}

engine::Text* StoreScreenParts::TextChild(const char* name, engine::GameObject* parent, engine::Vec2 anchor,
                                          engine::Vec2 pivot, engine::Vec2 size, engine::Vec2 position,
                                          int fontSize, engine::Color color, engine::TextAnchor alignment)
{
    engine::GameObject* object = Child(name, parent);
    Place(object, anchor, pivot, size, position);
    return Words(object, fontSize, color, alignment);
}

engine::Image* StoreScreenParts::ImageChild(const char* name, engine::GameObject* parent, engine::Vec2 anchor,
                                            engine::Vec2 size, engine::Vec2 position,
                                            const std::string& sprite)
{
    engine::GameObject* object = Child(name, parent);
    Place(object, anchor, {0.5f, 0.5f}, size, position);
    return Picture(object, sprite);
}
