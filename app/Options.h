#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/LocalAdMediation.h"

// The program's command line.
struct Options {
    bool headless = false;
    int frames = -1; // headless: frames to run; -1 runs until the scene asks to quit
    unsigned long long seed = 1;
    bool seedGiven = false; // --seed was given; otherwise a window run draws its seed from the OS
    std::string script;
    std::string screenshotDir;
    int screenshotEvery = 60;
    std::string dataDir;
    std::string language;
    int memoryMb = -1;
    int screenWidth = 1280;
    int screenHeight = 720;
    bool screenGiven = false;
    std::optional<std::vector<int>> safeArea; // left, bottom, right, top insets in pixels
    std::string timezone;
    std::string openUrl;
    std::string settingsFile;
    platform::LocalAdMediation::Mode adsMode = platform::LocalAdMediation::Mode::Reward;
    bool help = false;
    // Device flags as given, for the platform layer ({"--memory-mb", "1024"}).
    std::vector<std::pair<std::string, std::string>> deviceFlags;
};

// Parses argv; on failure returns nullopt and fills error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// The usage text.
std::string UsageText();
