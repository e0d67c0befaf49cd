/*
 * Applies the device settings at start and records the target size, from which it picks quality
 * level 0 or 1.
 */
#include "core/SplashUIManager.h"

#include <algorithm>
#include <cmath>

#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "platform/Device.h"

void SplashUIManager::Start()
{
    platform::Device& device = platform::Device::Get();
    device.SetTargetFrameRate(60);
    device.SetScreenSleepAllowed(false);
    int width = device.ScreenWidth();
    int height = device.ScreenHeight();
    if (engine::Camera* camera = cam.Get()) {
        // The camera's target, when there is a camera, replaces the device size; fractions of a
        // pixel are dropped.
        engine::Rect target = camera->PixelRect();
        width = static_cast<int>(std::floor(target.width));
        height = static_cast<int>(std::floor(target.height));
    }
    SaveManager::res_width = std::max(width, height);
    SaveManager::res_height = std::min(width, height);
    int quality = 0;
    // One side over its limit is enough: 1136 x 640 gives quality 1, while 1024 x 768 stays at 0.
    if (SaveManager::res_height > LowResShortSide || SaveManager::res_width > LowResLongSide) {
        quality = 1;
        SaveManager::lowResMode = false;
    } else {
        SaveManager::lowResMode = true;
    }
    device.SetQualityLevel(quality);
    engine::Log::Warning("Quality: " + std::to_string(quality));
}
