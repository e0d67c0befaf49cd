/*
 * Compares, reads and checks the numbers behind the aspect components' refits; the caller keeps
 * the last size and passes it in, so no state is held here.
 */
#include "presentation/AspectFit.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/Device.h"

bool AspectFit::ScreenChanged(bool autoRefit, int width, int height)
{
    const platform::Device& device = platform::Device::Get();
    return autoRefit && (device.ScreenWidth() != width || device.ScreenHeight() != height);
}

std::optional<float> AspectFit::ReadScreen(int& width, int& height, std::string_view owner,
                                           std::string_view fitter)
{
    const platform::Device& device = platform::Device::Get();
    // Stored even when the height is then refused, so ScreenChanged stays false until the size
    // changes again and the warning is not repeated on each update.
    width = device.ScreenWidth();
    height = device.ScreenHeight();
    if (height <= 0) {
        engine::Log::Warning(std::string(owner) + ": screen height is 0, " + std::string(fitter) +
                             " will not update");
        return std::nullopt;
    }
    // The casts come before the division: 1920 / 1080 in integers would give 1 instead of 1.778.
    return static_cast<float>(width) / static_cast<float>(height);
}

std::optional<float> AspectFit::CheckedRatio(engine::Vec2 ratio, std::string_view which,
                                             std::string_view fitter)
{
    if (ratio.x <= 0.0f || ratio.y <= 0.0f) {
        engine::Log::Warning(std::string(which) +
                             " aspect ratio set incorrectly, both numbers must be positive nonzero, " +
                             std::string(fitter) + " will not update");
        return std::nullopt;
    }
    return ratio.x / ratio.y;
}
