#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "platform/TimeUtil.h"

// Small shared conversions: map a value between ranges, read colours from hex text, convert Unix times
// and camel-case names, and read query strings. Helpers that read outside text report failure instead
// of guessing. The transform setters that once lived here are in gameplay/terrain/TransformSetters and
// the anchored-position setters in presentation/RectSetters, under the same names. SetAlpha, the
// Unix-time conversions, SplitCamelCase and ParseQueryString have no caller of ours at present; they
// stay as operations other code may call. Static only; main thread.
class QuarvelUtilities {
public:
    // Linear map from [oldMin, oldMax] (either way round) to [newMin, newMax], clamped; newMin when the
    // old bounds are equal.
    static float Map(float value, float oldMin, float oldMax, float newMin, float newMax);
    // The colour of six hex digits (red, green, blue; "#" ignored, later characters too), alpha 1;
    // none for fewer than six hex digits.
    static std::optional<engine::Color> HexToColor(std::string_view hex);
    // A copy of the colour with alpha `a`.
    static engine::Color SetAlpha(engine::Color color, float a);
    // The UTC instant that many milliseconds after the Unix epoch (stopping at the calendar's ends).
    static platform::UtcTime FromUnixTimestamp(std::int64_t timestamp);
    // As above, from a decimal text of milliseconds; none when the text is not a whole number or lies
    // beyond the years 1 to 9999.
    static std::optional<platform::UtcTime> FromUnixTimestamp(std::string_view timestamp);
    // Milliseconds since the Unix epoch now (UTC).
    static std::int64_t ToUnixTimestamp();
    // Milliseconds from 1970-01-01 00:00:00 to the date's clock reading, no zone conversion.
    static std::int64_t ToUnixTimestamp(platform::LocalTime date);
    static std::int64_t ToUnixTimestamp(platform::UtcTime date);
    // Spaces at case changes: "HTMLParser" -> "HTML Parser", "myValue" -> "my Value".
    static std::string SplitCamelCase(std::string_view str);
    // The name-value pairs of a query ("?a=1&b=x%20y"), unescaped; none for an empty query, a pair
    // without "=" or a repeated name. Empty pieces ("a=1&&b=2") are skipped.
    static std::optional<std::map<std::string, std::string>> ParseQueryString(std::string_view query);
};
