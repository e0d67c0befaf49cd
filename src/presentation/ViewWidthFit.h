#pragma once

#include <string>

#include "engine/scene/Component.h"

// On a camera whose view was laid out for a 16:9 screen: on narrower screens (a 4:3 tablet) it raises the
// camera's half height until the view is as wide as the layout, so the whole layout shrinks alike instead
// of its left and right sides closing in over the middle. Screens of the layout's aspect and wider keep
// the laid-out half height. Follows changes of the camera's aspect every frame, before the camera anchors
// refit.
class ViewWidthFit : public engine::Cloneable<ViewWidthFit> {
public:
    // Takes the camera's half height as the laid-out one when none was set, and fits.
    void Awake() override;
    // Refits when the camera's aspect changed.
    void Update() override;
    // Sets the camera's half height for its aspect now.
    void Fit();
    // The half height that shows at least `baseHalfHeight` x 2 x `layoutAspect` wide at `aspect`.
    static float HalfHeightFor(float baseHalfHeight, float layoutAspect, float aspect);

    // The half height the view was laid out for, in world units; 0: the camera's own when it wakes.
    float baseHalfHeight = 0.0f;
    // Width over height of the screen the view was laid out for.
    float layoutAspect = 16.0f / 9.0f;

private:
    float fittedAspect = 0.0f;
};
