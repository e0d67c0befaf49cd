#pragma once

#include <memory>

#include "presentation/kivo/KivoBaseAnimator.h"

// A layered animation drawn on the canvas UI: one KivoCanvasSprite (with its KivoImage) per layer object,
// every frame image taken from one list of named sprites. Layers are not separated in depth; the canvas
// draws them in sibling order. Build it by setting jsonText and librarySprites, then Rebuild.
class KivoCanvasAnimator : public KivoBaseAnimator {
public:
    // Imports with no depth step between layers.
    void Rebuild() override;
    IKivoSprite* SpriteForLayer(const KivoLayerData& layer) override;
    void AdjustLayerVisibility() override;
    void UpdateSprite(IKivoSprite* sprite, const std::string& libraryItemName, int frameIndex) override;
    void ResetSpriteOverrideNames() override;
    IKivoSprite* GetLayerSprite(const std::string& name) override;
    std::vector<IKivoSprite*> GetLayerSprites(const std::string& name) override;
    std::vector<IKivoSprite*> GetLayerSpritesContaining(const std::string& name) override;
    // World bounds of the images of the active layers; the first call forces a draw.
    engine::Bounds GetCurrentBounds() override;
    // The base layer object with a rectangle, first among its siblings.
    engine::GameObject* SetupLayerObject(const std::string& objectName) override;
    IKivoSprite* CreateSpriteForLayer(engine::GameObject& layerObject) override;
    IKivoSprite* AssignLayerToSprite(const KivoLayerData& layer, IKivoSprite* sprite) override;
    KivoLayerData AssignSpriteToLayer(IKivoSprite* sprite, KivoLayerData layer) override;

    // Every frame image of the animation.
    std::shared_ptr<const KivoLibrarySprites> librarySprites;
    bool boundsHaveBeenFound = false;

private:
    template <class Match> std::vector<IKivoSprite*> LayerSpritesWhere(Match matches) const;
};
