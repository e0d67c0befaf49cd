/*
 * Describes the machine to the game. ApplyFlag() collects command-line overrides, and the
 * constructor settles each value once, taking what they leave open from Linux system files, uname
 * or the environment. The unique id is settled later, on the first UniqueId() call, because it may
 * have to be read from or written to the data folder. Get() and Install() share one owning
 * pointer, and Get() builds a device without overrides when none is installed.
 */
#include "platform/Device.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <date/tz.h>
#include <sys/utsname.h>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "platform/Storage.h"

#ifndef TZ_APP_VERSION
#define TZ_APP_VERSION "0.0.0"
#endif

namespace platform {

namespace {

constexpr const char* idFile = "device-id";

int ReadMemoryMb()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    long long kilobytes = 0;
    std::string unit;
    // Reads name, number and unit together and stops at the first line that does not fit; MemTotal
    // is the first line of the file. 16384000 kB gives 16000, and an unreadable file gives 0.
    while (meminfo >> name >> kilobytes >> unit) {
        if (name == "MemTotal:") {
            return static_cast<int>(kilobytes / 1024);
        }
    }
    return 0;
}

std::string ReadOsName()
{
    std::string pretty;
    std::ifstream release("/etc/os-release");
    std::string line;
    while (std::getline(release, line)) {
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            // 12 is the length of "PRETTY_NAME=". The quotes around the value are dropped next.
            pretty = line.substr(12);
            pretty.erase(std::remove(pretty.begin(), pretty.end(), '"'), pretty.end());
        }
    }
    utsname system{};
    std::string kernel;
    if (::uname(&system) == 0) {
        kernel = std::string(system.sysname) + " " + system.release;
    }
    if (pretty.empty()) {
        return kernel.empty() ? "Linux" : kernel;
    }
    return kernel.empty() ? pretty : pretty + " (" + kernel + ")";
}

std::string ReadModel()
{
    utsname system{};
    if (::uname(&system) == 0) {
        return std::string("Desktop ") + system.machine;
    }
    return "Desktop";
}

std::string ReadTimeZone()
{
    // The date library throws when it cannot find the zone or its database; UTC then keeps the
    // device usable.
    try {
        return date::current_zone()->name();
    } catch (const std::exception&) {
        return "UTC";
    }
}

