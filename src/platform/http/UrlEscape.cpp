/*
 * Converts text to and from percent-encoding, byte by byte, so a UTF-8 character becomes one
 * escape for each of its bytes.
 */
#include "platform/http/UrlEscape.h"

#include "engine/base/Numbers.h"

namespace platform {

std::string UrlEscape(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += c;
        } else {
            // Where char is signed, bytes above 0x7F would be negative and index outside the
            // table; 0xC3 gives "%C3".
            auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

std::string UrlUnescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Both digits must lie within the text: "%41" becomes 'A', while a cut-off "%4" is kept as
        // it stands.
        const int high = c == '%' && i + 2 < text.size() ? engine::HexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? engine::HexDigitValue(text[i + 2]) : -1;
        if (c == '+') {
            out += ' ';
        } else if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace platform
