/*
 * Supplies the canvas-specific steps of an animation whose import and drawing run through the base
 * class: making layer objects, giving each a KivoCanvasSprite, linking layer and sprite in both
 * directions, and passing frame images on. Lookups by layer name and the bounds read the current
 * sequence, while visibility and override resets walk the list of layer objects. Handles may be
 * empty, so the loops skip a layer whose object or renderer is gone.
 */
#include "presentation/kivo/KivoCanvasAnimator.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/kivo/KivoCanvasSprite.h"
#include "presentation/kivo/KivoImage.h"

void KivoCanvasAnimator::Rebuild()
{
    layerOffset = 0.0f;
    KivoBaseAnimator::Rebuild(0.0f);
}

// Reads back the handle that AssignSpriteToLayer stored; null when that call was given no canvas
// sprite.
IKivoSprite* KivoCanvasAnimator::SpriteForLayer(const KivoLayerData& layer)
{
    return layer.canvasSprite.Get();
}

void KivoCanvasAnimator::AdjustLayerVisibility()
{
    for (const auto& handle : layers) {
        if (engine::GameObject* object = handle.Get()) {
            if (auto* canvasSprite = object->GetComponent<KivoCanvasSprite>()) {
                if (KivoImage* image = canvasSprite->spriteImage.Get()) {
                    // This switches the image, not the object, so a hidden layer stays active and
                    // still counts in GetCurrentBounds.
                    image->SetEnabled(visible);
                }
            }
        }
    }
}

void KivoCanvasAnimator::UpdateSprite(IKivoSprite* sprite, const std::string& libraryItemName, int frameIndex)
{
    // A null sprite or one of another renderer type fails the cast and is ignored.
    if (auto* canvasSprite = dynamic_cast<KivoCanvasSprite*>(sprite)) {
        canvasSprite->UpdateSprite(librarySprites, libraryItemName, frameIndex);
    }
}

void KivoCanvasAnimator::ResetSpriteOverrideNames()
{
    for (const auto& handle : layers) {
        if (engine::GameObject* object = handle.Get()) {
            for (KivoCanvasSprite* sprite : object->GetComponents<KivoCanvasSprite>()) {
                // Clearing the name redraws nothing by itself; the layer's own frame image returns
                // with its next UpdateSprite, even for an unchanged frame.
                sprite->SetOverrideSpriteName("");
            }
        }
    }
}

// Results follow layer order, and several layers with the same name each add their sprite.
template <class Match> std::vector<IKivoSprite*> KivoCanvasAnimator::LayerSpritesWhere(Match matches) const
{
    std::vector<IKivoSprite*> out;
    for (const KivoLayerData& layer : currentSequence.layers) {
        if (!matches(layer.name)) {
            continue;
        }
        // A layer without key frames has no object, so no renderer to hand out.
        if (engine::GameObject* object = layer.layerObject.Get()) {
            if (auto* sprite = object->GetComponent<KivoCanvasSprite>()) {
                out.push_back(sprite);
            }
        }
    }
    return out;
}

IKivoSprite* KivoCanvasAnimator::GetLayerSprite(const std::string& name)
{
    for (const KivoLayerData& layer : currentSequence.layers) {
        if (layer.name == name) {
            engine::GameObject* object = layer.layerObject.Get();
            // The first layer with the name decides: if it has no object the result is null, and
            // later layers of that name are not tried.
            return object != nullptr ? object->GetComponent<KivoCanvasSprite>() : nullptr;
        }
    }
    return nullptr;
}

std::vector<IKivoSprite*> KivoCanvasAnimator::GetLayerSprites(const std::string& name)
{
    return LayerSpritesWhere([&name](const std::string& layerName) { return layerName == name; });
}

std::vector<IKivoSprite*> KivoCanvasAnimator::GetLayerSpritesContaining(const std::string& name)
{
    return LayerSpritesWhere(
        [&name](const std::string& layerName) { return layerName.find(name) != std::string::npos; });
}

engine::Bounds KivoCanvasAnimator::GetCurrentBounds()
{
    if (!boundsHaveBeenFound) {
        // Placements and images may not have been applied yet, so a forced draw comes before the
        // first measurement.
        Draw(true);
    }
    engine::Bounds box{};
    bool first = true;
    for (const KivoLayerData& layer : currentSequence.layers) {
        engine::GameObject* object = layer.layerObject.Get();
        if (object == nullptr || !object->activeSelf()) {
            continue;
        }
        auto* canvasSprite = object->GetComponent<KivoCanvasSprite>();
        KivoImage* image = canvasSprite != nullptr ? canvasSprite->spriteImage.Get() : nullptr;
        if (image == nullptr) {
            continue;
        }
        const engine::Bounds b = image->GetBounds();
        // The first image replaces the default box instead of extending it, so the default value
        // never widens the result. With no measurable layer the default box is returned.
        if (first) {
            box = b;
            first = false;
        } else {
            // Adding both extreme corners is enough to take in the whole axis-aligned box.
            box.Encapsulate(b.min());
            box.Encapsulate(b.max());
        }
    }
    boundsHaveBeenFound = true;
    return box;
}

engine::GameObject* KivoCanvasAnimator::SetupLayerObject(const std::string& objectName)
{
    engine::GameObject* object = KivoBaseAnimator::SetupLayerObject(objectName);
    object->GetOrAddComponent<engine::RectTransform>();
    // Each new object goes in front of those set up earlier in sibling order: setting up A, B, C
    // leaves C, B, A, so A is drawn last, on top.
    object->transform()->SetAsFirstSibling();
    return object;
}

IKivoSprite* KivoCanvasAnimator::CreateSpriteForLayer(engine::GameObject& layerObject)
{
    auto* sprite = layerObject.AddComponent<KivoCanvasSprite>();
    sprite->Setup();
    return sprite;
}

IKivoSprite* KivoCanvasAnimator::AssignLayerToSprite(const KivoLayerData& layer, IKivoSprite* sprite)
{
    if (auto* canvasSprite = dynamic_cast<KivoCanvasSprite*>(sprite)) {
        // This is a copy, so later changes to the animator's layer do not reach the sprite.
        canvasSprite->layerData = layer;
    }
    return sprite;
}

KivoLayerData KivoCanvasAnimator::AssignSpriteToLayer(IKivoSprite* sprite, KivoLayerData layer)
{
    // The layer came in by value; the link exists only in the returned copy, which the caller must
    // store.
    layer.canvasSprite = dynamic_cast<KivoCanvasSprite*>(sprite);
    return layer;
}
