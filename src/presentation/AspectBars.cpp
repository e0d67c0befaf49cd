/*
 * Narrows a camera's viewport to a target aspect and clears the screen to the bar colour before
 * that camera draws. Awake finds the camera and reads the screen, Update refits when the stored
 * screen size no longer matches, and each refit ends in SetViewportRatio. While barsEnabled has
 * its initial false value, Awake disables the component before it looks up a camera.
 */
#include "presentation/AspectBars.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/toolkit/UICamera.h"
#include "presentation/AspectFit.h"

bool AspectBars::barsEnabled = false;

void AspectBars::Awake()
{
    if (!barsEnabled) {
        SetEnabled(false);
        return;
    }
    // The toolkit draws through an engine camera marked as its own; such a camera is preferred, and its
    // anchors refit by themselves once its viewport changes.
    engine::Camera* camera = GetComponent<engine::Camera>();
    toolkitCamera = camera != nullptr && GetComponent<engine::UICamera>() != nullptr;
    cam = camera;
    UpdateScreenRatio();
}

void AspectBars::OnEnable()
{
    // A copy of a hooked instance starts unhooked.
    hooked = nullptr;
    hook = 0;
    engine::Camera* camera = barsEnabled ? cam.Get() : nullptr;
    if (camera == nullptr) {
        return;
    }
    hooked = camera;
    // The callback captures this, so it must leave the camera's event before the component goes
    // away; OnDisable removes it with the token kept here.
    hook = camera->preDraw.Add([this](engine::RenderDevice& device) { PaintBars(device); });
}

void AspectBars::OnDisable()
{
    // Uses hooked rather than cam, so the callback leaves the camera it was added to even if cam
    // was reassigned since.
    if (engine::Camera* camera = hooked.Get()) {
        camera->preDraw.Remove(hook);
    }
    hooked = nullptr;
    hook = 0;
}

void AspectBars::PaintBars(engine::RenderDevice& device) const
{
    if (shouldClear) {
        device.Clear(engine::Color::ToByte(barColor.r), engine::Color::ToByte(barColor.g),
                     engine::Color::ToByte(barColor.b), engine::Color::ToByte(barColor.a));
    }
}

void AspectBars::Update()
{
    if (!barsEnabled) {
        SetEnabled(false);
        return;
    }
    if (AspectFit::ScreenChanged(autoRefitToScreen, curScreenWidth, curScreenHeight)) {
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
    // Equal ratios take the else branches of SetViewportRatio, which give the full view on each
    // axis whose switch is on.
    ratioCalc = screenRatioCalc;
    SetViewportRatio();
}

void AspectBars::UpdateScreenRatio()
{
    const std::optional<float> screen =
        AspectFit::ReadScreen(curScreenWidth, curScreenHeight, "AspectBars", "aspect bars");
    if (!screen) {
        return;
    }
    screenRatioCalc = *screen;
    UpdateRatioCalc();
}

void AspectBars::UpdateRatioCalc()
{
    const std::optional<float> desired = AspectFit::CheckedRatio(aspectRatio, "desired", "aspect bars");
    if (!desired) {
        return;
    }
    ratioCalc = *desired;
    SetViewportRatio();
}

void AspectBars::SetViewportRatio()
{
    engine::Camera* camera = cam.Get();
    if (camera == nullptr) {
        engine::Log::Warning("AspectBars: no camera to fit");
        return;
    }
    // Starts from the current viewport, so an axis whose switch is off keeps its values.
    engine::Rect view = camera->viewport();
    if (verticalBars) {
        // A 16:9 target (1.778) on a 2:1 screen gives width 0.889 and x 0.056: equal bars left and
        // right.
        if (ratioCalc < screenRatioCalc) {
            view.width = ratioCalc / screenRatioCalc;
            view.x = (1.0f - view.width) / 2.0f;
        } else {
            view.width = 1.0f;
            view.x = 0.0f;
        }
    }
    if (horizontalBars) {
        // A 16:9 target on a 4:3 screen (1.333) gives height 0.75 and y 0.125.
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
