#pragma once

#include <string>

#include "engine/scene/Component.h"

// On a canvas whose scaler maps a reference resolution onto the screen: matches the reference height on
// screens as wide as the reference or wider, and the reference width on narrower ones (a 4:3 tablet), so
// the whole layout stays on the screen and keeps its proportions instead of its sides closing in. Refits
// every frame, before the canvas lays out.
class CanvasWidthFit : public engine::Cloneable<CanvasWidthFit> {
public:
    void Awake() override;
    void Update() override;
    // Sets the scaler's match for the current screen now.
    void Fit();
    // The scaler's match (0 = width, 1 = height) for a screen of this aspect and a reference of that one.
    static float MatchFor(float screenAspect, float referenceAspect);
};
