// Small texts from outside: query strings, colours, timestamps, URL escapes and numbers.

#include <cstring>

#include "FuzzSupport.h"
#include "core/ManagerUtilities.h"
#include "core/QuarvelUtilities.h"
#include "engine/base/Numbers.h"
#include "engine/render/PlaceholderArt.h"
#include "platform/TimeUtil.h"
#include "platform/UrlEscape.h"
#include "presentation/KivoUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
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
    if (platform::UrlUnescape(platform::UrlEscape(unescaped)) != unescaped) {
        __builtin_trap();
    }
    if (std::optional<double> number = engine::ParseDouble(text)) {
        (void)ManagerUtilities::ConvertFromUnixTimestamp(*number);
    }
    (void)engine::ParseInteger(text);
    if (size >= sizeof(double)) {
        double seconds = 0;
        std::memcpy(&seconds, data, sizeof seconds);
        (void)ManagerUtilities::ConvertFromUnixTimestamp(seconds);
        (void)platform::TimeUtil::FromUnixSecondsChecked(seconds);
    }
    if (size >= sizeof(long long)) {
        long long value = 0;
        std::memcpy(&value, data, sizeof value);
        (void)platform::TimeUtil::FromUnixSeconds(value);
        (void)QuarvelUtilities::FromUnixTimestamp(static_cast<std::int64_t>(value));
    }
    (void)platform::TimeUtil::ParseHttpDate(text);
    return 0;
}
