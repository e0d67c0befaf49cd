/*
 * Converts between plain values and texts: number ranges, hex colours, Unix milliseconds,
 * camel-case names and query strings. The functions keep no state, and the parsers report bad
 * input with an empty optional instead of throwing one of their own errors. Name splitting decodes
 * UTF-8 to code points, inserts spaces in two passes and encodes the result again, so accented
 * letters are handled as whole characters.
 */
#include "core/QuarvelUtilities.h"

#include <chrono>
#include <vector>

#include "engine/base/Numbers.h"
#include "engine/base/WallClock.h"
#include "platform/http/UrlEscape.h"

namespace {

// UTF-8 decoding that never fails: a byte that does not start a valid sequence stands for itself.
std::vector<char32_t> Decode(std::string_view text)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        // Checking the length against the remaining text here keeps the loop below from reading
        // past the end.
        bool valid = length > 0 && i + length <= text.size();
        char32_t code = length == 1   ? lead
                        : length == 2 ? (lead & 0x1F)
                        : length == 3 ? (lead & 0x0F)
                                      : (lead & 0x07);
        // Each continuation byte must start with the bits 10 and adds six bits. For 0xC3 0xA9 the
        // lead leaves 3, and 3 * 64 + 41 gives 0xE9.
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3F);
        }
        // Only one byte is consumed, so decoding resumes at the very next one. A lone 0xE9 becomes
        // code point 0xE9, which Encode later writes as the two bytes 0xC3 0xA9.
        if (!valid) {
            out.push_back(lead);
            ++i;
            continue;
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

// Appends the code point as one to four UTF-8 bytes; the limits 0x80, 0x800 and 0x10000 are where
// one more byte becomes necessary.
void Encode(char32_t code, std::string& out)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Lower-case letters of ASCII and Latin-1 (the languages the game ships with use these in names).
bool IsLower(char32_t c)
{
    // 0xF7 is the division sign, which sits among the Latin-1 lower-case letters.
    return (c >= U'a' && c <= U'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7);
}

} // namespace

float QuarvelUtilities::Map(float value, float oldMin, float oldMax, float newMin, float newMax)
{
    float t = 0.0f;
    // An empty source range would divide by zero, so it maps to newMin. Otherwise the clamp keeps
    // results within the new range: 5 from 0..10 to 100..200 gives 150, and 12 gives 200.
    if (oldMin != oldMax) {
        t = engine::Clamp((value - oldMin) / (oldMax - oldMin), 0.0f, 1.0f);
    }
    return newMin + (newMax - newMin) * t;
}

std::optional<engine::Color> QuarvelUtilities::HexToColor(std::string_view hex)
{
    int digits[6];
    std::size_t count = 0;
    for (char c : hex) {
        if (c == '#') {
            continue;
        }
        // Whatever follows the sixth digit is ignored unchecked, so an eight-digit text loses its
        // last two digits.
        if (count == 6) {
            break;
        }
        int digit = engine::HexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        digits[count++] = digit;
    }
    if (count < 6) {
        return std::nullopt;
    }
    // Joins two digits into one byte and scales it to 0..1: in "#FF8000" the green pair 8, 0 gives
    // 128 / 255, about 0.5.
    auto channel = [&](int i) { return static_cast<float>(digits[i] * 16 + digits[i + 1]) / 255.0f; };
    return engine::Color{channel(0), channel(2), channel(4), 1.0f};
}

engine::Color QuarvelUtilities::SetAlpha(engine::Color color, float a)
{
    color.a = a;
    return color;
}

platform::UtcTime QuarvelUtilities::FromUnixTimestamp(std::int64_t timestamp)
{
    return platform::TimeUtil::FromUnixMilliseconds(timestamp);
}

std::optional<platform::UtcTime> QuarvelUtilities::FromUnixTimestamp(std::string_view timestamp)
{
    std::optional<long long> milliseconds = engine::ParseInteger(timestamp);
    // Values outside the range TimeUtil can represent are refused before they reach the
    // conversion.
    if (!milliseconds ||
        *milliseconds < platform::TimeUtil::ToUnixMilliseconds(platform::TimeUtil::MinimumTime()) ||
        *milliseconds > platform::TimeUtil::ToUnixMilliseconds(platform::TimeUtil::MaximumTime())) {
        return std::nullopt;
    }
    return FromUnixTimestamp(static_cast<std::int64_t>(*milliseconds));
}

std::int64_t QuarvelUtilities::ToUnixTimestamp()
{
    return engine::WallClock::Get().UtcMillis();
}

std::int64_t QuarvelUtilities::ToUnixTimestamp(platform::LocalTime date)
{
    // Takes the local time's own tick count with no time zone conversion, so it differs from the
    // UTC overload by the zone's offset.
    return date.time_since_epoch().count();
}

std::int64_t QuarvelUtilities::ToUnixTimestamp(platform::UtcTime date)
{
    return platform::TimeUtil::ToUnixMilliseconds(date);
}

std::string QuarvelUtilities::SplitCamelCase(std::string_view str)
{
    std::vector<char32_t> text = Decode(str);
    // First pass: a non-lower character, then a non-lower one followed by a lower-case letter.
    std::vector<char32_t> first;
    for (std::size_t i = 0; i < text.size();) {
        // Separates a run of capitals from the word after it: "parseXMLFile" becomes "parseXML
        // File". The three characters are consumed together, so the next match starts after them.
        if (i + 2 < text.size() && !IsLower(text[i]) && !IsLower(text[i + 1]) && IsLower(text[i + 2])) {
            first.insert(first.end(), {text[i], U' ', text[i + 1], text[i + 2]});
            i += 3;
        } else {
            first.push_back(text[i++]);
        }
    }
    // Second pass: a lower-case letter followed by a character that is not one.
    std::string out;
    for (std::size_t i = 0; i < first.size();) {
        Encode(first[i], out);
        // Splits where a lower-case letter ends: "parseXML File" becomes "parse XML File". Digits
        // count as not lower-case, so "Level2" gives "Level 2".
        if (i + 1 < first.size() && IsLower(first[i]) && !IsLower(first[i + 1])) {
            out += ' ';
            Encode(first[i + 1], out);
            i += 2;
        } else {
            ++i;
        }
    }
    return out;
}

std::optional<std::map<std::string, std::string>> QuarvelUtilities::ParseQueryString(std::string_view query)
{
    // An empty text gives no result, whereas a lone "?" gives an empty map.
    if (query.empty()) {
        return std::nullopt;
    }
    if (query.front() == '?') {
        query.remove_prefix(1);
    }
    std::map<std::string, std::string> pairs;
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // Doubled or trailing ampersands leave empty pieces, which are skipped.
        if (pair.empty()) {
            continue;
        }
        // Only the first equals sign splits, so "a=b=c" gives the value "b=c". A piece without one
        // rejects the whole query.
        std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos) {
            return std::nullopt;
        }
        // Unescaping comes after splitting, so escaped separators stay part of their key or value.
        // A key that repeats once unescaped rejects the whole query.
        if (!pairs
                 .emplace(platform::UrlUnescape(pair.substr(0, eq)),
                          platform::UrlUnescape(pair.substr(eq + 1)))
                 .second) {
            return std::nullopt;
        }
    }
    return pairs;
}
