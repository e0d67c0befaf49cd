/*
 * Drives per-frame platform work and flushes preferences on pause and quit.
 */
#include "platform/PlatformService.h"

#include "platform/Preferences.h"
#include "platform/http/Http.h"

namespace platform {

void PlatformService::OnPlatformPump()
{
    Http::Get().Poll();
    // Iterating a copy lets a pump call AddPump safely; the addition first runs next frame.
    auto snapshot = pumps;
    for (auto& pump : snapshot) {
        pump();
    }
}

void PlatformService::OnApplicationPause(bool paused)
{
    if (paused) {
        Preferences::Get().Flush();
    }
}

void PlatformService::OnApplicationQuit()
{
    Preferences::Get().Flush();
}

} // namespace platform
