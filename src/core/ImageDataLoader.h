#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
class Texture;
} // namespace engine

// One picture an ImageDataLoader can show: raw-bytes resources (PNG or JPEG) of the full picture and
// of an optional lighter variant, and the scale to show it at. Set up in the scene.
struct ImageDataEntry {
    // Resource path of the full picture ("" when absent).
    std::string imageBytes;
    // Local scale (x, y) at which the picture is shown.
    engine::Vec2 imageScale{1.0f, 1.0f};
    // Resource path of the lighter variant ("" when absent).
    std::string imageBytesLowRes;
    // Factor on imageScale when the lighter variant is shown.
    float lowResUpscale = 1.0f;

    // The full picture's name, or "NULL".
    std::string name() const { return imageBytes.empty() ? "NULL" : imageBytes; }
    // The lighter variant's name, or "NULL_LOWRES".
    std::string name_lowres() const { return imageBytesLowRes.empty() ? "NULL_LOWRES" : imageBytesLowRes; }
};

// Shows one of several embedded pictures on its object's sprite renderer, with the lighter variants on
// small screens (or in low-resolution mode). Needs a SpriteRenderer on its object.
class ImageDataLoader : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // Shows entry `index`; an index out of range or already shown changes nothing, and a picture that
    // cannot be decoded leaves the old one (logged).
    void SetImage(int index);
    // Decodes one raw-bytes resource into a texture; none for an absent, empty or unreadable resource.
    static std::shared_ptr<engine::Texture> LoadFromBytes(const std::string& path);
    // Drops the shown sprite and its texture and clears the renderer.
    void DestroySprite();

    std::vector<ImageDataEntry> imageEntries;
    int startImage = 0;
    // Take the start index from the current hill.
    bool setByCurrentWorld = false;
    // Mirror the picture horizontally.
    bool flipX = false;
    // Index now shown (-1: none).
    int curImage = -1;
    // Low-resolution mode, decided when the object is created.
    bool lowRes = false;

private:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
};
