#include "presentation/AspectBumper.h"

#include "engine/base/Log.h"
#include "engine/toolkit/CameraAnchor.h"
#include "platform/Device.h"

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
    const platform::Device& device = platform::Device::Get();
    if (autoRefitToScreen &&
        (device.ScreenWidth() != curScreenWidth || device.ScreenHeight() != curScreenHeight)) {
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
    const platform::Device& device = platform::Device::Get();
    curScreenWidth = device.ScreenWidth();
    curScreenHeight = device.ScreenHeight();
    if (curScreenHeight <= 0) {
        engine::Log::Warning("AspectBumper: screen height is 0, aspect bumper will not update");
        return;
    }
    screenRatioCalc = static_cast<float>(curScreenWidth) / static_cast<float>(curScreenHeight);
    UpdateRatioCalc();
}

void AspectBumper::UpdateRatioCalc()
{
    if (aspectRatio.x <= 0.0f || aspectRatio.y <= 0.0f) {
        engine::Log::Warning(
            "desired aspect ratio set incorrectly, both numbers must be positive nonzero, aspect "
            "bumper will not update");
        return;
    }
    if (maxOffsetAspectRatio.x <= 0.0f || maxOffsetAspectRatio.y <= 0.0f) {
        engine::Log::Warning(
            "maximum aspect ratio set incorrectly, both numbers must be positive nonzero, aspect "
            "bumper will not update");
        return;
    }
    ratioCalc = aspectRatio.x / aspectRatio.y;
    maxRatioCalc = maxOffsetAspectRatio.x / maxOffsetAspectRatio.y;
    SetBumper();
}

void AspectBumper::SetBumper()
{
    offset = 0.0f;
    if (ratioCalc < maxRatioCalc) {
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
        target->offset.x = -offset;
        break;
    default:
        break; // centre anchors stay where they are
    }
}
