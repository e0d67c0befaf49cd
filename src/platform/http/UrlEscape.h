#pragma once

#include <string>
#include <string_view>

namespace platform {

// Percent-escapes everything but letters, digits and "-._~" (UTF-8 bytes one by one, upper-case hex).
std::string UrlEscape(std::string_view text);

// Undoes percent escapes and reads '+' as a space; a '%' without two hex digits stays as it is.
std::string UrlUnescape(std::string_view text);

} // namespace platform
