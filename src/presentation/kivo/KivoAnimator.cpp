/*
 * Binds the layered animator to KivoSprite renderers: it adds one to a layer object, links layer
 * data and renderer in both directions, and finds renderers by layer name. Name lookups and bounds
 * walk currentSequence and see its layers only, while visibility and override resets walk the
 * shared objects in `layers`. Sprites arrive as IKivoSprite and are cast back, so a renderer of
 * another type is passed over.
 */
#include "presentation/kivo/KivoAnimator.h"

#include "engine/scene/GameObject.h"
#include "presentation/kivo/KivoSprite.h"

IKivoSprite* KivoAnimator::SpriteForLayer(const KivoLayerData& layer)
{
    return layer.sprite.Get();
}

void KivoAnimator::AdjustLayerVisibility()
{
    for (const auto& handle : layers) {
        // Null for a slot kept empty because its layer had no key frames.
        if (engine::GameObject* object = handle.Get()) {
            if (auto* renderer = object->GetComponent<engine::Renderer>()) {
                renderer->SetEnabled(visible);
            }
        }
    }
}

void KivoAnimator::UpdateSprite(IKivoSprite* sprite, const std::string& libraryItemName, int frameIndex)
{
    if (auto* kivo = dynamic_cast<KivoSprite*>(sprite)) {
        kivo->UpdateSprite(spriteCollectionData, libraryItemName, frameIndex);
    }
}

void KivoAnimator::ResetSpriteOverrideNames()
{
    for (const auto& handle : layers) {
        if (engine::GameObject* object = handle.Get()) {
            for (KivoSprite* sprite : object->GetComponents<KivoSprite>()) {
                sprite->SetOverrideSpriteName("");
            }
        }
    }
}

// Results keep the layer order of the sequence.
template <class Match> std::vector<IKivoSprite*> KivoAnimator::LayerSpritesWhere(Match matches) const
{
    std::vector<IKivoSprite*> out;
    for (const KivoLayerData& layer : currentSequence.layers) {
        if (!matches(layer.name)) {
            continue;
        }
        // A layer without key frames has no object, so no renderer to hand out.
        if (engine::GameObject* object = layer.layerObject.Get()) {
            if (auto* sprite = object->GetComponent<KivoSprite>()) {
                out.push_back(sprite);
            }
        }
    }
    return out;
}

// The first layer with the name decides: if it has no object the result is null, even when a later
// layer shares the name.
IKivoSprite* KivoAnimator::GetLayerSprite(const std::string& name)
{
    for (const KivoLayerData& layer : currentSequence.layers) {
        if (layer.name == name) {
            engine::GameObject* object = layer.layerObject.Get();
            return object != nullptr ? object->GetComponent<KivoSprite>() : nullptr;
        }
    }
    return nullptr;
}

std::vector<IKivoSprite*> KivoAnimator::GetLayerSprites(const std::string& name)
{
    return LayerSpritesWhere([&name](const std::string& layerName) { return layerName == name; });
}

std::vector<IKivoSprite*> KivoAnimator::GetLayerSpritesContaining(const std::string& name)
{
    // Matches anywhere in the name: "arm" finds both "left_arm" and "armour".
    return LayerSpritesWhere(
        [&name](const std::string& layerName) { return layerName.find(name) != std::string::npos; });
}

engine::Bounds KivoAnimator::GetCurrentBounds()
{
    // Starts as a point at the animator's position, so the box includes that point and has no size
    // when no layer is active.
    engine::Bounds box{transform()->position(), engine::Vec3()};
    for (const KivoLayerData& layer : currentSequence.layers) {
        engine::GameObject* object = layer.layerObject.Get();
        if (object == nullptr || !object->activeInHierarchy()) {
            continue;
        }
        if (auto* sprite = object->GetComponent<KivoSprite>()) {
            const engine::Bounds world = sprite->WorldBounds();
            box.Encapsulate(world.min());
            box.Encapsulate(world.max());
        }
    }
    return box;
}

IKivoSprite* KivoAnimator::CreateSpriteForLayer(engine::GameObject& layerObject)
{
    return layerObject.AddComponent<KivoSprite>();
}

IKivoSprite* KivoAnimator::AssignLayerToSprite(const KivoLayerData& layer, IKivoSprite* sprite)
{
    if (auto* kivo = dynamic_cast<KivoSprite*>(sprite)) {
        // Sequences share layer objects, so during setup the layer of the last sequence linked is
        // the one that stays here.
        kivo->layerData = layer;
    }
    return sprite;
}

KivoLayerData KivoAnimator::AssignSpriteToLayer(IKivoSprite* sprite, KivoLayerData layer)
{
    // Null or a renderer of another type leaves the layer without a sprite.
    layer.sprite = dynamic_cast<KivoSprite*>(sprite);
    return layer;
}
