#pragma once

#include <memory>

#include "presentation/kivo/KivoBaseAnimator.h"

namespace engine {
class SpriteCollection;
}

class KivoSprite;

// A layered animation drawn as world sprites: one KivoSprite per layer object, every frame image taken
// from one sprite collection. Build it by setting jsonText and spriteCollectionData, then Rebuild.
class KivoAnimator : public KivoBaseAnimator {
public:
    IKivoSprite* SpriteForLayer(const KivoLayerData& layer) override;
    void AdjustLayerVisibility() override;
    void UpdateSprite(IKivoSprite* sprite, const std::string& libraryItemName, int frameIndex) override;
    void ResetSpriteOverrideNames() override;
    IKivoSprite* GetLayerSprite(const std::string& name) override;
    std::vector<IKivoSprite*> GetLayerSprites(const std::string& name) override;
    std::vector<IKivoSprite*> GetLayerSpritesContaining(const std::string& name) override;
    engine::Bounds GetCurrentBounds() override;
    IKivoSprite* CreateSpriteForLayer(engine::GameObject& layerObject) override;
    IKivoSprite* AssignLayerToSprite(const KivoLayerData& layer, IKivoSprite* sprite) override;
    KivoLayerData AssignSpriteToLayer(IKivoSprite* sprite, KivoLayerData layer) override;

    // The collection holding every frame image of the animation.
    std::shared_ptr<engine::SpriteCollection> spriteCollectionData;

private:
    // The KivoSprite on the layer object of each layer of the current sequence that `matches`.
    template <class Match> std::vector<IKivoSprite*> LayerSpritesWhere(Match matches) const;
};
