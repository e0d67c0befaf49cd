#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine

// A two-colour store text: the text itself draws in the shadow colour and a copy laid over it, shifted by
// Offset, draws in the text's own colour. The copy follows the text's size and words after every frame.
class StoreTextShadow : public engine::Cloneable<StoreTextShadow> {
public:
    // Lets the star counter find the shadow of its canvas text.
    void Awake() override;
    // Builds (or takes) the copy and colours both texts.
    void Start() override;
    void LateUpdate() override;

    // Installs the star counter's look-up of a text's store shadow (once per app run is enough).
    static void InstallCounterLookUp();

    // The copy's offset from the text. The text itself moves down by its x (so the default moves it 2 down
    // and shows the copy 2 right and 3 up from it).
    engine::Vec2 Offset{2.0f, 3.0f};
    engine::Color ShadowColor{1.0f, 1.0f, 1.0f, 1.0f};
    // A copy prepared in the scene; a copy made at start is not stored here.
    engine::Handle<engine::GameObject> shadowPreset;

    engine::Color origColor;
    engine::Handle<engine::Text> tmp;
    engine::Handle<engine::Text> shadowTMP;
    engine::Handle<engine::RectTransform> tmpRT;
    engine::Handle<engine::RectTransform> shadowTMPRT;
};
