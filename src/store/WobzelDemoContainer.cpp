/*
 * Shifts the demo camera sideways by an amount worked out from the screen's aspect ratio and the
 * camera's orthographic size.
 */
#include "store/WobzelDemoContainer.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "platform/Device.h"
#include "store/WobzelEffectDemo.h"

void WobzelDemoContainer::AdjustCameraForScreen()
{
    engine::Camera* camera = demoCam.Get();
    const platform::Device& device = platform::Device::Get();
    const int width = device.ScreenWidth();
    const int height = device.ScreenHeight();
    if (!camera || height <= 0) {
        return;
    }
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    const float size = camera->orthographicSize();
    // Orthographic size is half the view's height, so this is the extra half-width over 4:3; a
    // 16:9 screen at size 5 gives about 2.22.
    float offset = (ratio - baseRatio) * size;
    float shift = ratio > maxBaseRatio ? 2.0f : ratio > secondBaseRatio ? 1.5f : 0.0f;
    if (rightSide) {
        offset = -offset;
        // Both signs flip, so the final offset - shift is an exact mirror image.
        shift = -shift;
    }
    std::ostringstream line;
    line << size << ", " << width << " x " << height << ", " << offset << " - " << shift;
    engine::Log::Info(line.str());
    camera->transform()->SetLocalPosition({offset - shift, 0.0f, 0.0f});
}
