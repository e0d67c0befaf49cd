#pragma once

#include <memory>
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "presentation/kivo/IKivoSprite.h"
#include "presentation/kivo/KivoData.h"
#include "presentation/kivo/KivoFrameChoice.h"
#include "presentation/kivo/KivoLayerPlacement.h"

class KivoImage;

// The canvas renderer of one layer of a KivoCanvasAnimator: picks the layer's frame image from the
// animator's sprite list and hands matrix, colour and visibility to its KivoImage. Created on the layer
// object by the import, which calls Setup.
class KivoCanvasSprite : public engine::Cloneable<KivoCanvasSprite>, public IKivoSprite {
public:
    // Adds the KivoImage that draws the layer to the same object.
    void Setup();

    // A changed offset is taken up by the next SetTransform, even when the matrix stays.
    void SetOffset(engine::Vec2 value) override;
    engine::Vec2 offset() const { return layer.offset; }
    void SetTransform(float mA, float mB, float mC, float mD, float mX, float mY, bool forced) override;
    // The image's colour, or white without an image.
    engine::Color GetColor() const override;
    void SetColor(float a, engine::Color tintColor, float tintPercent) override;
    void SetVisibility(bool isVisible) override;
    KivoSpriteColorMode GetColorMode() const override { return colorMode; }

    // Shows frame `frameIndex` (0-based) of a library item from `librarySprites` ("<item>-0001" is frame 0),
    // or the override name when one is set and that frame image exists; switches only on a change. A name
    // the list lacks leaves the image without a sprite.
    void UpdateSprite(const std::shared_ptr<const KivoLibrarySprites>& librarySprites,
                      const std::string& libraryItemName, int frameIndex);
    // A replacement frame image name, shown from the layer's next frame change on; "" for none.
    void SetOverrideSpriteName(const std::string& name);
    const std::string& overrideSpriteName() const { return frameChoice.overrideName; }
    // Sets the image's alpha, keeping red, green and blue.
    void SetAlpha(float value);
    // World bounds of the image (a point at the object without one).
    engine::Bounds GetBounds() const;

    // True when a sprite of the list has exactly that name.
    static bool SpriteExistsInLibrary(const std::string& spriteName,
                                      const KivoLibrarySprites& librarySprites);
    // The first sprite of the list with exactly that name, or null.
    static std::shared_ptr<engine::Sprite> SpriteFromLibrary(const std::string& spriteName,
                                                             const KivoLibrarySprites& librarySprites);

    KivoLayerData layerData;
    std::shared_ptr<const KivoLibrarySprites> currentLibrarySprites;
    std::string currentSpriteName;
    KivoSpriteColorMode colorMode = KivoSpriteColorMode::Normal;
    engine::Handle<KivoImage> spriteImage;

private:
    KivoFrameChoice frameChoice;
    KivoLayerState layer;
};
