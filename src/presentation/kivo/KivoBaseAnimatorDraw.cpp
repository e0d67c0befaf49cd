/*
 * Draws the current sequence at the current sequence time. Draw refreshes the lookup tables, hands
 * the layers one by one to DrawLayer and ends with AdjustLayerVisibility. DrawLayer finds the key
 * frames on either side of the time, switches the layer object on or off, looks up the symbol,
 * eases between the two key frames and passes the result to the layer's IKivoSprite. The update
 * members are shared scratch space, so they describe one layer at a time and the next layer
 * overwrites them.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "presentation/kivo/KivoBaseAnimator.h"

using engine::Color;

namespace {

constexpr float DegreesToRadians = 0.017453292f;

// Linear per channel, alpha included. v is not clamped, so a curve that overshoots 1 carries the
// channels past the target colour.
Color EaseColor(Color from, Color to, float v)
{
    return Color(from.r + v * (to.r - from.r), from.g + v * (to.g - from.g), from.b + v * (to.b - from.b),
                 from.a + v * (to.a - from.a));
}

// Item frame shown `time` seconds into the sequence under key frame `a`.
int ItemFrame(const KivoFrameData& a, const KivoLibraryItemData& item, float time, float fps)
{
    const float frameTime = 1.0f / fps;
    int f = a.firstFrame;
    // Counts whole frames since the key frame. With firstFrame 2, a key frame at index 10, 20 fps
    // and time 0.63, since is 0.13, which is 2 whole steps, so f becomes 4.
    if (a.loop != KivoFrameLoopType::SingleFrame) {
        const float since = time - static_cast<float>(a.frameIndex) / fps;
        // Clamped before the cast: a time far from the key frame must not overflow the frame number.
        const float steps = std::floor(since / frameTime);
        f += steps > -1e7f ? static_cast<int>(std::min(steps, 1e7f)) : -10000000;
    }
    const int last = item.frames - 1;
    if (f > last) {
        if (a.loop == KivoFrameLoopType::PlayOnce) {
            f = last;
        } else if (a.loop == KivoFrameLoopType::Loop) {
            // Frame 7 of a 5-frame item wraps to frame 2.
            f %= item.frames;
        }
    }
    // A time before the key frame can make f negative, which ends as frame 0; a SingleFrame number
    // past the end is held at the last frame.
    return std::max(std::min(f, last), 0);
}

} // namespace

// Evaluates the cubic Bezier polynomial on y alone, with time as the curve parameter; the x values
// are not read. For y values 0, 0, 1, 1 and time 0.25 the result is 0.15625.
float KivoBaseAnimator::TweenCurveValue(const std::array<engine::Vec2, 4>& curve, float time)
{
    const float s = time;
    const float r = 1.0f - s;
    return r * r * r * curve[0].y + 3.0f * s * r * r * curve[1].y + 3.0f * s * s * r * curve[2].y +
           s * s * s * curve[3].y;
}

// The x axis turns by skewY and the y axis by skewX, the latter measured from a quarter turn. Zero
// skews therefore give a plain scale, and equal skews give a rotation: both at 90 with scale 1
// yield about (0, 1, -1, 0).
KivoLayerMatrix KivoBaseAnimator::MatrixFromProps(float scaleX, float scaleY, float skewX, float skewY)
{
    const float skewXRad = skewX * DegreesToRadians;
    const float skewYRad = skewY * DegreesToRadians;
    const float quarter = 90.0f * DegreesToRadians;
    KivoLayerMatrix m;
    m.mA = scaleX * std::cos(skewYRad);
    m.mB = scaleX * std::sin(skewYRad);
    m.mC = scaleY * std::cos(skewXRad + quarter);
    m.mD = scaleY * std::sin(skewXRad + quarter);
    return m;
}

void KivoBaseAnimator::Draw(bool forceDraw)
{
    engine::GameObject* own = gameObject();
    if (own == nullptr || !IsAlive() || IsDestroying() || own->IsDestroying()) {
        return;
    }
    // Must come before the layers, because DrawLayer finds its symbols through these tables.
    RestoreData();
    // DrawLayer divides by fps, so a sequence without a positive rate draws no layers.
    if (currentSequence.fps > 0.0f) {
        // Listeners and renderers never change the current sequence while it draws, but a layer
        // count taken up front keeps the walk bounded whatever happens.
        const std::size_t count = currentSequence.layers.size();
        for (std::size_t i = 0; i < count && i < currentSequence.layers.size(); ++i) {
            DrawLayer(currentSequence.layers[i], forceDraw);
        }
    }
    AdjustLayerVisibility();
}

void KivoBaseAnimator::DrawLayer(const KivoLayerData& layer, bool forceDraw)
{
    engine::GameObject* layerObject = layer.layerObject.Get();
    if (layerObject == nullptr || layer.frames.empty()) {
        return;
    }
    updateLayer = &layer;
    const float fps = currentSequence.fps;
    const float frameTime = 1.0f / fps;
    const float time = sequenceTime;

    // The key frame in effect and the one after it (the same one from the last key frame on).
    const std::size_t keyCount = layer.frames.size();
    std::size_t j = 0;
    // Stops at the first key frame whose successor is still ahead, or at the last one. With key
    // frames at 0, 10 and 20, 10 fps and time 1.5, it stops at j = 1, so a is frame 10 and b is
    // frame 20. A time before the first key frame also gives j = 0.
    for (;; ++j) {
        const std::size_t next = j + 1 < keyCount ? j + 1 : j;
        if (time < static_cast<float>(layer.frames[next].frameIndex) * frameTime || j + 1 >= keyCount) {
            break;
        }
    }
    const KivoFrameData& a = layer.frames[j];
    const KivoFrameData& b = layer.frames[j + 1 < keyCount ? j + 1 : j];
    updateFrameA = a;
    updateFrameB = b;

    const bool shown = GetLayerVisibility(layer.name);
    const bool placeholder = GetLayerPlaceholder(layer.name);
    // A hidden layer marked as a placeholder goes on: its object is made inactive below, yet its
    // renderer still receives the current frame, transform and colour. Symbol id 0 means the key
    // frame shows nothing.
    if ((!shown && !placeholder) || a.symbolID == 0) {
        layerObject->SetActive(false);
        return;
    }
    const KivoLibraryItemData* item = LibraryItem(a.symbolID);
    if (item == nullptr) {
        // A key frame naming a symbol the library lacks has nothing to show.
        if (reportedMissingSymbols.insert(a.symbolID).second) {
            engine::Log::Warning("Layer [" + layer.name + "] shows symbol " + std::to_string(a.symbolID) +
                                 ", which the library lacks; the layer is hidden");
        }
        layerObject->SetActive(false);
        return;
    }
    IKivoSprite* sprite = SpriteForLayer(layer);
    layerObject->SetActive(shown);
    if (sprite == nullptr) {
        return;
    }

    // Offsets and positions are kept in authoring pixels and divided by pixelsPerMeter only when
    // handed over: 50 pixels at 100 per unit become 0.5.
    sprite->SetOffset(item->offset / pixelsPerMeter);
    UpdateSprite(sprite, item->name, ItemFrame(a, *item, time, fps));

    // Key frame a's values stand as they are when there is no tween, after the last key frame, or
    // when either side has no symbol.
    updateX = a.x;
    updateY = a.y;
    updateScaleX = a.scaleX;
    updateScaleY = a.scaleY;
    updateSkewX = a.skewX;
    updateSkewY = a.skewY;
    updateAlpha = a.alpha;
    updateTintColor = a.tintColor;
    updateTintPercent = a.tintPercent;

    // The differing frame indices also keep bTime - aTime from being zero in the division below.
    if (a.frameIndex != b.frameIndex && a.tween && a.symbolID != 0 && b.symbolID != 0) {
        // Frame-by-frame mode drops the part of the time inside a frame: at 10 fps, 0.27 becomes
        // 0.2, so between key frames 0 and 10 s is 0.2 rather than 0.27.
        const float t0 = emulateFrameByFrame ? time - std::fmod(time, frameTime) : time;
        const float aTime = static_cast<float>(a.frameIndex) / fps;
        const float bTime = static_cast<float>(b.frameIndex) / fps;
        const float s = (t0 - aTime) / (bTime - aTime);
        const float v = TweenCurveValue(a.tweenCurve, s);
        updateX = a.x + v * (b.x - a.x);
        updateY = a.y + v * (b.y - a.y);
        updateScaleX = a.scaleX + v * (b.scaleX - a.scaleX);
        updateScaleY = a.scaleY + v * (b.scaleY - a.scaleY);
        updateSkewX = a.skewX + v * (b.skewX - a.skewX);
        updateSkewY = a.skewY + v * (b.skewY - a.skewY);
        updateAlpha = a.alpha + v * (b.alpha - a.alpha);
        updateTintColor = EaseColor(a.tintColor, b.tintColor, v);
        updateTintPercent = a.tintPercent + v * (b.tintPercent - a.tintPercent);
    }

    // Only the colour blend uses the clamped strength; the strength passed on replaces the key
    // frames' value unclamped.
    if (tint && GetLayerShouldTint(layer.name)) {
        const float k = engine::Clamp01(storedTintPercent);
        updateTintColor = EaseColor(updateTintColor, storedTintColor, k);
        updateTintPercent = storedTintPercent;
    }

    updateX /= pixelsPerMeter;
    updateY /= pixelsPerMeter;

    const KivoLayerMatrix m = MatrixFromProps(updateScaleX, updateScaleY, updateSkewX, updateSkewY);
    sprite->SetTransform(m.mA, m.mB, m.mC, m.mD, updateX, updateY, forceDraw);

    if (!a.tint && !b.tint && !tint) {
        updateTintColor = Color::White();
        updateTintPercent = 0.0f;
    }

    // The alpha always comes from the key frames: reading the renderer's alpha back and scaling it by
    // the animator's alpha again would fade the layer a little more on every draw.
    const KivoSpriteColorMode mode = sprite->GetColorMode();
    // In these modes the renderer's own colour is read and written back at full strength, so
    // key-frame and animator tints do not reach it.
    if (mode == KivoSpriteColorMode::OverrideColor || mode == KivoSpriteColorMode::OverrideColorAndAlpha) {
        updateTintColor = sprite->GetColor();
        updateTintPercent = 1.0f;
    }

    updateAlpha *= alpha;
    sprite->SetColor(updateAlpha, updateTintColor, updateTintPercent);
    // This flag comes from key frame a without easing and is separate from the object's active
    // state set above.
    sprite->SetVisibility(a.visible);
}
