/*
 * Turns the screen's aspect into a sideways pixel offset on a camera anchor. Awake and Update read
 * the screen through AspectFit, the setters change one input each, and both paths end in
 * SetBumper, which works from the stored ratios and screen width.
 */
#include "presentation/AspectBumper.h"

#include "engine/toolkit/CameraAnchor.h"
#include "presentation/AspectFit.h"

bool AspectBumper::bumperEnabled = true;

void AspectBumper::Awake()
{
    if (!bumperEnabled) {
        SetEnabled(false);
        return;
    }
    anchor = GetComponent<engine::CameraAnchor>();
    UpdateScreenRatio();
}

void AspectBumper::Update()
{
    if (!bumperEnabled) {
        SetEnabled(false);
        return;
    }
    if (AspectFit::ScreenChanged(autoRefitToScreen, curScreenWidth, curScreenHeight)) {
        UpdateScreenRatio();
    }
}

void AspectBumper::SetAspectRatio(engine::Vec2 ratio)
{
    aspectRatio = ratio;
    UpdateRatioCalc();
}

void AspectBumper::SetMaxAspectRatio(engine::Vec2 ratio)
{
    maxOffsetAspectRatio = ratio;
    UpdateRatioCalc();
}

void AspectBumper::SetAspectRatioToScreen()
{
    aspectRatio = engine::Vec2(screenRatioCalc, 1.0f);
    ratioCalc = screenRatioCalc;
    SetBumper();
}

void AspectBumper::SetMaxAspectRatioToScreen()
{
    maxOffsetAspectRatio = engine::Vec2(screenRatioCalc, 1.0f);
    maxRatioCalc = screenRatioCalc;
    SetBumper();
}

void AspectBumper::SetOffsetPercent(float percent)
{
    offsetPercent = percent;
    SetBumper();
}

void AspectBumper::UpdateScreenRatio()
{
    const std::optional<float> screen =
        AspectFit::ReadScreen(curScreenWidth, curScreenHeight, "AspectBumper", "aspect bumper");
    if (!screen) {
        return;
    }
    screenRatioCalc = *screen;
    UpdateRatioCalc();
}

void AspectBumper::UpdateRatioCalc()
{
    const std::optional<float> desired = AspectFit::CheckedRatio(aspectRatio, "desired", "aspect bumper");
    if (!desired) {
        return;
    }
    // Both ratios are checked before either is stored, so a bad one leaves the previous pair and
    // the offset in force.
    const std::optional<float> maximum =
        AspectFit::CheckedRatio(maxOffsetAspectRatio, "maximum", "aspect bumper");
    if (!maximum) {
        return;
    }
    ratioCalc = *desired;
    maxRatioCalc = *maximum;
    SetBumper();
}

void AspectBumper::SetBumper()
{
    offset = 0.0f;
    // Guards the division below: equal or reversed ratios leave the offset at 0.
    if (ratioCalc < maxRatioCalc) {
        // With the default settings on a 2160 x 1080 screen, t is (2.0 - 1.778) / (2.056 - 1.778)
        // = 0.8 and the offset is 0.07 * 0.8 * 2160 = 120.96, rounded to 121. The clamp gives 0 on
        // screens narrower than the desired aspect and the full share beyond the maximum.
        const float t = engine::Clamp01((screenRatioCalc - ratioCalc) / (maxRatioCalc - ratioCalc));
        offset =
            static_cast<float>(engine::RoundHalfEven(offsetPercent * t * static_cast<float>(curScreenWidth)));
    }
    engine::CameraAnchor* target = anchor.Get();
    if (target == nullptr) {
        return;
    }
    switch (target->anchor) {
    case engine::ViewAnchor::LowerLeft:
    case engine::ViewAnchor::MiddleLeft:
    case engine::ViewAnchor::UpperLeft:
        target->offset.x = offset;
        break;
    case engine::ViewAnchor::LowerRight:
    case engine::ViewAnchor::MiddleRight:
    case engine::ViewAnchor::UpperRight:
        // Inward from the right edge is towards negative x, hence the sign.
        target->offset.x = -offset;
        break;
    default:
        break; // centre anchors stay where they are
    }
}
