/*
 * Checks how a Device takes its values from environment variables, flags and a data folder. Flags
 * are parsed into a DeviceOverrides, a Device is built from that, and the test reads the resolved
 * values back. What is kept on disk is tested by building further Device objects over the same
 * folder. Log captures check that a bad value is reported, and how often.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ScopedEnv.h"
#include "TempFolder.h"
#include "engine/base/Log.h"
#include "platform/Device.h"

using namespace platform;

// The order is LC_ALL, LC_MESSAGES, LANG, and the first one that holds text wins. Encoding and
// modifier are cut off, so "pt_BR.utf8@latin" gives "pt_BR". "C", "POSIX" and no variable at all
// give "en".
TEST(DeviceTest, LocaleComesFromTheEnvironmentInPosixOrder)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    // In the "sr_RS" case the two empty strings must be passed over as if unset, or LANG would
    // never be reached.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE"}, {nullptr, "pt_BR.utf8@latin", "en_US.UTF-8", "pt_BR"},
        {"fr_CA", "pt_BR", "en_US", "fr_CA"},       {"", "", "sr_RS@latin", "sr_RS"},
        {nullptr, nullptr, "C.UTF-8", "en"},        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Named locals, so that all three live until the check at the end of this iteration.
        ScopedEnv all("LC_ALL", c.all);
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Device::LocaleFromEnvironment(), c.expected);
    }
}

TEST(DeviceTest, FlagsSetOverrides)
{
    DeviceOverrides overrides;
    EXPECT_TRUE(overrides.ApplyFlag("--memory-mb", "1500"));
    EXPECT_TRUE(overrides.ApplyFlag("--screen", "800x600"));
    EXPECT_TRUE(overrides.ApplyFlag("--safe-area", "10,20,30,40"));
    EXPECT_TRUE(overrides.ApplyFlag("--language", "pt_BR.UTF-8"));
    EXPECT_TRUE(overrides.ApplyFlag("--timezone", "America/Boise"));
    EXPECT_TRUE(overrides.ApplyFlag("--data-dir", "relative/dir"));
    // An assertion that ends the test, since the next line dereferences the value. The relative
    // folder was already made absolute when the flag was applied.
    ASSERT_TRUE(overrides.dataDir);
    EXPECT_TRUE(std::filesystem::path(*overrides.dataDir).is_absolute());

    Device device(overrides);
    EXPECT_EQ(device.MemoryMb(), 1500);
    EXPECT_EQ(device.ScreenWidth(), 800);
    EXPECT_EQ(device.ScreenHeight(), 600);
    // The four insets are left, top, right and bottom: x 10, y 20, width 800 - 10 - 30 = 760,
    // height 600 - 20 - 40 = 540.
    EXPECT_EQ(device.SafeArea(), (PixelRect{10, 20, 760, 540}));
    EXPECT_EQ(device.Locale(), "pt_BR");
    EXPECT_EQ(device.LanguageCode(), "pt");
    EXPECT_EQ(device.TimeZone(), "America/Boise");
}

TEST(DeviceTest, BadFlagValuesAreRefused)
{
    struct Case {
        const char* flag;
        const char* value;
    };
    // The large values sit at or past a limit: 8193 is refused as a screen side and as an inset,
    // 1048577 is 2^20 + 1, and 4294967297 is 2^32 + 1, which would wrap to a plausible width of 1
    // in 32 bits.
    const Case cases[] = {
        {"--memory-mb", "lots"},
        {"--memory-mb", "-5"},
        {"--screen", "800"},
        {"--screen", "0x600"},
        {"--screen", "800x"},
        {"--safe-area", "1,2,3"},
        {"--safe-area", "1,2,3,x"},
        {"--language", ".UTF-8"},
        {"--timezone", ""},
        {"--data-dir", ""},
        {"--unknown", "1"},
        // Beyond any device: numbers are refused, never cut to fit.
        {"--memory-mb", "1048577"},
        {"--memory-mb", "99999999999"},
        {"--screen", "100000x100000"},
        {"--screen", "8193x720"},
        {"--safe-area", "0,0,0,8193"},
        {"--screen", "4294967297x720"},
    };
    engine::LogCapture capture(engine::LogLevel::Error);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.value);
        DeviceOverrides overrides;
        EXPECT_FALSE(overrides.ApplyFlag(c.flag, c.value));
        // A refused flag must leave nothing half set: "800x" starts with a good width, yet
        // screenWidth stays empty.
        EXPECT_FALSE(overrides.memoryMb || overrides.screenWidth || overrides.safeArea || overrides.locale ||
                     overrides.timeZone || overrides.dataDir);
    }
    // The capture spans the whole loop, so the total shows one error for each refused value.
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), static_cast<int>(std::size(cases)));
}

TEST(DeviceTest, UnknownTimeZoneFallsBackToUtcSaidOnce)
{
    DeviceOverrides overrides;
    // The flag takes the name as it is; whether the zone exists is decided by the Device, which is
    // why the capture starts only after this line.
    EXPECT_TRUE(overrides.ApplyFlag("--timezone", "Nowhere/Land"));
    engine::LogCapture capture(engine::LogLevel::Warning);
    Device device(overrides);
    EXPECT_EQ(device.TimeZone(), "UTC");
    EXPECT_EQ(capture.Count("Unknown time zone \"Nowhere/Land\"; the device's clock falls back to UTC"), 1);
    EXPECT_EQ(capture.Records().size(), 1u);

    // Known zones, UTC itself among them, say nothing.
    capture.Clear();
    for (const char* zone : {"America/Boise", "UTC", "Etc/GMT+5"}) {
        overrides.timeZone = zone;
        EXPECT_EQ(Device(overrides).TimeZone(), zone);
    }
    EXPECT_TRUE(capture.Records().empty());
}

TEST(DeviceTest, ScreenAndSafeAreaStaySane)
{
    DeviceOverrides overrides;
    overrides.safeArea = SafeAreaInsets{100, 50, 100, 0};
    Device device(overrides);
    device.SetScreenSize(1000, 0);
    // A height of zero is raised to one.
    EXPECT_EQ(device.ScreenHeight(), 1);
    device.SetScreenSize(150, 40);
    // Insets larger than the screen leave an empty rect, never a negative one.
    PixelRect safe = device.SafeArea();
    EXPECT_GE(safe.width, 0);
    EXPECT_GE(safe.height, 0);
    // An empty size alone is not enough: a rect left at y 50 would still lie outside a screen 40
    // pixels high, so the position is held inside as well.
    EXPECT_LE(safe.x + safe.width, 150);
    EXPECT_LE(safe.y + safe.height, 40);
}

// The first Device over a folder makes an id of 32 characters and stores it; a second one over the
// same folder reads it back, while another folder gets its own.
TEST(DeviceTest, UniqueIdIsRandomAndKeptInTheDataFolder)
{
    TempFolder folder;
    DeviceOverrides overrides;
    overrides.dataDir = folder.Path().string();
    std::string first = Device(overrides).UniqueId();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(Device(overrides).UniqueId(), first);

    TempFolder other;
    DeviceOverrides elsewhere;
    elsewhere.dataDir = other.Path().string();
    EXPECT_NE(Device(elsewhere).UniqueId(), first);

    // A damaged id file is replaced by a new id.
    std::ofstream(folder.Path() / "device-id", std::ios::trunc) << "not-an-id";
    std::string replaced = Device(overrides).UniqueId();
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced.size(), 32u);
    // Asking again shows that the replacement was written to the file and not only returned.
    EXPECT_EQ(Device(overrides).UniqueId(), replaced);

    // An id from the overrides wins over the stored one and is returned as given, whatever its
    // length.
    overrides.uniqueId = "fixed";
    EXPECT_EQ(Device(overrides).UniqueId(), "fixed");
}

TEST(DeviceTest, RecordsVibrationsAndSettings)
{
    Device device;
    device.Vibrate();
    device.Vibrate();
    EXPECT_EQ(device.VibrationCount(), 2);
    EXPECT_EQ(device.TargetFrameRate(), 60);
    EXPECT_FALSE(device.ScreenSleepAllowed());
    device.SetQualityLevel(5);
    // Quality levels are clamped to the range 0 to 1: 5 becomes 1, and -1 below becomes 0.
    EXPECT_EQ(device.QualityLevel(), 1);
    device.SetQualityLevel(-1);
    EXPECT_EQ(device.QualityLevel(), 0);
    EXPECT_FALSE(device.Model().empty());
    EXPECT_FALSE(device.OperatingSystem().empty());
    EXPECT_FALSE(device.AppVersion().empty());
    EXPECT_GT(device.MemoryMb(), 0);
}
