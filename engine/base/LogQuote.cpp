#include "engine/base/LogQuote.h"

namespace engine {

std::string LogQuote(std::string_view text, std::size_t limit)
{
    std::size_t kept = text.size();
    if (kept > limit) {
        kept = limit;
        // Never split a character: back off over continuation bytes to the start of the cut one.
        while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0u) == 0x80u) {
            --kept;
        }
    }
    std::string out(text.substr(0, kept));
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20u || byte == 0x7Fu) {
            c = '?';
        }
    }
    if (kept < text.size()) {
        out += "... (+" + std::to_string(text.size() - kept) + " more bytes)";
    }
    return out;
}

} // namespace engine
