#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

// Fits a container of the more-apps panel to the screen's safe area: at the end of its first frame it
// moves the rectangle's edges in by the differences between the canvas's pixel rectangle and the safe
// area, in pixels.
class QuarvelMoreApps_SafeAreaUtil : public engine::Cloneable<QuarvelMoreApps_SafeAreaUtil> {
public:
    void Start() override;
    // Applies the safe area now.
    void Fit();

private:
    engine::Routine FitAtEndOfFrame();
};
