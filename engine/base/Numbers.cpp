/*
 * Converts numbers to and from text with from_chars and to_chars, which ignore the process locale.
 * Both parsers take the same path: Trim cuts the blanks, StripPlus removes one leading plus, and
 * the result counts only if the conversion consumed the whole remaining text. Both floating-point
 * formatters first divert NaN and infinities to NonFinite, then write into a stack buffer and let
 * DropNegativeZero tidy the sign. Grouping works on decimal digits alone, with a separator the
 * caller passes in, for instance one from GroupSeparatorForLanguage. The functions share no
 * mutable state.
 */
#include "engine/base/Numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

bool IsBlank(char c)
{
    // The set is spelled out because std::isspace would consult the C locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Drops a leading '+' (from_chars accepts only '-'); "+-1" stays invalid.
bool StripPlus(std::string_view& text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // A lone "+" leaves nothing and fails here. Empty text without a plus returns true below,
        // so callers test for emptiness as well.
        return !text.empty() && text.front() != '-';
    }
    return true;
}

// A minus sign followed only by zeros and a point reads as plain zero.
void DropNegativeZero(std::string& text)
{
    // "-0.00" loses its sign, while "-0.01" keeps it because the '1' fails the test. The text must
    // be in plain fixed form for this to match, as an exponent letter also fails it.
    if (!text.empty() && text.front() == '-' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return c == '0' || c == '.'; })) {
        text.erase(text.begin());
    }
}

std::string NonFinite(double value)
{
    // NaN has to be tested first: it compares false with 0 and would otherwise read as "Infinity".
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

} // namespace

std::optional<double> ParseDouble(std::string_view text)
{
    text = Trim(text);
    if (!StripPlus(text) || text.empty()) {
        return std::nullopt;
    }
    // from_chars would accept "inf" and "nan"; a number here is digits, a point and an exponent only.
    for (char c : text) {
        // This filters characters, not their order: "1+2" passes here, then from_chars stops at
        // the '+' and the end check below rejects it.
        bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) {
            return std::nullopt;
        }
    }
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports success for a valid prefix, so comparing the end pointer is what refuses
    // trailing characters.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> ParseInteger(std::string_view text)
{
    text = Trim(text);
    if (!StripPlus(text) || text.empty()) {
        return std::nullopt;
    }
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "5.0" the conversion succeeds with 5 but stops at the point, so the end check turns it
    // into none.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string FormatFixed(double value, int decimals)
{
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    // Out-of-range requests are pulled to the nearest limit: -3 gives no decimals and 30 gives 17.
    decimals = std::clamp(decimals, 0, 17);
    // The largest double has 309 digits before the point; with a sign, the point and 17 decimals
    // that makes 328 characters, which fits.
    std::array<char, 400> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return "0";
    }
    std::string text(buffer.data(), end);
    // This must follow the rounding: -0.004 with two decimals is a true negative until to_chars
    // makes it "-0.00".
    DropNegativeZero(text);
    return text;
}

std::string FormatInvariant(double value)
{
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    // The shortest form of a double needs at most 24 characters, as in "-2.2250738585072014e-308".
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) {
        return "0";
    }
    std::string text(buffer.data(), end);
    // Negative zero comes out of to_chars as "-0" and is returned as "0", so its sign does not
    // survive a round trip.
    DropNegativeZero(text);
    return text;
}

std::string FormatTwoDecimals(double value)
{
    return FormatFixed(value, 2);
}

std::string FormatGrouped(long long value, std::string_view separator)
{
    // Work on the magnitude as unsigned so the smallest long long has a positive counterpart.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string text;
    if (value < 0) {
        text += '-';
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in when the digits still to be written are a multiple of three. For
        // "12345" that is at i = 2, with three left, giving "12,345"; the i > 0 test keeps "123"
        // from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += separator;
        }
        text += digits[i];
    }
    return text;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string GroupSeparatorForLanguage(std::string_view language)
{
    // Only the lowercased part before the region or encoding is compared, so "pt_BR" and "PT-br"
    // both become "pt".
    std::string code;
    for (char c : language) {
        if (c == '-' || c == '_' || c == '.' || c == '@') {
            break;
        }
        code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    static constexpr std::array<std::string_view, 14> pointLanguages = {
        "de", "es", "it", "pt", "nl", "tr", "id", "da", "el", "ro", "hr", "sl", "sr", "vi"};
    static constexpr std::array<std::string_view, 12> spaceLanguages = {"fr", "ru", "pl", "cs", "sk", "sv",
                                                                        "fi", "nb", "no", "uk", "hu", "bg"};
    if (std::find(pointLanguages.begin(), pointLanguages.end(), code) != pointLanguages.end()) {
        return ".";
    }
    if (std::find(spaceLanguages.begin(), spaceLanguages.end(), code) != spaceLanguages.end()) {
        return "\u00A0";
    }
    // English, an empty language and codes in neither list end up here.
    return ",";
}

} // namespace engine
