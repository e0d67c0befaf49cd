#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A rectangle in screen pixels, origin bottom-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Insets of the unsafe screen edges, in pixels.
struct SafeAreaInsets {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

// Device facts set from outside (the app's flags, tests); unset ones come from the machine.
struct DeviceOverrides {
    std::optional<int> memoryMb;
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    std::optional<SafeAreaInsets> safeArea;
    std::optional<std::string> locale;   // e.g. "pt_BR"
    std::optional<std::string> timeZone; // e.g. "America/Boise"
    std::optional<std::string> model;
    std::optional<std::string> operatingSystem;
    std::optional<std::string> appVersion;
    std::optional<std::string> uniqueId;
    std::optional<std::string> dataDir; // absolute

    // Largest screen side and safe-area inset in pixels, and largest memory in MB, a device may claim.
    static constexpr int MaxScreenSide = 8192;
    static constexpr int MaxMemoryMb = 1 << 20;

    // Takes one flag and its value: --memory-mb N, --screen WxH, --safe-area L,B,R,T, --language L,
    // --timezone Z, --data-dir DIR (made absolute). Returns false (logged) for a bad value or an unknown
    // flag.
    bool ApplyFlag(std::string_view flag, std::string_view value);
};

// What the game may know about the device it runs on. Every fact can be overridden; the rest
// is read from the machine once. Main thread only.
class Device {
public:
    // Facts from the machine, with the overrides on top.
    explicit Device(DeviceOverrides overrides = {});

    // The device the game uses; installed by the app (a machine default otherwise).
    static Device& Get();
    // Installs a device (nullptr restores the default). Returns the previous one.
    static std::unique_ptr<Device> Install(std::unique_ptr<Device> device);

    // Physical memory in MB (/proc/meminfo on the desktop; 0 when unknown).
    int MemoryMb() const { return memoryMb; }

    // Screen size in pixels; the app updates it when the window is resized. Never below 1 by 1.
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    void SetScreenSize(int width, int height);
    // The safe area in pixels, origin bottom-left: the screen less the insets.
    PixelRect SafeArea() const;
    void SetSafeAreaInsets(SafeAreaInsets insets) { safeInsets = insets; }

    std::string Model() const { return model; }
    std::string OperatingSystem() const { return operatingSystem; }
    std::string AppVersion() const { return appVersion; }

    // The device locale ("en_US", "pt_BR"; codeset and modifier removed) and its language code ("en").
    std::string Locale() const { return locale; }
    std::string LanguageCode() const;
    // The time-zone database id of the device ("Europe/Berlin"); "UTC" when unknown, also when the given
    // zone is not in the database (said once, when the device is made).
    std::string TimeZone() const { return timeZone; }

    // A random id made on first use and kept in the data folder (never a hardware id). When the data
    // folder is unusable the id lasts for this run only.
    std::string UniqueId();

    // Vibrates (recorded on the desktop).
    void Vibrate() { ++vibrations; }
    int VibrationCount() const { return vibrations; }

    // The frame rate the app aims at (60 by default).
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }
    // Whether the screen may dim and sleep while the game runs (off by default; the app applies it).
    bool ScreenSleepAllowed() const { return screenSleepAllowed; }
    void SetScreenSleepAllowed(bool allowed) { screenSleepAllowed = allowed; }
    // Rendering quality level, 0 (low) or 1 (high).
    int QualityLevel() const { return qualityLevel; }
    void SetQualityLevel(int level) { qualityLevel = level <= 0 ? 0 : 1; }

    // The locale from LC_ALL, LC_MESSAGES or LANG, in that order, without ".UTF-8" or "@..."
    // ("C", "POSIX" and empty give "en").
    static std::string LocaleFromEnvironment();
    // Strips the codeset and modifier from a locale text ("de_DE.UTF-8@euro" -> "de_DE").
    static std::string CleanLocale(std::string_view text);

private:
    int memoryMb = 0;
    int screenWidth = 1280;
    int screenHeight = 720;
    SafeAreaInsets safeInsets;
    std::string model;
    std::string operatingSystem;
    std::string appVersion;
    std::string locale;
    std::string timeZone;
    std::string uniqueId;
    std::string dataDir;
    int vibrations = 0;
    int targetFrameRate = 60;
    bool screenSleepAllowed = false;
    int qualityLevel = 1;
};

} // namespace platform
