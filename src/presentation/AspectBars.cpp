#include "presentation/AspectBars.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "platform/Device.h"

bool AspectBars::barsEnabled = false;

void AspectBars::Awake()
{
    if (!barsEnabled) {
        SetEnabled(false);
        return;
    }
    cam = GetComponent<engine::Camera>();
    UpdateScreenRatio();
}

void AspectBars::Update()
{
    if (!barsEnabled) {
        SetEnabled(false);
        return;
    }
    const platform::Device& device = platform::Device::Get();
    if (autoRefitToScreen &&
        (device.ScreenWidth() != curScreenWidth || device.ScreenHeight() != curScreenHeight)) {
        UpdateScreenRatio();
    }
}

void AspectBars::SetAspectRatio(engine::Vec2 ratio)
{
    aspectRatio = ratio;
    UpdateRatioCalc();
}

void AspectBars::SetAspectRatioToScreen()
{
    aspectRatio = engine::Vec2(screenRatioCalc, 1.0f);
    ratioCalc = screenRatioCalc;
    SetViewportRatio();
}

void AspectBars::UpdateScreenRatio()
{
    const platform::Device& device = platform::Device::Get();
    curScreenWidth = device.ScreenWidth();
    curScreenHeight = device.ScreenHeight();
    if (curScreenHeight <= 0) {
        engine::Log::Warning("AspectBars: screen height is 0, aspect bars will not update");
        return;
    }
    screenRatioCalc = static_cast<float>(curScreenWidth) / static_cast<float>(curScreenHeight);
    UpdateRatioCalc();
}

void AspectBars::UpdateRatioCalc()
{
    if (aspectRatio.x <= 0.0f || aspectRatio.y <= 0.0f) {
        engine::Log::Warning(
            "desired aspect ratio set incorrectly, both numbers must be positive nonzero, aspect "
            "bars will not update");
        return;
    }
    ratioCalc = aspectRatio.x / aspectRatio.y;
    SetViewportRatio();
}

void AspectBars::SetViewportRatio()
{
    engine::Camera* camera = cam.Get();
    if (camera == nullptr) {
        engine::Log::Warning("AspectBars: no camera to fit");
        return;
    }
    engine::Rect view = camera->viewport();
    if (verticalBars) {
        if (ratioCalc < screenRatioCalc) {
            view.width = ratioCalc / screenRatioCalc;
            view.x = (1.0f - view.width) / 2.0f;
        } else {
            view.width = 1.0f;
            view.x = 0.0f;
        }
    }
    if (horizontalBars) {
        if (ratioCalc > screenRatioCalc) {
            view.height = screenRatioCalc / ratioCalc;
            view.y = (1.0f - view.height) / 2.0f;
        } else {
            view.height = 1.0f;
            view.y = 0.0f;
        }
    }
    camera->SetViewport(view);
}
