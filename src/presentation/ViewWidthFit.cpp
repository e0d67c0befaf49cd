/*
 * Derives the camera's half height from the laid-out one and the aspect; Fit remembers the aspect
 * it used, and Update refits only when that differs.
 */
#include "presentation/ViewWidthFit.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

void ViewWidthFit::Awake()
{
    Fit();
}

void ViewWidthFit::Update()
{
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera != nullptr && camera->aspect() != fittedAspect) {
        Fit();
    }
}

void ViewWidthFit::Fit()
{
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera == nullptr) {
        return;
    }
    // Kept after the first fit, so later fits never build on an enlarged height.
    if (baseHalfHeight <= 0.0f) {
        baseHalfHeight = camera->baseOrthographicSize();
    }
    fittedAspect = camera->aspect();
    camera->SetOrthographicSize(HalfHeightFor(baseHalfHeight, layoutAspect, fittedAspect));
}

float ViewWidthFit::HalfHeightFor(float baseHalfHeight, float layoutAspect, float aspect)
{
    // A zero-height screen gives no aspect to fit to.
    if (aspect <= 0.0f || layoutAspect <= 0.0f) {
        return baseHalfHeight;
    }
    // Half height 5 laid out for 16:9 becomes 6.67 at 4:3; at 2:1 the formula gives 4.44, so 5
    // stays.
    return std::max(baseHalfHeight, baseHalfHeight * layoutAspect / aspect);
}
