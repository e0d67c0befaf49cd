/*
 * Shows one layer of a Kivo animation on a UI canvas by passing its matrix, offset, colour and
 * picture to the KivoImage on the same object. Setup has to run first: it fills the image handle,
 * and the setters leave the picture untouched while that handle is empty. SetOffset only records a
 * value, which the next SetTransform applies. Placement and picture choice are cached separately,
 * so a frame that repeats the last values does next to no work.
 */
#include "presentation/KivoCanvasSprite.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "presentation/KivoImage.h"

namespace {

// "<item>-0001" for frame 0: the 1-based frame number with at least four digits.
std::string FrameImageName(const std::string& item, int frameIndex)
{
    char digits[16];
    // Sixteen bytes hold any int in decimal with its terminator; the padding never cuts digits, so
    // frame 12344 gives "-12345".
    std::snprintf(digits, sizeof digits, "%04d", frameIndex + 1);
    return item + "-" + digits;
}

} // namespace

void KivoCanvasSprite::Setup()
{
    engine::GameObject* object = gameObject();
    object->GetOrAddComponent<engine::RectTransform>();
    spriteImage = object->GetOrAddComponent<KivoImage>();
}

void KivoCanvasSprite::SetOffset(engine::Vec2 value)
{
    // A layer switching to an item with another registration point must not keep the old one.
    if (value != storedOffset) {
        storedOffset = value;
        offsetChanged = true;
    }
}

void KivoCanvasSprite::SetTransform(float a, float b, float c, float d, float x, float y, bool forced)
{
    // The offset flag lets a new registration point through even when the matrix and position are
    // the same as last time; forced skips the comparison altogether.
    if (!forced && !offsetChanged && a == mA && b == mB && c == mC && d == mD && x == mX && y == mY) {
        return;
    }
    offsetChanged = false;
    mA = a;
    mB = b;
    mC = c;
    mD = d;
    mX = x;
    mY = y;
    if (KivoImage* image = spriteImage.Get()) {
        image->UpdateGeometry(mA, mB, mC, mD, mX, mY, storedOffset, forced);
    }
    engine::Transform* t = transform();
    // The layer data's y points down and the canvas y up, so y = 30 lands at local y -30. The z is
    // kept because the layer data has none.
    t->SetLocalPosition(engine::Vec3(mX, -mY, t->localPosition().z));
    if (KivoImage* image = spriteImage.Get()) {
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
    if (value == storedAlpha) {
        return;
    }
    storedAlpha = value;
    if (KivoImage* image = spriteImage.Get()) {
        image->SetAlpha(value);
    }
}

void KivoCanvasSprite::SetColor(float a, engine::Color tintColor, float tintPercent)
{
    // Goes through SetAlpha so that storedAlpha matches the colour written below; otherwise a
    // later SetAlpha could be skipped by mistake.
    SetAlpha(a);
    const float t = engine::Clamp01(tintPercent);
    if (KivoImage* image = spriteImage.Get()) {
        // Each channel moves from white towards the tint: red 0.2 at 0.5 gives 1 + (0.2 - 1) * 0.5
        // = 0.6, and 0 leaves the picture untinted.
        image->SetColor(engine::Color(1.0f + (tintColor.r - 1.0f) * t, 1.0f + (tintColor.g - 1.0f) * t,
                                      1.0f + (tintColor.b - 1.0f) * t, a));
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
    // A negative frame, an empty item name or an empty library keeps the picture now shown.
    if (frameIndex < 0 || libraryItemName.empty() || !librarySprites || librarySprites->empty()) {
        return;
    }
    if (!overrideName.empty() && libraryItemName == prevLibraryItemName && frameIndex == prevFrameIndex) {
        return;
    }
    std::string name = FrameImageName(libraryItemName, frameIndex);
    prevLibraryItemName = libraryItemName;
    prevFrameIndex = frameIndex;
    // The override stands in only for frames the library really has; any other frame keeps its own
    // name.
    if (!overrideName.empty() && SpriteExistsInLibrary(name, *librarySprites)) {
        name = overrideName;
    }
    // The library is compared as well as the name, since two libraries can use one name for
    // different pictures.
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
    overrideName = name;
    // Frame -1 asks for nothing: the override shows from the next frame change on.
    UpdateSprite(currentLibrarySprites, name, -1);
}

engine::Bounds KivoCanvasSprite::GetBounds() const
{
    if (KivoImage* image = spriteImage.Get()) {
        return image->GetBounds();
    }
    // Without an image the result is a box of no size at the object's position.
    const engine::Transform* t = transform();
    return engine::Bounds{t != nullptr ? t->position() : engine::Vec3(), engine::Vec3()};
}

engine::Vec2 KivoCanvasSprite::GetScale() const
{
    // Lengths are never negative, so mirroring is lost: a = 3, b = 4 and a = -3, b = 4 both give
    // 5.
    return {std::sqrt(mA * mA + mB * mB), std::sqrt(mC * mC + mD * mD)};
}

float KivoCanvasSprite::GetRotation() const
{
    // An upright layer has c = 0 and d = 1, where atan2 gives 90 degrees and the result is 0.
    return 90.0f - std::atan2(mD, mC) * 57.295776f;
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
    // The first entry of that name wins; a name the library lacks gives null.
    for (const KivoNamedSprite& entry : librarySprites) {
        if (entry.name == spriteName) {
            return entry.sprite;
        }
    }
    return nullptr;
}
