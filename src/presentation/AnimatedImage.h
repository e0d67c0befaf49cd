#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
} // namespace engine

// A flip-book for a canvas image on the same object: a list of sprites at a whole-number frame rate,
// optionally looping, with an optional cover rectangle that follows the image and shows from the fourth
// frame on. It stops stepping while its canvas group is fully transparent.
class AnimatedImage : public engine::Cloneable<AnimatedImage> {
public:
    // Finds the image, its rectangle and canvas group, hides the cover and plays when AutoPlay is set.
    void Start() override;
    // Moves the cover with the image and steps the frames.
    void Update() override;

    // Starts from the first sprite, shown at once at its native size.
    void Play();
    // Stops stepping; the image keeps its sprite.
    void Stop() { isPlaying = false; }
    // Seconds one pass over the sprites takes (0 when the rate is 0 or less).
    float GetDuration() const;

    // Settings.
    bool AutoPlay = false;
    bool Loop = false;
    bool IgnoreNativeSize = false;
    int FPS = 24;
    std::vector<std::shared_ptr<engine::Sprite>> Sprites;
    engine::Handle<engine::RectTransform> Cover;

    // Run-time state.
    engine::Handle<engine::Image> AnimImage;
    int currSprite = 0;
    // Seconds per frame (1 / FPS); 0 never advances.
    float animFPS = 0.0f;
    float animTimer = 0.0f;
    engine::Handle<engine::CanvasGroup> parentCanvasGroup;
    engine::Handle<engine::RectTransform> rt;
    bool isPlaying = false;

private:
    void Show(int index, bool nativeSize);
};
