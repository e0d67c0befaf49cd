#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "platform/TimeUtil.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

// Small shared helpers: set one component of a transform or UI rectangle, map ranges, convert
// colours, Unix times and camel-case names, and read query strings. Helpers that read outside
// text report failure instead of guessing. Static only; main thread.
class QuarvelUtilities {
public:
    // One component of a UI rectangle's anchored position; a null rectangle is ignored (as below).
    static void SetAnchorPosX(engine::RectTransform* t, float value);
    static void SetAnchorPosY(engine::RectTransform* t, float value);
    // One component of the world position.
    static void SetPosX(engine::Transform* t, float value);
    static void SetPosY(engine::Transform* t, float value);
    static void SetPosZ(engine::Transform* t, float value);
    // The local x, or (relative) the local x plus `value`.
    static void SetLocalPosX(engine::Transform* t, float value, bool relative = false);
    static void SetLocalPosY(engine::Transform* t, float value);
    static void SetLocalPosZ(engine::Transform* t, float value);
    // One Euler angle (degrees) of the world or local rotation, the other two kept.
    static void SetRotX(engine::Transform* t, float value);
    static void SetRotY(engine::Transform* t, float value);
    static void SetRotZ(engine::Transform* t, float value);
    static void SetLocalRotX(engine::Transform* t, float value);
    static void SetLocalRotY(engine::Transform* t, float value);
    static void SetLocalRotZ(engine::Transform* t, float value);
    // Uniform local scale, or one component of it.
    static void SetScale(engine::Transform* t, float value);
    static void SetScaleX(engine::Transform* t, float value);
    static void SetScaleY(engine::Transform* t, float value);
    static void SetScaleZ(engine::Transform* t, float value);
    // The layer of the object and of everything below it, inactive objects included.
    static void SetLayerRecursive(engine::GameObject* obj, int layer);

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
