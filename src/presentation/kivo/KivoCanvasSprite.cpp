/*
 * Turns the per-frame calls for one layer into changes on its KivoImage, skipping work when
 * nothing differs. Placement, offset and alpha are compared in KivoLayerState, the frame image
 * name is chosen by KivoFrameChoice, and only accepted values go on to the image. Setup has to run
 * first, because without an image the setters keep their state but show nothing.
 */
#include "presentation/kivo/KivoCanvasSprite.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "presentation/kivo/KivoImage.h"
#include "presentation/kivo/KivoUtils.h"

void KivoCanvasSprite::Setup()
{
    engine::GameObject* object = gameObject();
    object->GetOrAddComponent<engine::RectTransform>();
    spriteImage = object->GetOrAddComponent<KivoImage>();
}

void KivoCanvasSprite::SetOffset(engine::Vec2 value)
{
    layer.SetOffset(value);
}

void KivoCanvasSprite::SetTransform(float a, float b, float c, float d, float x, float y, bool forced)
{
    // A pending offset change passes this check even with an equal matrix, so SetOffset must come
    // before SetTransform to count in the same frame.
    if (!layer.TakePlacement(KivoLayerPlacement{a, b, c, d, x, y}, forced)) {
        return;
    }
    if (KivoImage* image = spriteImage.Get()) {
        const KivoLayerPlacement& p = layer.placement;
        image->UpdateGeometry(p.a, p.b, p.c, p.d, p.x, p.y, layer.offset, forced);
    }
    layer.PlaceObject(*transform());
    if (KivoImage* image = spriteImage.Get()) {
        // UpdateGeometry measured the bounds while the object was still at its old position, so
        // they are taken again after the move.
        image->AdjustBounds();
    }
}

engine::Color KivoCanvasSprite::GetColor() const
{
    const KivoImage* image = spriteImage.Get();
    return image != nullptr ? image->color() : engine::Color::White();
}

void KivoCanvasSprite::SetAlpha(float value)
{
    if (!layer.TakeAlpha(value)) {
        return;
    }
    if (KivoImage* image = spriteImage.Get()) {
        image->SetAlpha(value);
    }
}

void KivoCanvasSprite::SetColor(float a, engine::Color tintColor, float tintPercent)
{
    // Going through SetAlpha keeps the remembered alpha current, so a later SetAlpha with the same
    // value is skipped. The colour below is set regardless, since the tint can change while alpha
    // stays.
    SetAlpha(a);
    if (KivoImage* image = spriteImage.Get()) {
        image->SetColor(KivoUtils::TintColor(tintColor, tintPercent, a));
    }
}

void KivoCanvasSprite::SetVisibility(bool isVisible)
{
    if (KivoImage* image = spriteImage.Get()) {
        image->SetEnabled(isVisible);
    }
}

void KivoCanvasSprite::UpdateSprite(const std::shared_ptr<const KivoLibrarySprites>& librarySprites,
                                    const std::string& libraryItemName, int frameIndex)
{
    // Requests that name no frame leave the current image and the remembered frame untouched.
    if (frameIndex < 0 || libraryItemName.empty() || !librarySprites || librarySprites->empty()) {
        return;
    }
    const std::optional<std::string> picked =
        frameChoice.Pick(libraryItemName, frameIndex, [&](const std::string& candidate) {
            // The candidate is the layer's own frame name, such as "arm-0005" for frame 4 of
            // "arm", not the override.
            return SpriteExistsInLibrary(candidate, *librarySprites);
        });
    if (!picked) {
        return;
    }
    const std::string& name = *picked;
    // Lists are compared by pointer, so another list with the same names still refreshes the
    // image. With an override held over several frames the name stays equal and nothing is
    // reassigned.
    if (librarySprites != currentLibrarySprites || name != currentSpriteName) {
        currentLibrarySprites = librarySprites;
        currentSpriteName = name;
        if (KivoImage* image = spriteImage.Get()) {
            image->SetSprite(SpriteFromLibrary(name, *librarySprites));
            // Frames of one item may differ in size; the rectangle follows the picture.
            image->SetNativeSize();
        }
    }
}

void KivoCanvasSprite::SetOverrideSpriteName(const std::string& name)
{
    frameChoice.overrideName = name;
    // Frame -1 asks for nothing: the override shows from the next frame change on.
    UpdateSprite(currentLibrarySprites, name, -1);
}

engine::Bounds KivoCanvasSprite::GetBounds() const
{
    if (KivoImage* image = spriteImage.Get()) {
        return image->GetBounds();
    }
    const engine::Transform* t = transform();
    // A zero-size box at the object's position stands in for the missing image.
    return engine::Bounds{t != nullptr ? t->position() : engine::Vec3(), engine::Vec3()};
}

bool KivoCanvasSprite::SpriteExistsInLibrary(const std::string& spriteName,
                                             const KivoLibrarySprites& librarySprites)
{
    for (const KivoNamedSprite& entry : librarySprites) {
        if (entry.name == spriteName) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<engine::Sprite> KivoCanvasSprite::SpriteFromLibrary(const std::string& spriteName,
                                                                    const KivoLibrarySprites& librarySprites)
{
    // Linear search; among entries with the same name the first one wins.
    for (const KivoNamedSprite& entry : librarySprites) {
        if (entry.name == spriteName) {
            return entry.sprite;
        }
    }
    return nullptr;
}
