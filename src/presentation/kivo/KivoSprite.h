#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/toolkit/ToolkitSprite.h"
#include "presentation/kivo/IKivoSprite.h"
#include "presentation/kivo/KivoData.h"
#include "presentation/kivo/KivoFrameChoice.h"
#include "presentation/kivo/KivoLayerPlacement.h"

namespace engine {
class SpriteCollection;
}

// The world-sprite renderer of one layer of a KivoAnimator: a toolkit sprite whose frame images come from
// the animator's sprite collection and whose vertices, bounds and polygon colliders are placed through the
// layer's matrix around the library item's registration offset. Created on the layer object by the import.
class KivoSprite : public engine::Cloneable<KivoSprite, engine::ToolkitSprite>, public IKivoSprite {
public:
    using engine::Renderer::SetColor;

    // A changed offset is taken up by the next SetTransform, even when the matrix stays.
    void SetOffset(engine::Vec2 value) override;
    engine::Vec2 offset() const { return layer.offset; }
    void SetTransform(float mA, float mB, float mC, float mD, float mX, float mY, bool forced) override;
    engine::Color GetColor() const override { return color(); }
    void SetColor(float a, engine::Color tintColor, float tintPercent) override;
    void SetVisibility(bool isVisible) override;
    KivoSpriteColorMode GetColorMode() const override { return colorMode; }

    // Shows frame `frameIndex` (0-based) of a library item from `collection` ("<item>-0001" is frame 0),
    // or the override name when one is set and that frame image exists; switches only on a change.
    void UpdateSprite(const std::shared_ptr<engine::SpriteCollection>& collection,
                      const std::string& libraryItemName, int frameIndex);
    // A replacement frame image name, shown from the layer's next frame change on; "" for none.
    void SetOverrideSpriteName(const std::string& name);
    const std::string& overrideSpriteName() const { return frameChoice.overrideName; }
    // Sets the alpha, keeping red, green and blue.
    void SetKivoAlpha(float value);

    // Times the vertices were placed since creation (each transform change or frame image switch).
    int geometryBuildCount() const { return geometryBuilds; }

    KivoLayerData layerData;
    std::shared_ptr<engine::SpriteCollection> currentCollectionData;
    std::string currentSpriteName;
    KivoSpriteColorMode colorMode = KivoSpriteColorMode::Normal;

protected:
    void PlaceVertices(const engine::SpriteDefinition& definition,
                       std::vector<engine::Vec3>& out) const override;
    engine::Bounds LocalBounds() const override;
    void UpdateCollider() override;

private:
    // The vertex rule: a definition point relative to the registration offset through the matrix.
    engine::Vec2 PlacePoint(engine::Vec2 p) const;
    void RebuildVertices();

    KivoFrameChoice frameChoice;
    KivoLayerState layer;
    // Vertices placed for `placedFor`, reused by every draw until the geometry changes.
    std::vector<engine::Vec3> placed;
    const engine::SpriteDefinition* placedFor = nullptr;
    int geometryBuilds = 0;
};
