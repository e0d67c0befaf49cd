#pragma once

#include <string>
#include <vector>

#include "platform/LocalAdMediation.h"

namespace platform {

// What the desktop program tells the platform layer at start-up.
struct DesktopPlatformConfig {
    bool headless = false;
    std::string settingsFile; // empty: the user's config folder
    // Device flags as given on the command line, e.g. {"--memory-mb", "1024"}.
    std::vector<std::pair<std::string, std::string>> deviceFlags;
    // How the local ad layer ends its videos (the --ads option).
    LocalAdMediation::Mode adsMode = LocalAdMediation::Mode::Reward;
};

// Frames between a web request and its answer in a headless run (see Http::SetFixedDelivery).
inline constexpr int HeadlessReplyFrames = 2;

// Installs the desktop implementations of the device, storage, settings, preferences, HTTP, URL opener,
// ad mediation and social network, and the engine services that pump them. Returns false (logged) when a flag
// is bad.
bool InstallDesktopPlatform(const DesktopPlatformConfig& config);
// Flushes and uninstalls what InstallDesktopPlatform installed.
void ShutdownDesktopPlatform();

} // namespace platform
