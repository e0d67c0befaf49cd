// Small texts from outside: query strings, colours, timestamps, URL escapes, numbers and media addresses
// (the cache name and data-folder path a video address is kept under).

#include <cstring>

#include "FuzzSupport.h"
#include "core/QuarvelUtilities.h"
#include "engine/base/Numbers.h"
#include "engine/render/PlaceholderArt.h"
#include "online/ServerTime.h"
#include "platform/Storage.h"
#include "platform/TimeUtil.h"
#include "platform/http/UrlEscape.h"
#include "platform/video/VideoFilePlayer.h"
#include "presentation/kivo/KivoUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    // The data folder set here must be the one that the media path check below measures against,
    // or paths that are inside it would trap.
    platform::Storage::Install(std::make_unique<platform::Storage>(
        platform::StorageLocations{fuzz::Scratch().Path() / "data", fuzz::Scratch().Path() / "cache"}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = fuzz::Text(data, size);
    (void)QuarvelUtilities::ParseQueryString(text);
    (void)QuarvelUtilities::HexToColor(text);
    (void)KivoUtils::HexToColor(text);
    (void)engine::PlaceholderArt::ParseColor(text);
    if (std::optional<platform::UtcTime> time = QuarvelUtilities::FromUnixTimestamp(text)) {
        (void)platform::TimeUtil::ToDeviceZone(*time);
    }
    // Escaping and unescaping give back the text.
    const std::string unescaped = platform::UrlUnescape(text);
    // The round trip starts from the unescaped text because several spellings can unescape to one
    // text: "%41" and "A" both give "A", so escaping need not restore the input itself.
    if (platform::UrlUnescape(platform::UrlEscape(unescaped)) != unescaped) {
        __builtin_trap();
    }
    if (std::optional<double> number = engine::ParseDouble(text)) {
        (void)ServerTime::ConvertFromUnixTimestamp(*number);
    }
    (void)engine::ParseInteger(text);
    // The raw bytes of a double also give NaN, infinities and huge values, whether or not the
    // number parser accepts text for them.
    if (size >= sizeof(double)) {
        double seconds = 0;
        std::memcpy(&seconds, data, sizeof seconds);
        (void)ServerTime::ConvertFromUnixTimestamp(seconds);
        (void)platform::TimeUtil::FromUnixSecondsChecked(seconds);
    }
    if (size >= sizeof(long long)) {
        long long value = 0;
        std::memcpy(&value, data, sizeof value);
        (void)platform::TimeUtil::FromUnixSeconds(value);
        (void)QuarvelUtilities::FromUnixTimestamp(static_cast<std::int64_t>(value));
    }
    (void)platform::TimeUtil::ParseHttpDate(text);
    // A media address is kept under a plain name, and a relative one stays inside the data folder.
    if (std::optional<std::string> name = platform::VideoFilePlayer::CacheName(text)) {
        // Refusing a leading dot also rules out "." and "..", and both kinds of slash count as
        // separators on every platform.
        if (name->empty() || name->front() == '.' || name->find_first_of("/\\") != std::string::npos) {
            __builtin_trap();
        }
    }
    if (std::optional<std::filesystem::path> path = platform::VideoFilePlayer::DataPath(text)) {
        // The comparison works on the path's text alone and touches no disk. A path beside the
        // folder comes out starting with "..", and the folder itself comes out as ".", so both
        // trap in the loop.
        const std::filesystem::path inside = path->lexically_relative(fuzz::Scratch().Path() / "data");
        for (const std::filesystem::path& part : inside) {
            if (part == ".." || part == "." || part.empty()) {
                __builtin_trap();
            }
        }
        // An empty result means that no relative path exists, for instance between an absolute and
        // a relative one. The loop above has no parts to look at then, so this case needs its own
        // test.
        if (inside.empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
