#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/Engine.h"
#include "presentation/kivo/IKivoSprite.h"
#include "presentation/kivo/KivoBaseAnimator.h"
#include "support/TestDriver.h"

namespace kivotest {

using Json = nlohmann::ordered_json;

// A layer renderer that records what the drawing hands it.
class FakeKivoSprite : public engine::Component, public IKivoSprite {
public:
    struct ColorCall {
        float a;
        engine::Color tint;
        float percent;
    };

    void SetOffset(engine::Vec2 value) override { offset = value; }
    void SetTransform(float a, float b, float c, float d, float x, float y, bool forced) override
    {
        matrix = {a, b, c, d};
        position = {x, y};
        lastForced = forced;
        ++transformCalls;
    }
    engine::Color GetColor() const override { return color; }
    void SetColor(float a, engine::Color tint, float percent) override
    {
        // Stands in for a renderer that shows what it was given.
        color.a = a;
        colorCalls.push_back({a, tint, percent});
    }
    void SetVisibility(bool value) override { visibility = value; }
    KivoSpriteColorMode GetColorMode() const override { return mode; }

    engine::Vec2 offset;
    KivoLayerMatrix matrix;
    engine::Vec2 position;
    bool lastForced = false;
    int transformCalls = 0;
    engine::Color color = engine::Color::White();
    std::vector<ColorCall> colorCalls;
    bool visibility = false;
    KivoSpriteColorMode mode = KivoSpriteColorMode::Normal;
    std::string item;
    int frame = -1;
};

// A layered animator whose layers draw into FakeKivoSprite recorders.
class RecordingAnimator : public KivoBaseAnimator {
public:
    IKivoSprite* SpriteForLayer(const KivoLayerData& layer) override
    {
        engine::GameObject* object = layer.layerObject.Get();
        return object != nullptr ? object->GetComponent<FakeKivoSprite>() : nullptr;
    }
    void AdjustLayerVisibility() override { ++visibilityPasses; }
    void UpdateSprite(IKivoSprite* sprite, const std::string& libraryItemName, int frameIndex) override
    {
        auto* fake = dynamic_cast<FakeKivoSprite*>(sprite);
        fake->item = libraryItemName;
        fake->frame = frameIndex;
    }
    IKivoSprite* CreateSpriteForLayer(engine::GameObject& layerObject) override
    {
        return layerObject.AddComponent<FakeKivoSprite>();
    }
    IKivoSprite* AssignLayerToSprite(const KivoLayerData&, IKivoSprite* sprite) override { return sprite; }
    KivoLayerData AssignSpriteToLayer(IKivoSprite*, KivoLayerData layer) override { return layer; }

    // The recorder of layer `index` of the current sequence.
    FakeKivoSprite* Layer(std::size_t index) const
    {
        engine::GameObject* object = currentSequence.layers.at(index).layerObject.Get();
        return object != nullptr ? object->GetComponent<FakeKivoSprite>() : nullptr;
    }
    engine::GameObject* LayerObject(std::size_t index) const
    {
        return currentSequence.layers.at(index).layerObject.Get();
    }

    int visibilityPasses = 0;
};

// A key frame showing `symbol` from sequence frame `frameIndex`, opaque, visible, unit scale at (0, 0).
inline Json Key(int frameIndex, int symbol = 1)
{
    return Json{{"frameIndex", frameIndex},
                {"id", symbol},
                {"loop", "single"},
                {"firstFrame", 0},
                {"alpha", 1},
                {"visible", true},
                {"x", 0},
                {"y", 0},
                {"scaleX", 1},
                {"scaleY", 1},
                {"skewX", 0},
                {"skewY", 0}};
}

// The same key frame easing to the next one along a curve with these y values.
inline Json TweenKey(int frameIndex, float y0, float y1, float y2, float y3, int symbol = 1)
{
    Json key = Key(frameIndex, symbol);
    key["tween"] = Json::array({Json{{"x", 0}, {"y", y0}}, Json{{"x", 0.33}, {"y", y1}},
                                Json{{"x", 0.66}, {"y", y2}}, Json{{"x", 1}, {"y", y3}}});
    return key;
}

inline Json Layer(const std::string& name, Json frames)
{
    return Json{{"name", name}, {"frames", std::move(frames)}};
}

inline Json Sequence(const std::string& name, float fps, int frames, Json layers)
{
    return Json{{"name", name}, {"fps", fps}, {"frames", frames}, {"layers", std::move(layers)}};
}

// A library item of `frames` frame images.
inline Json Item(int id, const std::string& name, int frames, float offsetX = 0, float offsetY = 0)
{
    return Json{{"id", id}, {"name", name}, {"frames", frames}, {"offsetX", offsetX}, {"offsetY", offsetY}};
}

inline Json Animation(Json library, Json sequences)
{
    return Json{{"library", std::move(library)}, {"sequences", std::move(sequences)}};
}

// A headless engine with helpers to import an animation into a recording animator.
class KivoTest : public testing::Test {
protected:
    engine::Engine& eng() { return driver.engine(); }

    // Imports the document into a new recording animator (its Awake already ran).
    template <class Animator = RecordingAnimator> Animator* Import(const Json& document, float offset = 0.01f)
    {
        engine::GameObject* object = eng().CreateObject("Animator");
        auto* animator = object->AddComponent<Animator>();
        animator->jsonText = document.dump();
        animator->Rebuild(offset);
        return animator;
    }

    tz::TestDriver driver;
};

} // namespace kivotest