bool IsKnownZone(const std::string& zone)
{
    try {
        return date::locate_zone(zone) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

// Accepts exactly the form NewRandomId() makes: 32 lowercase hex digits.
bool IsValidId(const std::string& id)
{
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string NewRandomId()
{
    std::random_device source;
    std::string id;
    const char* hex = "0123456789abcdef";
    // 128 random bits, 32 bits per draw.
    for (int i = 0; i < 4; ++i) {
        std::uint32_t bits = source();
        for (int j = 0; j < 8; ++j) {
            // Takes the lowest four bits first, so a draw of 0x1234abcd adds "dcba4321".
            id += hex[(bits >> (j * 4)) & 0xFu];
        }
    }
    return id;
}

// Splits "a<sep>b..." into exactly `count` integers from 0 to the largest screen side.
bool ParseInts(std::string_view text, char separator, int* out, int count)
{
    for (int i = 0; i < count; ++i) {
        // The last part takes all the remaining text. For "1920x1080" the first part ends at 4,
        // five characters go, and "1080" is left.
        std::size_t end = i + 1 < count ? text.find(separator) : text.size();
        if (end == std::string_view::npos) {
            return false;
        }
        std::optional<long long> value = engine::ParseInteger(text.substr(0, end));
        if (!value || *value < 0 || *value > DeviceOverrides::MaxScreenSide) {
            return false;
        }
        out[i] = static_cast<int>(*value);
        // After the last part, end + 1 lies past the text, and remove_prefix() must not be given
        // more than its size.
        text.remove_prefix(std::min(text.size(), end + 1));
    }
    return true;
}

std::unique_ptr<Device>& Installed()
{
    static std::unique_ptr<Device> device;
    return device;
}

} // namespace

// Each branch checks the whole value before storing it, so a bad one leaves the override as it
// was. An unknown flag fails like a bad value, and a repeated flag replaces the earlier setting.
bool DeviceOverrides::ApplyFlag(std::string_view flag, std::string_view value)
{
    bool ok = true;
    if (flag == "--memory-mb") {
        std::optional<long long> mb = engine::ParseInteger(value);
        ok = mb && *mb > 0 && *mb <= MaxMemoryMb;
        if (ok) {
            memoryMb = static_cast<int>(*mb);
        }
    } else if (flag == "--screen") {
        int size[2] = {};
        // ParseInts() lets 0 through, which suits insets but not a screen side.
        ok = ParseInts(value, 'x', size, 2) && size[0] > 0 && size[1] > 0;
        if (ok) {
            screenWidth = size[0];
            screenHeight = size[1];
        }
    } else if (flag == "--safe-area") {
        int insets[4] = {};
        ok = ParseInts(value, ',', insets, 4);
        if (ok) {
            safeArea = SafeAreaInsets{insets[0], insets[1], insets[2], insets[3]};
        }
    } else if (flag == "--language") {
        std::string cleaned = Device::CleanLocale(value);
        ok = !cleaned.empty();
        if (ok) {
            locale = cleaned;
        }
    } else if (flag == "--timezone") {
        // The name is not looked up here: the constructor does that and falls back to UTC with a
        // warning instead of refusing the flag.
        ok = !value.empty();
        if (ok) {
            timeZone = std::string(value);
        }
    } else if (flag == "--data-dir") {
        std::error_code error;
        // Made absolute so that a later change of working directory does not move the folder. Run
        // from /srv, "saves/../data" becomes /srv/data; the ".." is resolved in the text alone,
        // without following links.
        std::filesystem::path dir =
            value.empty() ? std::filesystem::path() : std::filesystem::absolute(value, error);
        ok = !dir.empty() && !error;
        if (ok) {
            dataDir = dir.lexically_normal().string();
        }
    } else {
        ok = false;
    }
    if (!ok) {
        engine::Log::Error("Bad device setting " + std::string(flag) + " " + std::string(value));
    }
    return ok;
}

Device::Device(DeviceOverrides overrides)
{
    memoryMb = overrides.memoryMb ? *overrides.memoryMb : ReadMemoryMb();
    SetScreenSize(overrides.screenWidth.value_or(screenWidth), overrides.screenHeight.value_or(screenHeight));
    safeInsets = overrides.safeArea.value_or(SafeAreaInsets{});
    model = overrides.model ? *overrides.model : ReadModel();
    operatingSystem = overrides.operatingSystem ? *overrides.operatingSystem : ReadOsName();
    appVersion = overrides.appVersion.value_or(TZ_APP_VERSION);
    locale = overrides.locale ? CleanLocale(*overrides.locale) : LocaleFromEnvironment();
    timeZone = overrides.timeZone ? *overrides.timeZone : ReadTimeZone();
    // "UTC" skips the look-up because it is also the fallback of ReadTimeZone() and must hold
    // without a zone database.
    if (timeZone != "UTC" && !IsKnownZone(timeZone)) {
        engine::Log::Warning("Unknown time zone \"" + timeZone + "\"; the device's clock falls back to UTC");
        timeZone = "UTC";
    }
    uniqueId = overrides.uniqueId.value_or("");
    dataDir = overrides.dataDir.value_or("");
}

Device& Device::Get()
{
    std::unique_ptr<Device>& device = Installed();
    if (!device) {
        device = std::make_unique<Device>();
    }
    return *device;
}

std::unique_ptr<Device> Device::Install(std::unique_ptr<Device> device)
{
    std::unique_ptr<Device> previous = std::move(Installed());
    Installed() = std::move(device);
    return previous;
}

void Device::SetScreenSize(int width, int height)
{
    // A zero height would divide by zero in every aspect computation.
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

// The origin is the bottom left corner, so y comes from the bottom inset. A 1000x2000 screen with
// 100 at the top and 50 at the bottom gives y 50 and height 1850. Insets larger than the screen
// give an empty area, not a negative one.
PixelRect Device::SafeArea() const
{
    PixelRect rect;
    rect.x = std::clamp(safeInsets.left, 0, screenWidth);
    rect.y = std::clamp(safeInsets.bottom, 0, screenHeight);
    rect.width = std::max(0, screenWidth - rect.x - std::max(safeInsets.right, 0));
    rect.height = std::max(0, screenHeight - rect.y - std::max(safeInsets.top, 0));
    return rect;
}

std::string Device::LanguageCode() const
{
    // "pt_BR" and "pt-BR" both give "pt".
    std::size_t end = locale.find_first_of("_-");
    return end == std::string::npos ? locale : locale.substr(0, end);
}

std::string Device::UniqueId()
{
    if (!uniqueId.empty()) {
        return uniqueId;
    }
    // The id lives in the data folder so it stays the same across runs.
    Storage local(StorageLocations{dataDir, {}});
    // A data folder given to this device wins over the installed storage, so its id stays with
    // that folder.
    Storage& storage = dataDir.empty() ? Storage::Get() : local;
    std::optional<std::filesystem::path> folder = storage.DataFolder();
    if (folder && storage.Exists(*folder / idFile)) {
        std::string stored = storage.ReadText(*folder / idFile).value_or("");
        // Drops the newline that the write below adds, which would otherwise fail the length
        // check.
        stored.erase(
            std::remove_if(stored.begin(), stored.end(), [](char c) { return c == '\n' || c == ' '; }),
            stored.end());
        if (IsValidId(stored)) {
            uniqueId = stored;
            return uniqueId;
        }
    }
    // Kept in memory before the write, so later calls return the same id even when storing fails.
    // This also replaces a damaged id file.
    uniqueId = NewRandomId();
    if (!folder || !storage.WriteText(*folder / idFile, uniqueId + "\n")) {
        engine::Log::Warning("The device id cannot be stored; a new one is used for this run");
    }
    return uniqueId;
}

std::string Device::CleanLocale(std::string_view text)
{
    // "de_DE.UTF-8" becomes "de_DE". Without a '.' or '@' the whole text stays, and ".UTF-8"
    // leaves nothing, which callers have to handle.
    std::size_t end = text.find_first_of(".@");
    return std::string(text.substr(0, end));
}

std::string Device::LocaleFromEnvironment()
{
    // This is the POSIX order of precedence, with an empty variable counted as unset. The first
    // one set decides alone: LC_ALL=C.UTF-8 gives "en" whatever LANG says.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            std::string cleaned = CleanLocale(value);
            if (cleaned.empty() || cleaned == "C" || cleaned == "POSIX") {
                return "en";
            }
            return cleaned;
        }
    }
    return "en";
}

} // namespace platform
