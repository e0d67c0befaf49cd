#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

class KivoSprite;
class KivoCanvasSprite;

// How a sequence plays.
enum class KivoLoopType {
    Once = 0,
    Loop = 1,
};

// How a key frame runs its library item's frame images while it lasts.
enum class KivoFrameLoopType {
    SingleFrame = 0,
    PlayOnce = 1,
    Loop = 2,
};

// One library item (symbol): a numbered series of frame images named "<name>-0001", "<name>-0002", ...
struct KivoLibraryItemData {
    int id = 0;
    std::string name;
    // Number of frame images (at least 1 once imported).
    int frames = 0;
    // Registration offset in authoring pixels (x right, y down).
    engine::Vec2 offset;
};

// A named sequence frame at which an event is raised.
struct KivoTriggerData {
    std::string name;
    int frameIndex = 0;
};

// One key frame of a layer: what the layer shows from sequence frame `frameIndex` on, and how.
struct KivoFrameData {
    // Library item shown from this key frame on; 0 shows nothing.
    int symbolID = 0;
    int frameIndex = 0;
    KivoFrameLoopType loop = KivoFrameLoopType::SingleFrame;
    // 0-based item frame shown when the key frame starts.
    int firstFrame = 0;
    float alpha = 0.0f;
    bool visible = false;
    // Position in authoring pixels, y down.
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    // Skew angles in degrees.
    float skewX = 0.0f;
    float skewY = 0.0f;
    bool tint = false;
    engine::Color tintColor = engine::Color::White();
    float tintPercent = 1.0f;
    // The layer eases from this key frame to the next along tweenCurve (only the y values count).
    bool tween = false;
    std::array<engine::Vec2, 4> tweenCurve{};
};

// One layer of one sequence. Layers at the same position in every sequence share one layer object.
struct KivoLayerData {
    std::string name;
    // Position of the layer in its sequence.
    int layerIndex = 0;
    // Key frames in time order.
    std::vector<KivoFrameData> frames;
    // The object that draws this layer; none for a layer without key frames.
    engine::Handle<engine::GameObject> layerObject;
    // The world-sprite renderer (world animators only).
    engine::Handle<KivoSprite> sprite;
    // The canvas renderer (canvas animators only).
    engine::Handle<KivoCanvasSprite> canvasSprite;
};

// One named sequence of an animation.
struct KivoSequenceData {
    std::string name;
    // Sequence frames per second (above 0 once imported).
    float fps = 0.0f;
    // Length in seconds: frames / fps.
    float duration = 0.0f;
    // Length in sequence frames (at least 1 once imported).
    int frames = 0;
    std::vector<KivoLayerData> layers;
    std::vector<KivoTriggerData> triggers;
};

namespace engine {
class Sprite;
}

// One frame image of a canvas animation's sprite list, found by its exact name ("arm-0001").
struct KivoNamedSprite {
    std::string name;
    std::shared_ptr<engine::Sprite> sprite;
};

// The frame images of a canvas animation, shared by the animator and its layer renderers.
using KivoLibrarySprites = std::vector<KivoNamedSprite>;
